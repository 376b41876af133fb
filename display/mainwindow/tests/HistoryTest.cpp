// The colour history in the window: what goes in (captures and copies), the menu that lists it
// (a click shows, Shift with a click draws the gradient, clear), and a history file that cannot
// be read.

#include "CaptureSession.h"
#include "ColorCodes.h"
#include "ColorValue.h"
#include "FakeSnapshot.h"
#include "FormFixture.h"
#include "HistoryStore.h"
#include "SlotStore.h"
#include "frmScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

using modColor::RGB;

constexpr std::int32_t kRed = RGB(255, 0, 0);
constexpr std::int32_t kGreen = RGB(0, 255, 0);
constexpr std::int32_t kBlue = RGB(0, 0, 255);

// The menu's own entries, as the window shows them in Chinese (the suites' language).
const QString kClear = QStringLiteral("清除历史");
const QString kNone = QStringLiteral("还没有捕获或复制过颜色");
const QString kUnreadable = QStringLiteral("无法读取颜色历史文件");

class HistoryTest : public FormTest
{
protected:
    void SetUp() override
    {
        clearStore();
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        clearStore();
    }
    static void clearStore()
    {
        QDir(QFileInfo(slotstore::filePath()).absolutePath()).removeRecursively();
    }
    static history::Colors stored() { return slotstore::loadHistory().colors; }
    void show(std::int32_t c)
    {
        form->lCurColor = c;
        form->ShowColors(c);
    }
    // The menu as the user opens it, by a click on the slots' caption.
    QMenu* openMenu()
    {
        QTest::mouseClick(form->Label1, Qt::LeftButton);
        QMenu* menu = form->historyMenu;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
    QStringList entries(QMenu* menu) const
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
        return texts;
    }
    void clickEntry(QMenu* menu, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(
                    menu, Qt::LeftButton, modifiers, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
};

TEST_F(HistoryTest, CapturesAndCopiesGoInNewestFirstAndStayAcrossRestarts)
{
    show(kRed);
    form->btCopy_Click(1);
    form->btCopy_Click(0); // the same colour as a decimal code: not again
    EXPECT_EQ(stored(), (history::Colors { kRed }));
    show(kGreen);
    form->lbCol_Click(2);
    form->txCol[1]->setText(QStringLiteral("#12")); // typed, not applied, copied: no colour
    form->btCopy_Click(1);
    EXPECT_EQ(stored(), (history::Colors { kGreen, kRed }));

    form->setSnapshotBackend(std::make_unique<testsupport::FakeSnapshot>());
    form->btPick->click();
    capture::CaptureSession* session = form->captureSession();
    ASSERT_TRUE(session && session->surfaces().size() == 1);
    capture::frmScreen* surface = session->surfaces()[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    const QPoint point(101, 57);
    QTest::mouseMove(surface->Picture1, point);
    QTest::mouseClick(surface->Picture1, Qt::LeftButton, {}, point);
    const std::int32_t picked = testsupport::FakeSnapshot::colorAt(point);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !stored().empty() && stored().front() == picked; }));
    EXPECT_EQ(stored(), (history::Colors { picked, kGreen, kRed }));

    form = std::make_unique<frmColorPicker>();
    form->Form_Load();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QMenu* menu = openMenu();
    EXPECT_EQ(entries(menu),
        (QStringList { QString::fromStdString(modColor::HexCode(picked)), "#00FF00", "#FF0000",
            "--", kClear }));
    menu->close();
    EXPECT_EQ(messages.size(), 1u) << "only the capture's instruction box";
}

TEST_F(HistoryTest, EveryWayOfCopyingRemembersTheColourCopied)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto notationEntry = [this](const QString& start) {
        form->fillNotationMenu();
        for (QAction* action : form->mnNotations->actions()) {
            if (action->text().contains(u'\t' + start))
                return action;
        }
        ADD_FAILURE() << "no notation entry " << start.toStdString();
        return static_cast<QAction*>(nullptr);
    };
    // The code boxes' own Copy: by its key and by its context menu, from the selection.
    const auto boxCopy = [this](int box, bool byMenu) {
        QLineEdit* edit = form->txCol[box];
        edit->setFocus();
        edit->selectAll();
        if (!byMenu) {
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
            return;
        }
        QContextMenuEvent event(QContextMenuEvent::Keyboard, edit->rect().center(),
            edit->mapToGlobal(edit->rect().center()));
        QCoreApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        // Undo, Redo, a separator, Cut, Copy...
        ASSERT_GE(menu->actions().size(), 5);
        QAction* copy = menu->actions().at(4);
        ASSERT_TRUE(copy->text().contains(QStringLiteral("Copy")));
        copy->trigger();
        menu->close();
    };
    struct Case
    {
        const char* name;
        std::int32_t shown;
        std::function<void()> copy;
        QString copied;
    };
    const Case cases[] = {
        { "notation menu", kRed, [&] { notationEntry(QStringLiteral("hsl("))->trigger(); },
            QStringLiteral("hsl(0 100% 50%)") },
        { "copy button", kGreen, [this] { form->btCopy_Click(1); }, QStringLiteral("#00FF00") },
        { "Ctrl+C in a box", kBlue, [&] { boxCopy(2, false); }, QStringLiteral("0,0,255") },
        { "Copy in a box's menu", RGB(1, 2, 3), [&] { boxCopy(1, true); },
            QStringLiteral("#010203") },
        { "notation menu, oklch", RGB(255, 128, 0),
            [&] { notationEntry(QStringLiteral("oklch("))->trigger(); },
            QStringLiteral("oklch(0.7319 0.1858 52.98)") },
    };
    history::Colors expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.shown);
        c.copy();
        EXPECT_EQ(clipboard->text(), c.copied);
        expected.insert(expected.begin(), c.shown);
        EXPECT_EQ(stored(), expected);
    }

    // Part of a code is copied but is no colour; the same colour again is not remembered twice.
    form->txCol[1]->setSelection(1, 2);
    QTest::keyClick(form->txCol[1], Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("FF"));
    form->btCopy_Click(0);
    EXPECT_EQ(stored(), expected);
    // Cut copies and takes the selection out, as the box's own Cut did.
    form->txCol[1]->selectAll();
    QTest::keyClick(form->txCol[1], Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("#FF8000"));
    EXPECT_EQ(form->txCol[1]->text(), QString());
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HistoryTest, TheMenuShowsDrawsAndClears)
{
    // Added by another run while this window is open: the menu reads the file when it opens.
    ASSERT_TRUE(slotstore::addToHistory(kBlue));
    ASSERT_TRUE(slotstore::addToHistory(kRed));

    QMenu* menu = openMenu();
    EXPECT_EQ(entries(menu), (QStringList { "#FF0000", "#0000FF", "--", kClear }));
    clickEntry(menu, "#0000FF");
    EXPECT_EQ(form->lCurColor, kBlue);
    EXPECT_EQ(form->txCol[1]->text(), "#0000FF");

    // Shift: the gradient from the selected colour to the entry's, as a slot draws it.
    menu = openMenu();
    clickEntry(menu, "#FF0000", Qt::ShiftModifier);
    EXPECT_EQ(form->lbColor->Point(0, 10), kBlue);
    EXPECT_EQ(form->lbColor->Point(255, 10), kRed);
    EXPECT_EQ(form->lbColor->Point(0, 26), form->lbColor->Point(0, 0) ^ 0xFFFFFF) << "no scale";
    EXPECT_EQ(form->txCol[1]->text(), "#FF0000");

    menu = openMenu();
    clickEntry(menu, kClear);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(QFileInfo::exists(slotstore::historyPath()));
    menu = openMenu();
    EXPECT_EQ(entries(menu), (QStringList { kNone, "--", kClear }));
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();
    menu->close();

    // Ctrl+H opens it too.
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->historyMenu->isVisible(); }));
    form->historyMenu->close();
    EXPECT_TRUE(messages.empty());
}

TEST_F(HistoryTest, AHistoryFileThatCannotBeReadIsToldOnceAndNeverWritten)
{
    QDir().mkpath(QFileInfo(slotstore::historyPath()).absolutePath());
    const QByteArray junk("\x89PNG\r\n\x1A\n\0\0\0#FF0000\n", 19);
    QFile file(slotstore::historyPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();

    // The menu says so without a box; the first copy that cannot go in brings the one box.
    QMenu* menu = openMenu();
    EXPECT_EQ(entries(menu), (QStringList { kUnreadable, "--", kClear }));
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->text().toStdString();
    menu->close();
    EXPECT_TRUE(messages.empty());
    show(kRed);
    form->btCopy_Click(1);
    show(kGreen);
    form->btCopy_Click(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("不是文本文件")))
        << messages[0].text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
}

} // namespace
