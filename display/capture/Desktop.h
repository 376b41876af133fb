#pragma once
// Which desktop runs the session, for advice that fits it: each desktop's portal has its own
// package, its own way of asking the user and its own reasons to refuse a screenshot.

#include <QString>

namespace capture {

enum class Desktop { Gnome, Kde, Wlroots, Other };

// From XDG_CURRENT_DESKTOP's colon-separated list, most specific first: the first name known
// decides ("sway:GNOME" is sway, whose session borrows GNOME's portal for other things).
Desktop desktopOf(const QString& xdgCurrentDesktop);
Desktop runningDesktop();

} // namespace capture
