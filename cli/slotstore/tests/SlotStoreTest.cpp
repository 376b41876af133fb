// Runs of the program storing slots at the same time, as real processes: one run is stopped at
// each step of its store (or killed there with SIGKILL) while another stores a different slot.
// Whatever the order, every store that reported success is in the file, and a store that could
// not wait long enough says so instead of pretending.

#include "SlotStore.h"
#include "SlotFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using slotstore::StoreStep;

constexpr std::int32_t kEarlier = 0x123456; // stored before the race, by yet another run
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

const char* stepName(StoreStep step)
{
    switch (step) {
    case StoreStep::Locked:
        return "locked";
    case StoreStep::Read:
        return "read";
    case StoreStep::Written:
        return "written";
    case StoreStep::Renamed:
        return "renamed";
    }
    return "?";
}

// A child process that runs one store and exits 0 when it reported success, 1 when it did not.
pid_t storeInChild(const slotstore::Changes& changes, const slotstore::StoreOptions& options)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(slotstore::store(changes, options) ? 0 : 1);
    }
    return pid;
}

// The exit status of a child, or -signal when a signal ended it.
int waitFor(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool isWaiting(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

class SlotStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    slotstore::Colors stored() const
    {
        QFile file(slotstore::filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no store file";
            return {};
        }
        const std::optional<slotstore::SlotFile> parsed = slotstore::parseSlotFile(file.readAll());
        if (!parsed) {
            ADD_FAILURE() << "the store file does not read";
            return {};
        }
        return slotstore::readColors(*parsed);
    }
    QStringList leftBeside() const
    {
        return QDir(QFileInfo(slotstore::filePath()).absolutePath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir config;
};

TEST_F(SlotStoreTest, ARunStoppedOrKilledAtEachStepLosesNoOtherRunsStore)
{
    for (const bool killed : { false, true }) {
        for (const StoreStep step :
            { StoreStep::Locked, StoreStep::Read, StoreStep::Written, StoreStep::Renamed }) {
            SCOPED_TRACE(std::string(killed ? "killed when " : "stopped when ") + stepName(step));
            QDir(config.path()).removeRecursively();
            ASSERT_TRUE(slotstore::store({ { 0, kEarlier } }));

            // Run A stores red in slot 1 and stops itself at the step.
            slotstore::StoreOptions stopping;
            stopping.onStep = [step](StoreStep reached) {
                if (reached == step)
                    ::raise(SIGSTOP);
            };
            const pid_t a = storeInChild({ { 1, kRed } }, stopping);
            int status = 0;
            ASSERT_EQ(::waitpid(a, &status, WUNTRACED), a);
            ASSERT_TRUE(WIFSTOPPED(status));

            // Run B stores blue in slot 2 meanwhile and waits for A's lock.
            slotstore::StoreOptions patient;
            patient.patience = std::chrono::seconds(10);
            const pid_t b = storeInChild({ { 2, kBlue } }, patient);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_TRUE(isWaiting(b)) << "B went through while A held the lock";

            ::kill(a, killed ? SIGKILL : SIGCONT);
            const int aExit = waitFor(a);
            EXPECT_EQ(waitFor(b), 0);

            const slotstore::Colors colors = stored();
            EXPECT_EQ(colors[0], kEarlier);
            EXPECT_EQ(colors[2], kBlue);
            if (!killed) {
                EXPECT_EQ(aExit, 0);
                EXPECT_EQ(colors[1], kRed);
            } else {
                EXPECT_EQ(aExit, -SIGKILL);
                // Killed after its rename, A's slot is in; before it, the file is as it was.
                EXPECT_EQ(colors[1], step == StoreStep::Renamed ? kRed : slotstore::kMissing);
            }
            // B replaced what A left half made, and took its lock with it.
            EXPECT_EQ(leftBeside(), QStringList { "QelvoColorPicker.ini" });
        }
    }
}

TEST_F(SlotStoreTest, AStoreThatCannotWaitForAHeldLockFailsAndWritesNothing)
{
    ASSERT_TRUE(slotstore::store({ { 0, kEarlier } }));
    slotstore::StoreOptions stopping;
    stopping.onStep = [](StoreStep reached) {
        if (reached == StoreStep::Read)
            ::raise(SIGSTOP);
    };
    const pid_t a = storeInChild({ { 1, kRed } }, stopping);
    int status = 0;
    ASSERT_EQ(::waitpid(a, &status, WUNTRACED), a);

    // The window's patience: it gives up, says so, and the file stays as A will leave it.
    const auto stored2 = slotstore::store({ { 2, kBlue } });
    ASSERT_FALSE(stored2);
    EXPECT_EQ(stored2.problem().kind, slotstore::StoreProblem::Busy);
    const QString told = slotstore::slotsProblemText(stored2.problem());
    EXPECT_TRUE(told.contains("Another program is saving the colour slots.")) << told.toStdString();

    ::kill(a, SIGCONT);
    EXPECT_EQ(waitFor(a), 0);
    const slotstore::Colors colors = stored();
    EXPECT_EQ(colors[0], kEarlier);
    EXPECT_EQ(colors[1], kRed);
    EXPECT_EQ(colors[2], slotstore::kMissing);
}

TEST_F(SlotStoreTest, RunsStoringTheirOwnSlotsOverAndOverKeepEachOthersLast)
{
    // Two runs, each storing a rising count into its own slot as fast as it can.
    constexpr int kStores = 40;
    const auto run = [](int slot) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            slotstore::StoreOptions patient;
            patient.patience = std::chrono::seconds(10);
            for (int n = 1; n <= kStores; ++n) {
                if (!slotstore::store({ { slot, n } }, patient))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        return pid;
    };
    const pid_t first = run(4);
    const pid_t second = run(7);
    EXPECT_EQ(waitFor(first), 0);
    EXPECT_EQ(waitFor(second), 0);
    const slotstore::Colors colors = stored();
    EXPECT_EQ(colors[4], kStores);
    EXPECT_EQ(colors[7], kStores);
    EXPECT_EQ(colors[0], slotstore::kMissing);
}

TEST_F(SlotStoreTest, AWindowReadingWhileAnotherRunStoresReadsTheStoreAndNeverReportsIt)
{
    // An open window reloads as another run's store renames its new file over the old one: the
    // rename can fall between the reader's look at the file and its open, and the reader must
    // then read the file as it now is, not leave it alone and tell the user it was replaced.
    constexpr int kStores = 300;
    ASSERT_TRUE(slotstore::store({ { 4, 0 } }));
    const pid_t writer = ::fork();
    if (writer == 0) {
        for (int n = 1; n <= kStores; ++n) {
            if (!slotstore::store({ { 4, n } }))
                ::_exit(1);
        }
        ::_exit(0);
    }
    slotstore::Loaded loaded = slotstore::load();
    std::int32_t last = loaded.colors[4];
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(writer, &status, WNOHANG)) == 0 && loaded.canSave()
        && loaded.colors[4] >= last) {
        last = loaded.colors[4];
        loaded = slotstore::load();
    }
    if (ended == 0)
        ended = ::waitpid(writer, &status, 0);
    EXPECT_EQ(ended, writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer's stores failed";
    EXPECT_TRUE(loaded.canSave()) << slotstore::slotsProblemText(loaded.problem).toStdString();
    EXPECT_GE(loaded.colors[4], last) << "a load went back";
    EXPECT_EQ(slotstore::load().colors[4], kStores);
}

TEST_F(SlotStoreTest, AStoreKeepsWhatTheFileHoldsBesideItsSlots)
{
    // Another program's lines, an unreadable slot entry and slots stored by other runs stay; the
    // file still holds all eleven keys.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(slotstore::filePath()).absolutePath()));
    QFile file(slotstore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\nkept=1\n[Slots]\nColor3=255\nColor5=abc\n");
    file.close();
    ASSERT_TRUE(slotstore::store({ { 9, kBlue }, { 11, kRed }, { -1, kRed } }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("[Other]\nkept=1\n[Slots]\n")) << text.toStdString();
    const slotstore::Colors colors = stored();
    for (int i = 0; i < slotstore::kSlotCount; ++i) {
        const std::int32_t expected = i == 3 ? kRed : i == 9 ? kBlue : slotstore::kMissing;
        EXPECT_EQ(colors[i], expected) << "slot " << i;
    }
    EXPECT_EQ(text.count("Color"), slotstore::kSlotCount);
}

} // namespace
