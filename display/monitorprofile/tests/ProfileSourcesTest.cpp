// Which profile sources a session asks, from the chosen file and COLVANE_PROFILE_SOURCE (on the
// offscreen platform, where the X root window cannot be read: colord alone is the automatic
// choice).

#include "ProfileSource.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace monitorprofile {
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

// The warnings of the colvane.profile category while it lives.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        recorder_ = this;
        previous_ = qInstallMessageHandler(&WarningRecorder::handle);
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(previous_);
        recorder_ = nullptr;
    }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    QStringList warnings;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && qstrcmp(context.category, "colvane.profile") == 0)
            recorder_->warnings << text;
        else
            recorder_->previous_(type, context, text);
    }
    static inline WarningRecorder* recorder_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

TEST(ProfileSourceChoice, ForcedKnownOrWarnedAndIgnored)
{
    struct Row
    {
        const char* forced;
        const char* file;
        const char* expected; // the sources' names, in order
        bool warns;
    };
    const Row rows[] = {
        { nullptr, "", "colord", false },
        { "none", "", "", false },
        { " Colord ", "", "colord", false },
        // A misspelt or unknown value: the automatic choice, and a warning that names it.
        { "colrod", "", "colord", true },
        { "everything", "", "colord", true },
        // The user's file outranks the variable, which is then not read at all.
        { "none", "/tmp/a.icc", "file", false },
        { "colrod", "/tmp/a.icc", "file", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.forced ? row.forced : "-") + " " + row.file);
        ScopedEnv forced("COLVANE_PROFILE_SOURCE", row.forced);
        WarningRecorder recorder;
        QStringList names;
        for (const auto& source : makeProfileSources(QString::fromUtf8(row.file)))
            names << source->name();
        EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(), row.expected);
        if (row.warns) {
            ASSERT_EQ(recorder.warnings.size(), 1);
            const QString warning = recorder.warnings.front();
            EXPECT_TRUE(warning.contains(QString::fromUtf8(row.forced).trimmed()))
                << qPrintable(warning);
            EXPECT_TRUE(warning.contains(QStringLiteral("x11, colord, none")))
                << qPrintable(warning);
        } else {
            EXPECT_TRUE(recorder.warnings.isEmpty()) << qPrintable(recorder.warnings.join('\n'));
        }
    }
}

} // namespace
} // namespace monitorprofile
