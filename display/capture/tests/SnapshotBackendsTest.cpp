// Which back end reads the screen, from the session and COLVANE_CAPTURE (on the offscreen
// platform, where X11 cannot run).

#include "Snapshot.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(SnapshotBackendChoice, SessionAndForcedChoice)
{
    struct Row
    {
        const char* forced;
        const char* waylandDisplay;
        const char* sessionType;
        const char* expected;
    };
    const Row rows[] = {
        { nullptr, nullptr, nullptr, "qt" },
        { nullptr, nullptr, "x11", "qt" },
        // XWayland: an X platform, but the screen is only readable through the portal.
        { nullptr, "wayland-0", nullptr, "portal" },
        { nullptr, nullptr, "wayland", "portal" },
        { "qt", "wayland-0", "wayland", "qt" },
        { " Portal ", nullptr, nullptr, "portal" },
        // Cannot run here: chosen as if unset.
        { "x11", "wayland-0", nullptr, "portal" },
        { "nonsense", nullptr, nullptr, "qt" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.forced ? row.forced : "-") + " "
            + (row.waylandDisplay ? row.waylandDisplay : "-") + " "
            + (row.sessionType ? row.sessionType : "-"));
        ScopedEnv forced("COLVANE_CAPTURE", row.forced);
        ScopedEnv display("WAYLAND_DISPLAY", row.waylandDisplay);
        ScopedEnv session("XDG_SESSION_TYPE", row.sessionType);
        const auto backend = capture::makeSnapshotBackend();
        ASSERT_TRUE(backend);
        EXPECT_EQ(backend->name().toStdString(), row.expected);
    }
}

} // namespace
