// The eleven colour slots: what each click stores or selects, loading and saving the store, a
// store that cannot be read or written (hostile store files, what killed runs leave behind), and
// the window following what other runs store.

#include "ColorValue.h"
#include "FormFixture.h"
#include "SlotFile.h"
#include "SlotStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
// RGB keeps red in the low byte: red is stored in the file as 255 and green as 65280, the decimal
// texts the store checks below expect.
constexpr std::int32_t kRed = modColor::RGB(255, 0, 0);
constexpr std::int32_t kGreen = modColor::RGB(0, 255, 0);
// Differs from white, red and green, so a slot that was selected rather than stored can be told
// apart from the shown colour.
constexpr std::int32_t kSlotColor = modColor::RGB(10, 200, 30);

// The store path is worked out and cleared before the form loads, so every test starts as a first
// run. After the form is gone the path is cleared again, so nothing the form writes while closing
// outlives the test.
class SlotsTest : public FormTest
{
protected:
    void SetUp() override
    {
        storeFile = slotstore::filePath();
        storeFolder = QFileInfo(storeFile).absolutePath();
        clearStore();
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        clearStore();
    }

    void clearStore()
    {
        // The config folder may have been turned into a plain file by a test case, so the way it
        // is removed depends on what stands there.
        if (QFileInfo(storeFolder).isDir())
            QDir(storeFolder).removeRecursively();
        else
            QFile::remove(storeFolder);
    }

    // A store as a person or a damaged disk may leave it.
    void writeStoreText(const QByteArray& text)
    {
        // The folder may be absent after clearStore, and the file cannot be created without it.
        ASSERT_TRUE(QDir().mkpath(storeFolder));
        QFile file(storeFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Key to value text of the store file's [Slots] section, read as plain text.
    QMap<QString, QString> storedEntries() const
    {
        // Parses the file by hand rather than through the store code, so checks on what was
        // written do not depend on the code under test. A missing file gives an empty map, which
        // the tests read as nothing written.
        QMap<QString, QString> entries;
        QFile file(storeFile);
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        bool inSlots = false;
        // Splitting at LF and then trimming also drops a CR, so CR LF files parse the same way.
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // Any later section header ends [Slots] unless it is [Slots] again.
            if (line.startsWith(QLatin1Char('[')))
                inSlots = line == QStringLiteral("[Slots]");
            else if (inSlots && line.contains(QLatin1Char('=')))
                entries.insert(
                    line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
        return entries;
    }

    // The program closed and started again on the store as it is now.
    void restart()
    {
        // The old form is destroyed before the new one is made, so two windows never exist at once
        // on the same store. Form_Load then reads the store as it stands.
        form.reset();
        form = std::make_unique<frmColorPicker>();
        form->Form_Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Sets the colour and draws it flat, leaving no gradient in the bar.
    void showPlain(std::int32_t c)
    {
        form->lCurColor = c;
        form->ShowColors(c);
    }
    void clickSlot(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(
            form->lbSlot[index], button, modifiers, form->lbSlot[index]->rect().center());
    }
    // A slot's colour is read from its label's background.
    std::int32_t slot(int index) const { return form->lbSlot[index]->backColor(); }
    bool barShowsGradient() const
    {
        // On a flat bar rows 0 and 26 hold the same colour. XOR with 0xFFFFFF always changes a
        // 24-bit value, so a flat bar never matches. The check is true only where row 26 holds the
        // complement of row 0's colour, which the tests treat as the mark of a gradient.
        return form->lbColor->Point(0, 26) == (form->lbColor->Point(0, 0) ^ 0xFFFFFF);
    }

    QString storeFile;
    QString storeFolder;
};

// Loading alone must create nothing: neither the store file nor its folder appears.
TEST_F(SlotsTest, FirstStartShowsElevenBlankWhiteSlotsAndWritesNothing)
{
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i), kWhite);
        EXPECT_EQ(form->lbSlot[i]->text(), QStringLiteral(" "));
    }
    EXPECT_FALSE(QFileInfo::exists(storeFile));
    EXPECT_FALSE(QFileInfo::exists(storeFolder));
}

// Only left with plain Shift draws a gradient. Adding Ctrl or Alt to Shift turns it back into a
// select, and right or middle store whatever modifiers are held.
TEST_F(SlotsTest, EachClickStoresSelectsOrDrawsAGradient)
{
    enum Outcome { Stores, Selects, Gradient };
    struct Case
    {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Outcome outcome;
    };
    const Case cases[] = {
        { "left", Qt::LeftButton, Qt::NoModifier, Selects },
        { "left with Shift", Qt::LeftButton, Qt::ShiftModifier, Gradient },
        { "left with Ctrl", Qt::LeftButton, Qt::ControlModifier, Selects },
        { "left with Ctrl+Shift", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
            Selects },
        { "left with Alt+Shift", Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, Selects },
        { "right", Qt::RightButton, Qt::NoModifier, Stores },
        { "right with Shift", Qt::RightButton, Qt::ShiftModifier, Stores },
        { "right with Ctrl+Shift", Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier,
            Stores },
        { "middle", Qt::MiddleButton, Qt::NoModifier, Stores },
        { "middle with Shift", Qt::MiddleButton, Qt::ShiftModifier, Stores },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file, so a store left by an earlier case cannot spoil the
        // empty-map check of a select or gradient case. Slot 4 is reset by hand because the form
        // is not restarted.
        clearStore();
        form->lbSlot[4]->setBackColor(kSlotColor);
        showPlain(kRed);
        clickSlot(4, c.button, c.modifiers);

        const QMap<QString, QString> stored = storedEntries();
        switch (c.outcome) {
        case Stores:
            EXPECT_EQ(slot(4), kRed);
            EXPECT_EQ(form->lCurColor, kRed);
            EXPECT_EQ(form->lbColor->backColor(), kRed);
            EXPECT_FALSE(barShowsGradient());
            // A store writes all eleven keys. Slot 4 holds red as "255", and every other slot
            // holds white as "16777215", which is 0xFFFFFF.
            ASSERT_EQ(stored.size(), 11);
            for (int i = 0; i < 11; ++i)
                EXPECT_EQ(stored.value(slotstore::key(i)),
                    i == 4 ? QStringLiteral("255") : QStringLiteral("16777215"))
                    << "Color" << i;
            break;
        case Selects:
            EXPECT_EQ(slot(4), kSlotColor);
            EXPECT_EQ(form->lCurColor, kSlotColor);
            EXPECT_EQ(form->lbColor->Point(0, 0), kSlotColor);
            EXPECT_FALSE(barShowsGradient());
            EXPECT_TRUE(stored.isEmpty());
            break;
        case Gradient:
            EXPECT_EQ(slot(4), kSlotColor);
            EXPECT_TRUE(barShowsGradient());
            // The gradient runs from the colour on show at the left to the slot's colour at the
            // right.
            EXPECT_EQ(form->lbColor->Point(0, 0), kRed);
            EXPECT_EQ(form->lbColor->Point(255, 0), kSlotColor);
            EXPECT_TRUE(stored.isEmpty());
            break;
        }
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(SlotsTest, StoresTheColourTheBarShowsAndLoadsItBack)
{
    // At the web depth (100, 150, 200) shows as (51, 102, 153).
    form->iColorStep = 51;
    // Worked: the reduced colour (51, 102, 153) is 51 + 102·256 + 153·65536 = 10053171, the value
    // expected for Color0 below.
    showPlain(modColor::RGB(100, 150, 200));
    clickSlot(0, Qt::RightButton);
    // The step is reset so that the later colours are stored unreduced.
    form->iColorStep = 1;
    showPlain(kGreen);
    clickSlot(9, Qt::RightButton);
    showPlain(kRed);
    clickSlot(10, Qt::RightButton);
    // Behind a gradient the bar stands for the colour shown last, the gradient's second end.
    form->ShowGradient(kRed, kGreen);
    // Color1 must come out as 65280, the green at the gradient's second end.
    clickSlot(1, Qt::RightButton);

    const QMap<QString, QString> stored = storedEntries();
    EXPECT_EQ(stored.keys().size(), 11);
    EXPECT_EQ(stored.value(QStringLiteral("Color0")), QStringLiteral("10053171"));
    EXPECT_EQ(stored.value(QStringLiteral("Color1")), QStringLiteral("65280"));
    EXPECT_EQ(stored.value(QStringLiteral("Color9")), QStringLiteral("65280"));
    EXPECT_EQ(stored.value(QStringLiteral("Color10")), QStringLiteral("255"));

    // After the restart every slot comes back from the file, and slots 2 to 8, never stored, stay
    // white.
    restart();
    const std::int32_t expected[11] = { 10053171, kGreen, kWhite, kWhite, kWhite, kWhite, kWhite,
        kWhite, kWhite, kGreen, kRed };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(slot(i), expected[i]) << "slot " << i;
    // Selecting the reloaded slot gives back the exact stored value, not a value reduced again.
    clickSlot(0, Qt::LeftButton);
    EXPECT_EQ(form->lCurColor, 10053171);
}

// The other ten entries hold RGB(0, 20·i, 100), so each loads to a value of its own. Slot 5
// carries the unreadable text and alone falls back to white, except for the plain-red case and the
// case named as a system colour, which loads as toolkit::kSysWindowBackground. 16777216 is
// 0x1000000, one past the 24-bit colours.
TEST_F(SlotsTest, AnUnreadableEntryCostsOnlyItsOwnSlot)
{
    struct Case
    {
        const char* name;
        const char* text; // stored for slot 5
        std::int32_t shown;
    };
    const Case cases[] = {
        { "letters", "abc", kWhite },
        { "digits then letters", "12abc", kWhite },
        { "nothing", "", kWhite },
        { "past the 32-bit range", "2147483648", kWhite },
        { "below the 32-bit range", "-2147483649", kWhite },
        { "a list", "255, 0, 0", kWhite },
        { "a top byte that is no colour", "16777216", kWhite },
        { "negative and no system colour", "-1", kWhite },
        { "the window background system colour", "-2147483643", toolkit::kSysWindowBackground },
        { "plain red", "255", kRed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = "[Slots]\n";
        for (int i = 0; i < 11; ++i) {
            const QByteArray value
                = i == 5 ? QByteArray(c.text) : QByteArray::number(modColor::RGB(0, 20 * i, 100));
            text += "Color" + QByteArray::number(i) + "=" + value + "\n";
        }
        writeStoreText(text);
        const QByteArray before = text;
        restart();
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slot(i), i == 5 ? c.shown : modColor::RGB(0, 20 * i, 100));
            EXPECT_EQ(form->lbSlot[i]->text(), QStringLiteral(" "));
        }
        QFile file(storeFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Comparing the bytes shows that loading only reads: even an unreadable entry is not
        // rewritten or dropped.
        EXPECT_EQ(file.readAll(), before) << "loading changed the store";
    }
}

TEST_F(SlotsTest, AStoreThatCannotBeWrittenIsReportedAndTheSlotsStay)
{
    struct Case
    {
        const char* name;
        void (*breakStore)(const QString& file, const QString& folder);
        const char* told;
    };
    // Tests run as root, for whom permissions stop nothing: the paths are blocked by their kind.
    const Case cases[] = {
        { "the store file is a folder",
            [](const QString& file, const QString&) {
                // The store path is replaced by a folder of the same name.
                QFile::remove(file);
                QDir().mkpath(file);
            },
            "不是普通文件" },
        { "the config folder is a file",
            [](const QString&, const QString& folder) {
                // The folder is replaced by an empty file, so nothing can be created beneath it.
                QDir(folder).removeRecursively();
                QFile blocker(folder);
                blocker.open(QIODevice::WriteOnly);
            },
            "颜色记录无法保存" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        messages.clear();
        // A store before the damage must succeed with no message, giving slot 1 a green that the
        // file then holds.
        showPlain(kGreen);
        clickSlot(1, Qt::RightButton);
        ASSERT_TRUE(messages.empty());

        c.breakStore(storeFile, storeFolder);
        showPlain(kRed);
        // Two failed stores, on slots 3 and 2, yield one message between them.
        clickSlot(3, Qt::RightButton);
        // Told once, not again at the next store.
        clickSlot(2, Qt::RightButton);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.told)))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(storeFile)));
        // After the failure the window still shows the slots stored during it, and the current
        // colour is unchanged.
        EXPECT_EQ(slot(3), kRed);
        EXPECT_EQ(slot(1), kGreen);
        EXPECT_EQ(slot(0), kWhite);
        EXPECT_EQ(form->lCurColor, kRed);

        // Once the store can be written again, the next store writes every slot stored meanwhile;
        // the others are as the file holds them, here none, since it went with the damage.
        clearStore();
        // Red went to slots 3 and 2 while the store was broken, and to slot 4 now, so all three
        // read "255". Slot 1's green was in the file that clearStore removed, so it is written as
        // white.
        clickSlot(4, Qt::RightButton);
        // A successful store adds no message.
        EXPECT_EQ(messages.size(), 1u);
        const QMap<QString, QString> stored = storedEntries();
        EXPECT_EQ(stored.size(), 11);
        EXPECT_EQ(stored.value(QStringLiteral("Color1")), QStringLiteral("16777215"));
        for (const char* key : { "Color2", "Color3", "Color4" })
            EXPECT_EQ(stored.value(QString::fromLatin1(key)), QStringLiteral("255")) << key;
    }
}

TEST_F(SlotsTest, ASaveReplacesTheStoreFileWhole)
{
    // Written beside and renamed over the old file, so a save cut short leaves the old store.
    const auto inode = [this] {
        // stat's inode is returned, with 0 standing for no file, so the assertion below also shows
        // that the first store created the file.
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(storeFile).constData(), &info) == 0 ? info.st_ino : 0;
    };
    clickSlot(0, Qt::RightButton);
    const auto first = inode();
    ASSERT_NE(first, 0u);
    clickSlot(1, Qt::RightButton);
    // A different inode after the second store means a new file took the old one's name rather
    // than the old file being rewritten in place. The folder listing then shows that no temporary
    // file or lock was left.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(QDir(storeFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QFileInfo(storeFile).fileName() });
}

TEST_F(SlotsTest, LeftClicksRedrawTheSquareWhileItIsChosenEvenCollapsed)
{
    struct Case
    {
        const char* name;
        int palette;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool redraws;
    };
    const Case cases[] = {
        { "left, square chosen", 0, Qt::LeftButton, Qt::NoModifier, true },
        { "Shift+left, square chosen", 0, Qt::LeftButton, Qt::ShiftModifier, true },
        { "right, square chosen", 0, Qt::RightButton, Qt::NoModifier, false },
        { "left, grid chosen", 1, Qt::LeftButton, Qt::NoModifier, false },
        { "left, name grid chosen", 2, Qt::LeftButton, Qt::NoModifier, false },
    };
    ASSERT_FALSE(form->isExpanded());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->opPal[c.palette]->setChecked(true);
        // The radio buttons must stay exclusive, or an option left checked from an earlier case
        // could decide whether the square redraws.
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(form->opPal[i]->isChecked(), i == c.palette)
                << "palette options not exclusive";
        form->lbSlot[4]->setBackColor(kSlotColor);
        showPlain(kRed);
        // The picture's cache key changes when the square is redrawn, so comparing keys tells a
        // redraw from none.
        const qint64 square = form->pcMain->picture().cacheKey();
        clickSlot(4, c.button, c.modifiers);
        EXPECT_EQ(form->pcMain->picture().cacheKey() != square, c.redraws);
    }
}

// A process id that no process holds: a child that has ended and been reaped.
pid_t deadProcessId()
{
    // The child exits at once and waitpid reaps it, so its id names no live process and no zombie.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What stands at a path, for comparing before and after: its kind, and a regular file's bytes
// (through a link).
QString describe(const QString& path)
{
    const QFileInfo info(path);
    // isSymLink looks at the link itself, while stat below follows it, so a link is described by
    // both its target path and what lies at the target.
    QString kind
        = info.isSymLink() ? QStringLiteral("link to ") + info.symLinkTarget() + u' ' : QString();
    struct stat target
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return kind + QStringLiteral("nothing");
    if (!S_ISREG(target.st_mode))
        return kind + QStringLiteral("mode %1").arg(target.st_mode & S_IFMT, 0, 8);
    return kind + QString::fromLatin1(readAll(path).toHex());
}

// For each hostile store the window is restarted and timed. The test then checks what loaded and
// which message came. Two store clicks are timed. Finally it checks whether the file was saved or
// left exactly as it was.
TEST_F(SlotsTest, HostileStoreFilesAreNeverOverwrittenAndNeverStallTheWindow)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QByteArray slotText = "[Slots]\nColor4=255\n";
    struct Case
    {
        const char* name;
        std::function<void(const QString& file)> make;
        bool loads; // slot 4 comes up red from the file
        const char* told; // part of the one message, or nullptr for none
        bool saved; // a store click writes the file
    };
    const Case cases[] = {
        // A run killed between creating its lock and writing it left it empty; QLockFile waited
        // half a minute on it.
        { "an empty lock",
            [&](const QString& file) {
                QFile store(file);
                store.open(QIODevice::WriteOnly);
                store.write(slotText);
                // An empty lock file beside a readable store.
                QFile(file + ".lock").open(QIODevice::WriteOnly);
            },
            true, nullptr, true },
        { "a lock naming a dead process",
            [&](const QString& file) {
                QFile store(file);
                store.open(QIODevice::WriteOnly);
                store.write(slotText);
                QFile lock(file + ".lock");
                lock.open(QIODevice::WriteOnly);
                // The lock holds a process id, a name and the host, each on its own line, with the
                // id of a process that no longer exists.
                lock.write(QByteArray::number(deadProcessId()) + "\ncolvane\n"
                    + QSysInfo::machineHostName().toUtf8() + "\n");
            },
            true, nullptr, true },
        { "a FIFO",
            [](const QString& file) { ::mkfifo(QFile::encodeName(file).constData(), 0600); }, false,
            "不是普通文件", false },
        { "a link to a device", [](const QString& file) { QFile::link("/dev/zero", file); }, false,
            "不是普通文件", false },
        { "a link to nothing",
            [&](const QString& file) { QFile::link(elsewhere.filePath("gone.ini"), file); }, false,
            "不存在", false },
        { "oversized: the slots and 2 MiB of other lines",
            [&](const QString& file) {
                QFile f(file);
                f.open(QIODevice::WriteOnly);
                f.write(slotText);
                const QByteArray junk
                    = QByteArray("junk=xxxxxxxxxxxxxxxxxxxxxxxxxxx\n").repeated(64 * 1024);
                f.write(junk);
            },
            false, "256 KiB", false },
        { "UTF-16 with a byte-order mark",
            [&](const QString& file) {
                QFile f(file);
                f.open(QIODevice::WriteOnly);
                QStringEncoder encoder(QStringConverter::Utf16LE);
                // The bytes FF FE then the UTF-16LE text. A save must keep that encoding, as the
                // check on file->encoding below requires.
                f.write("\xFF\xFE" + QByteArray(encoder.encode(QString::fromUtf8(slotText))));
            },
            true, nullptr, true },
        { "a link to an INI file kept elsewhere",
            [&](const QString& file) {
                QFile target(elsewhere.filePath("colours.ini"));
                target.open(QIODevice::WriteOnly);
                // The INI file has a section of its own before [Slots]. A save must write through
                // the link and keep kept=1, not replace the link with a plain file.
                target.write("[Mine]\nkept=1\n\n" + slotText);
                QFile::link(target.fileName(), file);
            },
            true, nullptr, true },
        { "a link to a shell dotfile",
            [&](const QString& file) {
                QFile target(elsewhere.filePath(".profile"));
                target.open(QIODevice::WriteOnly);
                target.write(
                    "# ~/.profile\nexport EDITOR=vi\nif [ -d ~/bin ]; then PATH=~/bin:$PATH; fi\n");
                QFile::link(target.fileName(), file);
            },
            false, "第 2 行", false },
        { "binary junk",
            [](const QString& file) {
                QFile f(file);
                f.open(QIODevice::WriteOnly);
                // The length is given because the data holds NUL bytes, where a plain C string
                // would end.
                f.write(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR[Slots]\nColor4=255\n", 31));
            },
            false, "不是文本文件", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        ASSERT_TRUE(QDir().mkpath(storeFolder));
        c.make(storeFile);
        // Taken before the restart, so a store that must not be saved can be compared byte for
        // byte afterwards.
        const QString before = describe(storeFile);
        messages.clear();

        QElapsedTimer timer;
        timer.start();
        restart();
        EXPECT_LT(timer.elapsed(), 1000) << "start";
        EXPECT_EQ(slot(4), c.loads ? kRed : kWhite);
        // Slots the file does not name stay white.
        for (int i : { 0, 3, 10 })
            EXPECT_EQ(slot(i), kWhite) << "slot " << i;
        ASSERT_EQ(messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.told)))
                << messages[0].text.toStdString();
            EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(storeFile)));
        }

        // Two store clicks: each answers at once, and neither tells anything new.
        showPlain(kGreen);
        for (int i : { 2, 3 }) {
            timer.restart();
            clickSlot(i, Qt::RightButton);
            // Each store click must return within a second, whatever lies at the path.
            EXPECT_LT(timer.elapsed(), 1000) << "store click on slot " << i;
            EXPECT_EQ(slot(i), kGreen);
        }
        EXPECT_EQ(messages.size(), c.told ? 1u : 0u);

        if (c.saved) {
            const std::optional<slotstore::SlotFile> file
                = slotstore::parseSlotFile(readAll(storeFile));
            ASSERT_TRUE(file.has_value());
            const slotstore::Colors stored = slotstore::readColors(*file);
            EXPECT_EQ(stored[2], kGreen);
            EXPECT_EQ(stored[3], kGreen);
            EXPECT_EQ(stored[4], kRed);
            EXPECT_EQ(file->encoding == slotstore::SlotFile::Encoding::Utf16LE,
                QByteArray(c.name).startsWith("UTF-16"));
            // A link stays a link after the save, and only the linked INI keeps its other section.
            EXPECT_EQ(QFileInfo(storeFile).isSymLink(), before.startsWith("link"));
            EXPECT_EQ(readAll(storeFile).contains("kept=1"), before.startsWith("link"));
            EXPECT_EQ(
                QDir(storeFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList { QFileInfo(storeFile).fileName() })
                << "the lock is left behind";
        } else {
            // Unsaved stores keep both the kind and the bytes at the path.
            EXPECT_EQ(describe(storeFile), before);
        }
    }
}

TEST_F(SlotsTest, AKilledRunsLeftoversGoAtTheNextStartButALiveRunsLockStays)
{
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString dead = QString::number(deadProcessId());
    // Leftovers of killed runs are laid down: an empty lock, a lock-removal file naming a dead
    // process, a nested one, and a half-written temporary file. notes.txt is not the program's and
    // must survive the cleanup.
    writeStoreText("[Slots]\nColor4=255\n");
    writeFile(storeFile + ".lock", "");
    writeFile(storeFile + ".lock.rmlock", dead.toUtf8() + "\ncolvane\n");
    writeFile(storeFile + ".lock.rmlock.rmlock", "");
    writeFile(storeFile + ".colvane-new", "[Slots]\nColo"); // a save killed before its rename
    writeFile(storeFolder + "/notes.txt", "a user's own file");
    restart();
    EXPECT_EQ(slot(4), kRed);
    EXPECT_TRUE(messages.empty());
    // Only the user's file and the store remain after the start.
    EXPECT_EQ(QDir(storeFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { "notes.txt", QFileInfo(storeFile).fileName() }));

    // Another run in the middle of a save holds the lock: its files stay, and a store click here
    // gives up within a moment instead of waiting for it, and says so.
    const int held
        = ::open(QFile::encodeName(storeFile + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A temporary file written while the lock is held belongs to the live run and must survive the
    // restart.
    writeFile(storeFile + ".colvane-new", "[Slots]\n");
    restart();
    EXPECT_TRUE(QFileInfo::exists(storeFile + ".colvane-new"));
    EXPECT_TRUE(QFileInfo::exists(storeFile + ".lock"));
    QElapsedTimer timer;
    timer.start();
    clickSlot(1, Qt::RightButton);
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("颜色记录无法保存")) << messages[0].text.toStdString();
    ::close(held);

    // Once it has finished, the next store goes through and tidies up.
    showPlain(kRed);
    // With the lock released, the store succeeds, writes red to slot 1 and removes the stale
    // temporary file.
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(slotstore::readColors(*slotstore::parseSlotFile(readAll(storeFile)))[1], kRed);
    EXPECT_EQ(QDir(storeFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { "notes.txt", QFileInfo(storeFile).fileName() }));
}

// The helper stores red in slot 1 and stops itself at the named step while holding the lock. It is
// then either resumed or killed. A resumed run always finishes its store, while a killed one
// counts only if it had already renamed its file into place.
TEST_F(SlotsTest, AStoreClickBesideAnotherRunStoppedOrKilledAtEachStepLosesNothing)
{
    constexpr std::int32_t kBlue = modColor::RGB(0, 0, 255);
    const auto fileSlots = [this] {
        const std::optional<slotstore::SlotFile> file
            = slotstore::parseSlotFile(readAll(storeFile));
        return file ? slotstore::readColors(*file) : slotstore::Colors {};
    };
    for (const bool killed : { false, true }) {
        for (const char* step : { "locked", "read", "written", "renamed" }) {
            SCOPED_TRACE(std::string(killed ? "killed when " : "stopped when ") + step);
            clearStore();
            restart();
            showPlain(kGreen);
            clickSlot(0, Qt::RightButton);
            messages.clear();

            // The other run stores red in slot 1 and stops at the step, holding the lock.
            const std::string color = std::to_string(kRed);
            // The argument vector is the helper's path, the slot index, the colour as decimal text
            // and the step name, ending with a null pointer.
            char* arguments[] = { const_cast<char*>(STORE_HELPER), const_cast<char*>("1"),
                const_cast<char*>(color.c_str()), const_cast<char*>(step), nullptr };
            pid_t other = 0;
            ASSERT_EQ(::posix_spawn(&other, STORE_HELPER, nullptr, nullptr, arguments, environ), 0);
            int status = 0;
            // WUNTRACED makes waitpid return when the helper stops itself, not only when it exits.
            ASSERT_EQ(::waitpid(other, &status, WUNTRACED), other);
            ASSERT_TRUE(WIFSTOPPED(status));

            // The store click cannot wait for it: said once, and the slot stays on show.
            showPlain(kBlue);
            clickSlot(2, Qt::RightButton);
            EXPECT_EQ(slot(2), kBlue);
            ASSERT_EQ(messages.size(), 1u);

            ::kill(other, killed ? SIGKILL : SIGCONT);
            ASSERT_EQ(::waitpid(other, &status, 0), other);
            // Killed after "renamed", the other run's file is already in place. Killed at any
            // earlier step its store is lost, so slot 1 stays white.
            const bool otherStored = !killed || std::string(step) == "renamed";
            // Once the lock is free the window's slot goes in, with or without a change to the
            // file to tell it so.
            EXPECT_TRUE(QTest::qWaitFor([&] { return fileSlots()[2] == kBlue; }, 5000));
            // The window must take slot 1 from the file, red or white, while keeping its own green
            // in slot 0 and blue in slot 2.
            const std::int32_t otherSlot = otherStored ? kRed : kWhite;
            EXPECT_TRUE(QTest::qWaitFor([&] { return slot(1) == otherSlot; }, 5000));
            const slotstore::Colors all = fileSlots();
            EXPECT_EQ(all[0], kGreen);
            EXPECT_EQ(all[1], otherSlot);
            EXPECT_EQ(slot(0), kGreen);
            EXPECT_EQ(slot(2), kBlue);
            EXPECT_EQ(messages.size(), 1u);
        }
    }
}

TEST_F(SlotsTest, AStoreHeldBackByALockGoesInOnceItIsFreeEvenWithNoChangeToSee)
{
    // A lock opened only for reading and let go: nothing in the folder changes that the watch
    // would report, so only trying again brings the slot in.
    writeStoreText("[Slots]\n");
    const int held
        = ::open(QFile::encodeName(storeFile + ".lock").constData(), O_RDONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QTest::qWait(100); // the window has seen the lock come
    showPlain(kSlotColor);
    clickSlot(4, Qt::RightButton);
    ASSERT_EQ(messages.size(), 1u);
    ::close(held);
    // No folder change announces the release, so the slot can reach the file only if the window
    // retries by itself.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<slotstore::SlotFile> file
                = slotstore::parseSlotFile(readAll(storeFile));
            return file && slotstore::readColors(*file)[4] == kSlotColor;
        },
        5000));
    // The retry that succeeds adds no message.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SlotsTest, TheWindowFollowsOtherRunsAndLosesNoneOfItsOwnStores)
{
    constexpr std::int32_t kBlue = modColor::RGB(0, 0, 255);
    const auto fileSlots = [this] {
        const std::optional<slotstore::SlotFile> file
            = slotstore::parseSlotFile(readAll(storeFile));
        return file ? slotstore::readColors(*file) : slotstore::Colors {};
    };
    const auto otherRunStores = [](int index, std::int32_t color) {
        // The store is written from the test process directly, as another run would write it,
        // without going through the window.
        ASSERT_TRUE(slotstore::store({ { index, color } }));
    };
    // The folder does not exist yet: the window watches it come.
    otherRunStores(5, kRed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot(5) == kRed; }, 5000));

    showPlain(kGreen);
    clickSlot(2, Qt::RightButton);
    // The window's store keeps slot 5's red from the other run and adds its own green.
    EXPECT_EQ(fileSlots()[5], kRed);
    EXPECT_EQ(fileSlots()[2], kGreen);

    // Another run holds the lock: the store here fails and says so, but the slot keeps its colour
    // through the reload that the other run's store brings, and goes into the file with it.
    const int held
        = ::open(QFile::encodeName(storeFile + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    showPlain(kBlue);
    clickSlot(3, Qt::RightButton);
    ASSERT_EQ(messages.size(), 1u);
    ::close(held);
    otherRunStores(6, kGreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot(6) == kGreen; }, 5000));
    // Blue, stored in slot 3 while the lock was held, must survive the reload triggered by the
    // other run's store.
    EXPECT_EQ(slot(3), kBlue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileSlots()[3] == kBlue; }, 5000));
    const slotstore::Colors all = fileSlots();
    EXPECT_EQ(all[2], kGreen);
    EXPECT_EQ(all[5], kRed);
    EXPECT_EQ(all[6], kGreen);
    EXPECT_EQ(messages.size(), 1u);

    // The file turns unreadable: told once, the slots stay on show, and it is never written.
    messages.clear();
    // The length is given because the data holds NUL bytes.
    writeStoreText(QByteArray("\x89PNG\r\n\x1A\n\0\0junk", 14));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 5000));
    EXPECT_EQ(slot(5), kRed);
    clickSlot(8, Qt::RightButton);
    // The wait gives a late message time to arrive, so the count below would catch a second
    // report.
    QTest::qWait(100);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("不是文本文件")) << messages[0].text.toStdString();
    // The unreadable file is left untouched, even by the store click on slot 8.
    EXPECT_EQ(readAll(storeFile), QByteArray("\x89PNG\r\n\x1A\n\0\0junk", 14));

    // Mended by hand: shown, and the slot stored meanwhile joins it.
    writeStoreText("[Slots]\nColor0=65280\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot(0) == kGreen; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileSlots()[8] == kBlue; }, 5000));
    EXPECT_EQ(fileSlots()[0], kGreen);
    // Slot 5 is white because the mended file names only Color0. Slots not stored meanwhile follow
    // the file, while slot 8, stored during the damage, joins it as blue.
    EXPECT_EQ(slot(5), kWhite);
}

} // namespace
