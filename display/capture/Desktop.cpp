/*
 * Maps XDG_CURRENT_DESKTOP to a desktop family by scanning its colon-separated names in order and
 * returning on the first one recognised, or Other when none is.
 */
#include "Desktop.h"

#include <QStringList>

namespace capture {

Desktop desktopOf(const QString& xdgCurrentDesktop)
{
    for (const QString& name : xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Trimmed and lowered, so " GNOME" and "gnome" match alike; "ubuntu:GNOME" gives Gnome at
        // its first name.
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("gnome") || n == QLatin1String("gnome-classic")
            || n == QLatin1String("ubuntu") || n == QLatin1String("unity"))
            return Desktop::Gnome;
        if (n == QLatin1String("kde"))
            return Desktop::Kde;
        // Compositors built on wlroots, whose portal is xdg-desktop-portal-wlr.
        if (n == QLatin1String("sway") || n == QLatin1String("wlroots")
            || n == QLatin1String("river") || n == QLatin1String("wayfire")
            || n == QLatin1String("labwc"))
            return Desktop::Wlroots;
    }
    // Reached for an empty or unset variable too, since split then yields nothing.
    return Desktop::Other;
}

Desktop runningDesktop()
{
    return desktopOf(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

} // namespace capture
