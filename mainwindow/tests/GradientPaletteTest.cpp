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

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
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
    form->setTemporaryFolderForTesting(blocker + "/sub");

    form->ShowGradientPalette(RGB(200, 100, 0));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, toolkit::kAppTitle);
    EXPECT_TRUE(messages[0].text.contains("渐变调色板没有更新")) << messages[0].text.toStdString();
    EXPECT_EQ(pictureKey(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The user's way there fails the same way, once per attempt.
    form->opPal[0]->setChecked(true);
    EXPECT_EQ(messages.size(), 2U);

    // Everything else still works, and so does the square once a folder can be made.
    form->ShowColors(RGB(0, 0, 255));
    EXPECT_EQ(form->txCol[1]->text(), "#0000FF");
    form->setTemporaryFolderForTesting(scratch.path());
    form->ShowGradientPalette(RGB(0, 0, 255));
    EXPECT_EQ(messages.size(), 2U);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(0, 0, 255));
    EXPECT_TRUE(form->temporaryFolder().startsWith(scratch.path()));
}

TEST_F(GradientPaletteTest, FileThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    form->setTemporaryFolderForTesting(scratch.path());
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

} // namespace
