#pragma once
// The profile file the user chose (--profile, or the window's setting): the same for every
// monitor, read again at every capture so that a file being edited is followed.

#include "ProfileSource.h"

namespace monitorprofile {

class FileProfileSource : public ProfileSource
{
public:
    explicit FileProfileSource(QString path);
    QString name() const override { return QStringLiteral("file"); }
    void lookUp(const std::vector<Monitor>& monitors,
        std::function<void(std::vector<Found>)> done) override;

private:
    QString path_;
};

} // namespace monitorprofile
