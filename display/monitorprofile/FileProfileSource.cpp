/*
 * Gives every monitor the same profile file, read once per lookup, and answers before lookUp
 * returns.
 */
#include "FileProfileSource.h"

#include "ProfileFile.h"

namespace monitorprofile {

FileProfileSource::FileProfileSource(QString path)
    : path_(std::move(path))
{ }

void FileProfileSource::lookUp(
    const std::vector<Monitor>& monitors, std::function<void(std::vector<Found>)> done)
{
    done(std::vector<Found>(monitors.size(), readProfileFile(path_)));
}

} // namespace monitorprofile
