// The eleven colour slots: what each click stores or selects, loading and saving the store, and a
// store that cannot be read or written.

#include "ColorValue.h"
#include "FormFixture.h"
#include "SlotStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRadioButton>

#include <sys/stat.h>

namespace {

// Matches the white that a never-stored slot shows, and the "16777215" written for each blank
// slot.
constexpr std::int32_t kWhite = 0xFFFFFF;
// The shown stores write this as "255", so modColor::RGB puts red in the low byte, green in the
// next and blue in the third, e.g. RGB(0, 255, 0) = 65280.
constexpr std::int32_t kRed = modColor::RGB(255, 0, 0);
constexpr std::int32_t kGreen = modColor::RGB(0, 255, 0);
constexpr std::int32_t kSlotColor = modColor::RGB(10, 200, 30);

class SlotsTest : public FormTest
{
protected:
    void SetUp() override
    {
        // The path comes from the store itself, so each test clears and reads the same file the
        // window uses.
        storeFile = slotstore::open()->fileName();
        storeFolder = QFileInfo(storeFile).absolutePath();
        // Cleared before the base set-up, so anything that set-up loads finds no store.
        clearStore();
        FormTest::SetUp();
    }
    void TearDown() override
    {
        // The base tear-down runs first, so anything it writes to the store is gone before the
        // next test.
        FormTest::TearDown();
        clearStore();
    }

    void clearStore()
    {
        // The folder may have been replaced by a plain file, as one write-failure case does, and
        // removeRecursively would not remove a file.
        if (QFileInfo(storeFolder).isDir())
            QDir(storeFolder).removeRecursively();
        else
            QFile::remove(storeFolder);
    }

    // A store as a person or a damaged disk may leave it.
    void writeStoreText(const QByteArray& text)
    {
        // An ASSERT in a void helper only leaves the helper, and the calling test goes on.
        ASSERT_TRUE(QDir().mkpath(storeFolder));
        QFile file(storeFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Key to value text of the store file's [Slots] section, read as plain text.
    QMap<QString, QString> storedEntries() const
    {
        // Read as plain text instead of through the store's own parser, so the checks see the
        // bytes actually written; a missing file gives an empty map, which the select and gradient
        // cases rely on.
        QMap<QString, QString> entries;
        QFile file(storeFile);
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        bool inSlots = false;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // Every bracketed line switches the state, so keys of any other section are skipped; a
            // key is split at its first '='.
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
        // The old window is destroyed before the new one loads, so only the store carries slot
        // colours across.
        form.reset();
        form = std::make_unique<frmColorPicker>();
        form->Form_Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void showPlain(std::int32_t c)
    {
        // lCurColor is set along with the drawing, so later clicks act on this colour.
        form->lCurColor = c;
        form->ShowColors(c);
    }
    void clickSlot(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(
            form->lbSlot[index], button, modifiers, form->lbSlot[index]->rect().center());
    }
    std::int32_t slot(int index) const { return form->lbSlot[index]->backColor(); }
    bool barShowsGradient() const
    {
        // Taken as a gradient when row 26 at x = 0 holds the bitwise inverse of row 0's colour,
        // e.g. red 0x0000FF at the top needs 0xFFFF00 there.
        return form->lbColor->Point(0, 26) == (form->lbColor->Point(0, 0) ^ 0xFFFFFF);
    }

    QString storeFile;
    QString storeFolder;
};

TEST_F(SlotsTest, FirstStartShowsElevenBlankWhiteSlotsAndWritesNothing)
{
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i), kWhite);
        // A blank slot holds a single space as its text.
        EXPECT_EQ(form->lbSlot[i]->text(), QStringLiteral(" "));
    }
    EXPECT_FALSE(QFileInfo::exists(storeFile));
    // Not even the folder is made before the first store.
    EXPECT_FALSE(QFileInfo::exists(storeFolder));
}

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
    // Only Shift alone with the left button draws a gradient; Ctrl or Alt beside Shift turns it
    // back into a select; right and middle store whatever the modifiers.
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
        // Cleared each pass, so the file seen afterwards was written by this click alone.
        clearStore();
        // Set on screen only, not stored, so the store stays absent until a click saves.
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
            // A save writes all eleven slots: slot 4 as "255" for red, the rest as white.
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
            // The gradient runs from the current colour at x = 0 to the slot's colour at x = 255.
            EXPECT_EQ(form->lbColor->Point(0, 0), kRed);
            EXPECT_EQ(form->lbColor->Point(255, 0), kSlotColor);
            EXPECT_TRUE(stored.isEmpty());
            break;
        }
        // No click here may raise a message to the user.
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(SlotsTest, StoresTheColourTheBarShowsAndLoadsItBack)
{
    // At the web depth (100, 150, 200) shows as (51, 102, 153).
    form->iColorStep = 51;
    showPlain(modColor::RGB(100, 150, 200));
    clickSlot(0, Qt::RightButton);
    // Back to step 1, so green and red are stored unchanged.
    form->iColorStep = 1;
    showPlain(kGreen);
    clickSlot(9, Qt::RightButton);
    showPlain(kRed);
    clickSlot(10, Qt::RightButton);
    // Behind a gradient the bar stands for the colour shown last, the gradient's second end.
    form->ShowGradient(kRed, kGreen);
    clickSlot(1, Qt::RightButton);

    const QMap<QString, QString> stored = storedEntries();
    EXPECT_EQ(stored.keys().size(), 11);
    // 51 + 102·256 + 153·65536 = 10053171.
    EXPECT_EQ(stored.value(QStringLiteral("Color0")), QStringLiteral("10053171"));
    // 65280 is RGB(0, 255, 0), green.
    EXPECT_EQ(stored.value(QStringLiteral("Color1")), QStringLiteral("65280"));
    EXPECT_EQ(stored.value(QStringLiteral("Color9")), QStringLiteral("65280"));
    EXPECT_EQ(stored.value(QStringLiteral("Color10")), QStringLiteral("255"));

    // The reload reads back exactly what the saves above wrote.
    restart();
    const std::int32_t expected[11] = { 10053171, kGreen, kWhite, kWhite, kWhite, kWhite, kWhite,
        kWhite, kWhite, kGreen, kRed };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(slot(i), expected[i]) << "slot " << i;
    // A loaded slot selects like any other.
    clickSlot(0, Qt::LeftButton);
    EXPECT_EQ(form->lCurColor, 10053171);
}

TEST_F(SlotsTest, AnUnreadableEntryCostsOnlyItsOwnSlot)
{
    struct Case
    {
        const char* name;
        const char* text; // stored for slot 5
        std::int32_t shown;
    };
    // Text that is no number, out of 32-bit range, a list, with the top byte set, or negative but
    // not a system colour all show white; the system-colour entry shows
    // toolkit::kSysWindowBackground.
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
        // Kept to prove that loading leaves the file byte for byte as it was.
        const QByteArray before = text;
        restart();
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slot(i), i == 5 ? c.shown : modColor::RGB(0, 20 * i, 100));
            EXPECT_EQ(form->lbSlot[i]->text(), QStringLiteral(" "));
        }
        QFile file(storeFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "loading changed the store";
    }
}

TEST_F(SlotsTest, AStoreThatCannotBeWrittenIsReportedAndTheSlotsStay)
{
    struct Case
    {
        const char* name;
        void (*breakStore)(const QString& file, const QString& folder);
    };
    // Tests run as root, for whom permissions stop nothing: the paths are blocked by their kind.
    const Case cases[] = {
        { "the store file is a folder",
            [](const QString& file, const QString&) {
                // A folder at the file's path makes both the read and the rename fail.
                QFile::remove(file);
                QDir().mkpath(file);
            } },
        { "the config folder is a file",
            [](const QString&, const QString& folder) {
                // A file where the folder should be makes mkpath fail.
                QDir(folder).removeRecursively();
                QFile blocker(folder);
                blocker.open(QIODevice::WriteOnly);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        // Cleared so that the single message expected below belongs to this case.
        messages.clear();
        showPlain(kGreen);
        clickSlot(1, Qt::RightButton);
        // A working store first, so slot 1 holds green on screen before the store breaks.
        ASSERT_TRUE(messages.empty());

        c.breakStore(storeFile, storeFolder);
        showPlain(kRed);
        clickSlot(3, Qt::RightButton);
        // Exactly one message, carrying both its notice text and the store path in native
        // separators.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("颜色记录无法保存")));
        EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(storeFile)));
        // The slot still changes on screen although nothing was saved.
        EXPECT_EQ(slot(3), kRed);
        EXPECT_EQ(slot(1), kGreen);
        EXPECT_EQ(slot(0), kWhite);
        EXPECT_EQ(form->lCurColor, kRed);

        // Once the store can be written again, the next store saves every slot on screen.
        clearStore();
        clickSlot(4, Qt::RightButton);
        // Still the one message from before, so this save succeeded.
        EXPECT_EQ(messages.size(), 1u);
        const QMap<QString, QString> stored = storedEntries();
        EXPECT_EQ(stored.size(), 11);
        EXPECT_EQ(stored.value(QStringLiteral("Color1")), QStringLiteral("65280"));
        // Slot 3's red, lost to the failed save, is written now because the save takes the colours
        // on screen.
        EXPECT_EQ(stored.value(QStringLiteral("Color3")), QStringLiteral("255"));
        EXPECT_EQ(stored.value(QStringLiteral("Color4")), QStringLiteral("255"));
    }
}

TEST_F(SlotsTest, ASaveReplacesTheStoreFileWhole)
{
    // Written beside and renamed over the old file, so a save cut short leaves the old store.
    const auto inode = [this] {
        struct stat info
        {
        };
        // 0 when the file cannot be stat'ed.
        return ::stat(QFile::encodeName(storeFile).constData(), &info) == 0 ? info.st_ino : 0;
    };
    clickSlot(0, Qt::RightButton);
    const auto first = inode();
    // The first store must have made the file.
    ASSERT_NE(first, 0u);
    clickSlot(1, Qt::RightButton);
    // A new inode shows the file was replaced by a rename rather than rewritten in place.
    EXPECT_NE(inode(), first);
    // Only the store file is left: no lock and no unrenamed new file.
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
    // The window is collapsed, so the redraw must happen even while the square is not in view.
    ASSERT_FALSE(form->isExpanded());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three options must be exclusive, or the chosen palette would be ambiguous.
        form->opPal[c.palette]->setChecked(true);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(form->opPal[i]->isChecked(), i == c.palette)
                << "palette options not exclusive";
        form->lbSlot[4]->setBackColor(kSlotColor);
        showPlain(kRed);
        // The picture's cache key changes only if the square is drawn again.
        const qint64 square = form->pcMain->picture().cacheKey();
        clickSlot(4, c.button, c.modifiers);
        // Only left clicks with the square (palette 0) chosen redraw it, Shift or not.
        EXPECT_EQ(form->pcMain->picture().cacheKey() != square, c.redraws);
    }
}

} // namespace
