#pragma once
// The profiles a desktop puts on the X root window, by the convention of ICC profiles in X:
// _ICC_PROFILE for the first monitor, _ICC_PROFILE_1, _ICC_PROFILE_2, ... for the others. Read
// afresh at every lookup, so that a profile the desktop changes is followed; a property larger
// than a profile can be is refused from its length alone, without being transferred.

#include "ProfileSource.h"

#include <xcb/xcb.h>

namespace monitorprofile {

class X11ProfileSource : public ProfileSource
{
public:
    // The connection and root window to read; the connection stays the caller's.
    X11ProfileSource(xcb_connection_t* connection, xcb_window_t root);
    // Over the X connection of Qt's xcb platform; nullptr on any other platform.
    static std::unique_ptr<X11ProfileSource> forQt();

    QString name() const override { return QStringLiteral("x11"); }
    void lookUp(const std::vector<Monitor>& monitors,
        std::function<void(std::vector<Found>)> done) override;

    static QString propertyName(int index); // "_ICC_PROFILE", "_ICC_PROFILE_1", ...

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

} // namespace monitorprofile
