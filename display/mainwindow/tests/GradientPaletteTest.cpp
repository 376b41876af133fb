// The gradient square on its way through a temporary bitmap: shown one to one, the file made in
// a private folder and gone afterwards, and every failure told once with the window still usable.

#include "FormFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <iostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using modColor::RGB;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

struct SquareCase
{
    const char* name;
    std::int16_t step;
    std::int32_t colour;
    QPoint pixel;
    std::int32_t expected;
};

// What happened to files in one folder, in order, read with inotify: the file lives only inside
// the call, so looking at the folder before and after cannot show it was ever there.
class FolderSpy
{
public:
    explicit FolderSpy(const QString& folder)
        : fd_(inotify_init1(IN_NONBLOCK))
    {
        watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
            IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_TO);
    }
    ~FolderSpy() { close(fd_); }
    FolderSpy(const FolderSpy&) = delete;
    FolderSpy& operator=(const FolderSpy&) = delete;

    bool ok() const { return fd_ >= 0 && watch_ >= 0; }

    std::vector<std::string> events()
    {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                inotify_event event {};
                std::memcpy(&event, buffer + i, sizeof event);
                const std::string name = event.len ? buffer + i + sizeof event : "";
                const char* what = (event.mask & IN_CREATE) ? "create"
                    : (event.mask & IN_CLOSE_WRITE)         ? "write"
                    : (event.mask & IN_DELETE)              ? "delete"
                                                            : "other";
                seen.push_back(std::string(what) + " " + name);
                i += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return seen;
    }

private:
    int fd_;
    int watch_ = -1;
};

class GradientPaletteTest : public FormTest
{
protected:
    qint64 pictureKey() const { return form->pcMain->picture().cacheKey(); }
    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(GradientPaletteTest, SquareShowsOneToOneAtEveryDepth)
{
    const SquareCase cases[] = {
        { "red: top right is the colour", 1, RGB(255, 0, 0), { 255, 0 }, RGB(255, 0, 0) },
        { "red: top left white", 1, RGB(255, 0, 0), { 0, 0 }, kWhite },
        { "red: bottom right black", 1, RGB(255, 0, 0), { 255, 255 }, 0 },
        { "red: middle", 1, RGB(255, 0, 0), { 128, 127 }, RGB(191, 127, 127) },
        { "red at the web depth: middle", 51, RGB(255, 0, 0), { 128, 127 }, RGB(153, 102, 102) },
        { "153,102,51: middle", 1, RGB(153, 102, 51), { 128, 127 }, RGB(166, 153, 140) },
        { "black: a grey ramp", 1, 0, { 100, 30 }, RGB(155, 155, 155) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->iColorStep = c.step;
        form->ShowGradientPalette(c.colour);
        EXPECT_EQ(form->pcMain->Point(c.pixel.x(), c.pixel.y()), c.expected);
    }
    EXPECT_EQ(form->pcMain->picture().size(), QSize(256, 256));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the busy pointer is gone
    EXPECT_TRUE(messages.empty());
}

TEST_F(GradientPaletteTest, NoColourAndValuesPastBlueChangeNothing)
{
    form->ShowGradientPalette(RGB(10, 20, 30));
    const qint64 before = pictureKey();
    const QString folder = form->temporaryFolder();
    FolderSpy spy(folder);
    ASSERT_TRUE(spy.ok());
    for (std::int32_t value : { -1, -2147483643, 0x1000000, 0x10000FF, 0x7FFFFFFF }) {
        SCOPED_TRACE(value);
        form->ShowGradientPalette(value);
        EXPECT_EQ(pictureKey(), before);
    }
    EXPECT_TRUE(spy.events().empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(GradientPaletteTest, TemporaryFileIsMadeInAPrivateFolderAndRemoved)
{
    // The private folder appears with the first square, readable by this user only, empty.
    EXPECT_TRUE(form->temporaryFolder().isEmpty());
    form->ShowGradientPalette(RGB(0, 128, 255));
    const QString folder = form->temporaryFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString parent
        = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    EXPECT_EQ(
        QFileInfo(info.absolutePath()).canonicalFilePath(), QFileInfo(parent).canonicalFilePath());
    EXPECT_EQ(filesIn(folder), QStringList());

    // Each square writes cppal.bmp there and deletes it before returning.
    FolderSpy spy(folder);
    ASSERT_TRUE(spy.ok());
    form->ShowGradientPalette(RGB(255, 128, 0));
    EXPECT_EQ(spy.events(),
        (std::vector<std::string> { "create cppal.bmp", "write cppal.bmp", "delete cppal.bmp" }));
    EXPECT_EQ(filesIn(folder), QStringList());
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(255, 128, 0));

    // Another window has a folder of its own.
    frmColorPicker other;
    other.ShowGradientPalette(kWhite);
    EXPECT_NE(other.temporaryFolder(), folder);
    EXPECT_FALSE(other.temporaryFolder().isEmpty());
}

TEST_F(GradientPaletteTest, FolderThatCannotBeMadeIsToldAndTheWindowGoesOn)
{
    form->ShowGradientPalette(RGB(10, 20, 30));
    const qint64 before = pictureKey();

    // Root ignores permissions, but no folder can be made under a regular file.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString blocker = scratch.filePath("not-a-folder");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form->setTemporaryFoldersForTesting({ blocker + "/sub" });

    form->ShowGradientPalette(RGB(200, 100, 0));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, toolkit::kAppTitle);
    EXPECT_TRUE(messages[0].text.contains("渐变调色板没有更新")) << messages[0].text.toStdString();
    EXPECT_EQ(pictureKey(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The user's way there fails the same way, and is not told again.
    form->opPal[0]->setChecked(true);
    EXPECT_EQ(messages.size(), 1U);

    // Everything else still works, and so does the square once a folder can be made.
    form->ShowColors(RGB(0, 0, 255));
    EXPECT_EQ(form->txCol[1]->text(), "#0000FF");
    form->setTemporaryFoldersForTesting({ scratch.path() });
    form->ShowGradientPalette(RGB(0, 0, 255));
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(0, 0, 255));
    EXPECT_TRUE(form->temporaryFolder().startsWith(scratch.path()));
}

TEST_F(GradientPaletteTest, FileThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    form->setTemporaryFoldersForTesting({ scratch.path() });
    form->ShowGradientPalette(RGB(10, 20, 30));
    const qint64 before = pictureKey();
    const QString folder = form->temporaryFolder();

    // A folder where the file should go: it can be neither written nor removed as a file.
    ASSERT_TRUE(QDir(folder).mkdir("cppal.bmp"));
    form->ShowGradientPalette(RGB(200, 100, 0));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].text.contains("cppal.bmp")) << messages[0].text.toStdString();
    EXPECT_EQ(pictureKey(), before);
    EXPECT_EQ(filesIn(folder), QStringList { "cppal.bmp" });
    EXPECT_TRUE(QFileInfo(folder + "/cppal.bmp").isDir());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A private folder removed behind the window's back is made again.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    form->ShowGradientPalette(RGB(200, 100, 0));
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(200, 100, 0));
    EXPECT_EQ(filesIn(form->temporaryFolder()), QStringList());
}

// A 64 KiB tmpfs, too small for the square's bitmap: a full runtime folder. Mounting needs
// privileges that a test machine may lack; then the case says so and is skipped.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const QString& path)
        : path_(QFile::encodeName(path))
    {
        mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray path_;
    bool mounted_ = false;
};

TEST_F(GradientPaletteTest, UnusableRuntimeFolderFallsBackToTheTemporaryFolderAndIsToldOnce)
{
    struct Case
    {
        const char* name;
        std::function<bool(const QString& runtime)> spoil; // false: cannot be set up here
    };
    const Case cases[] = {
        { "the runtime folder is a file",
            [](const QString& runtime) {
                QFile file(runtime);
                return file.open(QIODevice::WriteOnly);
            } },
        { "the runtime folder is full", [](const QString&) { return true; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString runtime = scratch.filePath("runtime");
        const QString temporary = scratch.filePath("tmp");
        ASSERT_TRUE(QDir().mkpath(temporary));
        std::unique_ptr<SmallTmpfs> tmpfs;
        if (QByteArray(c.name).endsWith("full")) {
            ASSERT_TRUE(QDir().mkpath(runtime));
            tmpfs = std::make_unique<SmallTmpfs>(runtime);
            if (!tmpfs->mounted()) {
                std::cout << "skipped \"" << c.name << "\": cannot mount a tmpfs here ("
                          << std::strerror(errno) << ")\n";
                continue;
            }
        }
        ASSERT_TRUE(c.spoil(runtime));

        form = std::make_unique<frmColorPicker>();
        form->setTemporaryFoldersForTesting({ runtime, temporary });
        messages.clear();
        // Seven redraws, as seven slot clicks with the square chosen make.
        for (int i = 0; i < 7; ++i) {
            const std::int32_t colour = RGB(30 * i, 255 - 30 * i, 128);
            form->ShowGradientPalette(colour);
            EXPECT_EQ(form->pcMain->Point(255, 0), colour) << "redraw " << i;
        }
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_TRUE(messages[0].text.contains(runtime)) << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(temporary)) << messages[0].text.toStdString();
        EXPECT_TRUE(form->temporaryFolder().startsWith(temporary + "/colvane-"));
        EXPECT_EQ(filesIn(form->temporaryFolder()), QStringList());
        if (tmpfs) {
            EXPECT_EQ(filesIn(runtime), QStringList()) << "a folder or bitmap left in the full one";
        }
        form.reset();
        EXPECT_EQ(filesIn(temporary), QStringList()) << "the window's folder outlives it";
    }
}

TEST_F(GradientPaletteTest, FoldersOfEndedRunsGoWithTheFirstSquareOthersStay)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir parent(scratch.path());
    const auto makeFolder = [&](const QString& name, const QString& file) {
        ASSERT_TRUE(parent.mkdir(name));
        if (!file.isEmpty()) {
            QFile f(parent.filePath(name + "/" + file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    };
    // As killed runs leave them: empty, or with the square's bitmap when killed mid-redraw.
    makeFolder("colvane-Dead01", "");
    makeFolder("colvane-Dead02", "cppal.bmp");
    // Not to be touched: a folder with other content, one still held, a link, other names.
    makeFolder("colvane-Mine01", "notes.txt");
    makeFolder("colvane-Held01", "");
    makeFolder("colvane-longername", "");
    makeFolder("other-Dead03", "");
    ASSERT_TRUE(QFile::link(parent.filePath("colvane-Mine01"), parent.filePath("colvane-Link01")));
    const int held = ::open(
        QFile::encodeName(parent.filePath("colvane-Held01")).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    form->setTemporaryFoldersForTesting({ scratch.path() });
    form->ShowGradientPalette(RGB(0, 128, 255));
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(0, 128, 255));
    QStringList expected { "colvane-Held01", "colvane-Link01", "colvane-longername",
        "colvane-Mine01", "other-Dead03", QFileInfo(form->temporaryFolder()).fileName() };
    QStringList found = filesIn(scratch.path());
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_EQ(filesIn(parent.filePath("colvane-Mine01")), QStringList { "notes.txt" });

    // A window's own folder is held while the window lives: another window's clean-up keeps it.
    frmColorPicker other;
    other.setTemporaryFoldersForTesting({ scratch.path() });
    other.ShowGradientPalette(kWhite);
    EXPECT_TRUE(QFileInfo(form->temporaryFolder()).isDir());
    ::close(held);
    EXPECT_TRUE(messages.empty());
}

} // namespace
