#pragma once
// Reading a profile file, for the file the user chose and the one colord names.

#include "ProfileSource.h"

namespace monitorprofile {

// The file's bytes as a Found: Profile, or Failed with the reason. Only a regular file is read
// (a FIFO or a device would block or never end), and none larger than a profile can be.
Found readProfileFile(const QString& path);

} // namespace monitorprofile
