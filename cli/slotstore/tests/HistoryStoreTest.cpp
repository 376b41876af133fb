// The history file beside the slot store: kept across runs, a damaged file costs only its bad
// lines, one that cannot be read whole is never written, and runs adding at once lose nothing.

#include "HistoryStore.h"
#include "SlotStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class HistoryStoreTest : public ::testing::Test
{
protected:
    // Each test gets its own empty configuration folder through XDG_CONFIG_HOME, so historyPath()
    // and filePath() point inside the temporary directory and no run touches the user's own files.
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }
    // Makes the history file's folder first, then replaces the file's whole content with bytes.
    void writeFile(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(slotstore::historyPath()).absolutePath()));
        QFile file(slotstore::historyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // An absent or unopenable file reads as no bytes, the same as an empty one.
    QByteArray fileBytes() const
    {
        QFile file(slotstore::historyPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Fails the test with the store's own explanation when an add is refused.
    void add(std::int32_t color)
    {
        const auto added = slotstore::addToHistory(color);
        ASSERT_TRUE(added) << slotstore::historyProblemText(added.problem()).toStdString();
    }

    QTemporaryDir config;
};

TEST_F(HistoryStoreTest, KeptBesideTheSlotsAcrossRuns)
{
    // Loading with no file yet gives no colours and must not create the folder.
    EXPECT_TRUE(slotstore::loadHistory().colors.empty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(slotstore::filePath()).absolutePath()))
        << "a load made the folder";
    // The repeated green is kept once, and the file lists the newest first. Its text puts the
    // value's low byte first, so 0xFF0000, added last, is the top line "#0000FF".
    for (const std::int32_t c : { 0x0000FF, 0x00FF00, 0x00FF00, 0xFF0000 })
        add(c);
    EXPECT_EQ(QFileInfo(slotstore::historyPath()).absolutePath(),
        QFileInfo(slotstore::filePath()).absolutePath());
    EXPECT_EQ(fileBytes(), "#0000FF\n#00FF00\n#FF0000\n");
    const slotstore::LoadedHistory loaded = slotstore::loadHistory();
    EXPECT_EQ(loaded.colors, (history::Colors { 0xFF0000, 0x00FF00, 0x0000FF }));
    EXPECT_FALSE(loaded.problem);

    // After a clear, a load finds no colours and the file reads as no bytes.
    ASSERT_TRUE(slotstore::clearHistory());
    EXPECT_TRUE(slotstore::loadHistory().colors.empty());
    EXPECT_EQ(fileBytes(), "");
}

TEST_F(HistoryStoreTest, ADamagedFileCostsOnlyItsBadLines)
{
    // The middle line is dropped on load with no problem reported. The next add writes the file
    // again without it, with the new colour on top as "#EFCDAB" for 0xABCDEF.
    writeFile("#FF0000\nnot a colour\n#00FF00\n");
    EXPECT_EQ(slotstore::loadHistory().colors, (history::Colors { 0x0000FF, 0x00FF00 }));
    EXPECT_FALSE(slotstore::loadHistory().problem);
    add(0xABCDEF);
    EXPECT_EQ(fileBytes(), "#EFCDAB\n#FF0000\n#00FF00\n");
}

TEST_F(HistoryStoreTest, AFileThatCannotBeReadWholeIsToldAndNeverWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> make;
        const char* told;
    };
    // Each case makes the file in one way the load refuses. 20000 bytes is over the 16 KiB (16384)
    // limit. The explicit size 10 keeps the NUL and the byte after it, which a plain C string
    // would cut off.
    const Case cases[] = {
        { "binary", [this](const QString&) { writeFile(QByteArray("#FF0000\n\0\x01", 10)); },
            "is not a text file" },
        { "too large", [this](const QString&) { writeFile(QByteArray(20000, '\n')); },
            "is larger than 16 KiB" },
        { "a FIFO",
            [](const QString& path) {
                // mkfifo makes no folders, so the parent is made first.
                QDir().mkpath(QFileInfo(path).absolutePath());
                ::mkfifo(QFile::encodeName(path).constData(), 0600);
            },
            "is not a regular file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the whole configuration folder lets each case start with no file, including the
        // FIFO that the last case leaves behind.
        QDir(config.path()).removeRecursively();
        c.make(slotstore::historyPath());
        const QFileInfo before(slotstore::historyPath());
        const slotstore::LoadedHistory loaded = slotstore::loadHistory();
        EXPECT_FALSE(loaded.canSave());
        EXPECT_TRUE(loaded.colors.empty());
        const QString told = slotstore::historyProblemText(loaded.problem);
        EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
        EXPECT_TRUE(told.contains(slotstore::historyPath()));
        // Adding and clearing must both fail for the reason the load gave, and the unchanged size
        // and modification time show the file was left as it was made.
        const auto added = slotstore::addToHistory(0xFF);
        ASSERT_FALSE(added);
        EXPECT_EQ(added.problem(), *loaded.problem);
        EXPECT_FALSE(slotstore::clearHistory());
        const QFileInfo after(slotstore::historyPath());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
}

TEST_F(HistoryStoreTest, RunsAddingAtOnceLoseNoColour)
{
    // Two runs add 25 colours each, as fast as they can: all fifty are kept, each run's in its
    // own order.
    const auto run = [](std::int32_t base) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (std::int32_t n = 0; n < 25; ++n) {
                if (!slotstore::addToHistory(base + n, std::chrono::seconds(10)))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        return pid;
    };
    const pid_t pids[] = { run(0x100), run(0x200) };
    for (const pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const history::Colors colors = slotstore::loadHistory().colors;
    ASSERT_EQ(colors.size(), 50u);
    for (const std::int32_t base : { 0x100, 0x200 }) {
        history::Colors own;
        for (const std::int32_t c : colors) {
            // The colours run from 0x100 to 0x118 and from 0x200 to 0x218, so the 0xF00 bits name
            // the run; for example, 0x118 & 0xF00 is 0x100.
            if ((c & 0xF00) == base)
                own.push_back(c);
        }
        ASSERT_EQ(own.size(), 25u);
        // The list is newest first, so a run's first kept colour is its last add, base + 24,
        // counting down to base.
        for (std::size_t i = 0; i < own.size(); ++i)
            EXPECT_EQ(own[i], base + 24 - static_cast<std::int32_t>(i));
    }
}

} // namespace
