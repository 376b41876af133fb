// The program enters only a display module of its own build: another one is refused before a
// Request is handed to it, naming both versions, with status 1. Each run is of a copy of the
// program with a stand-in module where the real one lies relative to it.

#include "CommandLine.h"
#include "DisplayVersion.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DisplayModule, OnlyAModuleOfThisBuildIsEntered)
{
    struct Row
    {
        const char* name;
        const char* module; // copied where the program looks for it; null: none there
        int exitCode;
        std::vector<QByteArray> err; // each contained in stderr
        bool entered;
    };
    const QByteArray own = COLVANE_DISPLAY_VERSION;
    const Row rows[] = {
        { "another build", TEST_MODULE_STALE, 1, { "0.9.0+0123456789ab", own }, false },
        { "no version", TEST_MODULE_UNVERSIONED, 1, { own }, false },
        { "no module", nullptr, 1, { "display.so" }, false },
        { "this build", TEST_MODULE_MATCHING, 7, {}, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QDir bin(prefix.filePath(QStringLiteral("bin")));
        const QString program = bin.filePath(QStringLiteral("colvane"));
        const QString module = QDir::cleanPath(
            bin.filePath(QStringLiteral(COLVANE_DISPLAY_MODULE_DIR "/display.so")));
        ASSERT_TRUE(QDir().mkpath(bin.path()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(module).path()));
        // A copy, not a link: the program finds the module from its own file's real place.
        ASSERT_TRUE(QFile::copy(QStringLiteral(COLVANE_PROGRAM), program));
        if (row.module) {
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(row.module), module));
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            env.remove(QString::fromLatin1(name));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, { QStringLiteral("--pick") });
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), row.exitCode) << err.constData();
        for (const QByteArray& part : row.err)
            EXPECT_TRUE(err.contains(part)) << err.constData() << "\nlacks " << part.constData();
        if (row.entered) {
            EXPECT_EQ(out,
                "entered " + QByteArray::number(static_cast<int>(commandline::Action::Pick))
                    + "\n");
        } else {
            EXPECT_TRUE(out.isEmpty()) << out.constData();
        }
    }
}

} // namespace
