/*
 * Exercises the toolkit services under a running Qt application. It covers the key-press filter
 * that hands each typed character's code to a handler, which may zero it to drop the key, along
 * with the got-focus and message-box hooks, the nesting busy pointer, mouse-button and shift
 * codes, twip conversion and colour-value translation. FilteredBox joins a line edit to a
 * recording handler, so each key test checks both what the handler saw and what reached the box.
 * The twips test expects the primary screen at 96 logical DPI.
 */
#include "Application.h"
#include "ColorValue.h"
#include "Twips.h"
#include "modColor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Failures print colours readably.
void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

namespace {

// A box whose key filter records every code and drops the ones listed.
struct FilteredBox
{
    // The handler lambda captures this, so a FilteredBox must stay where it was built; a copy or
    // move would leave the filter writing into the old object's vectors.
    std::unique_ptr<QLineEdit> box = std::make_unique<QLineEdit>();
    // Codes as the handler received them, in arrival order, recorded before any drop.
    std::vector<int> seen;
    // Codes the handler zeroes; a KeyAscii of 0 makes the filter discard the key, as the tests
    // below rely on.
    std::vector<int> dropped;

    FilteredBox()
    {
        toolkit::installKeyPressFilter(box.get(), [this](int& KeyAscii) {
            seen.push_back(KeyAscii);
            if (std::find(dropped.begin(), dropped.end(), KeyAscii) != dropped.end())
                KeyAscii = 0;
        });
        // Showing, activating and focusing the box lets QTest key clicks land on a live, focused
        // widget.
        box->show();
        box->activateWindow();
        box->setFocus();
    }

    // Sends only a press, with explicit text, for keys QTest would not give that text, such as
    // control characters or non-ASCII letters.
    void send(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box.get(), &press);
    }
};

} // namespace

TEST(KeyPressFilterTest, TypedCharactersPassUnlessTheHandlerDropsThem)
{
    FilteredBox typed;
    typed.dropped = { 'x' };
    QTest::keyClicks(typed.box.get(), QStringLiteral("1x2"));
    EXPECT_EQ(typed.box->text(), QStringLiteral("12"));
    EXPECT_EQ(typed.seen, (std::vector<int> { '1', 'x', '2' }));

    QTest::keyClick(typed.box.get(), Qt::Key_Backspace);
    EXPECT_EQ(typed.box->text(), QStringLiteral("1"));
    // Backspace reaches the handler as 8 and still deletes the "2".
    EXPECT_EQ(typed.seen.back(), 8);

    // Keys that type nothing never reach the handler.
    typed.seen.clear();
    QTest::keyClick(typed.box.get(), Qt::Key_Left);
    QTest::keyClick(typed.box.get(), Qt::Key_Delete);
    QTest::keyClick(typed.box.get(), Qt::Key_F5);
    EXPECT_TRUE(typed.seen.empty());
    // After Backspace the text is "1" with the cursor at its end; Left moves before it and Delete
    // removes it, so the text ends empty.
    EXPECT_EQ(typed.box->text(), QString());

    // A non-ASCII character reaches the handler as a negative code and is still inserted.
    typed.send(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    ASSERT_EQ(typed.seen.size(), 1u);
    EXPECT_LT(typed.seen.back(), 0);
    EXPECT_EQ(typed.box->text(), QStringLiteral("\u00e9"));
}

TEST(KeyPressFilterTest, EnterPassesOnAfterTheHandler)
{
    // Both the main Return key and the keypad Enter key reach the handler as 13.
    for (const int key : { int(Qt::Key_Return), int(Qt::Key_Enter) }) {
        SCOPED_TRACE(key);
        FilteredBox typed;
        typed.box->setText(QStringLiteral("7"));
        QSignalSpy returns(typed.box.get(), &QLineEdit::returnPressed);
        QTest::keyClick(typed.box.get(), Qt::Key(key));
        EXPECT_EQ(typed.seen, std::vector<int> { 13 });
        EXPECT_EQ(returns.count(), 1);

        // Dropping 13 also stops returnPressed, so the count stays at 1.
        typed.dropped = { 13 };
        QTest::keyClick(typed.box.get(), Qt::Key(key));
        EXPECT_EQ(returns.count(), 1);
    }
}

TEST(KeyPressFilterTest, ControlCharactersReachTheHandlerAndTheBox)
{
    // Ctrl+V carries the control character 22, as a keyboard sends it.
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    FilteredBox typed;
    // The handler sees 22, and the box still pastes "42" from the clipboard.
    typed.send(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(typed.seen, std::vector<int> { 22 });
    EXPECT_EQ(typed.box->text(), QStringLiteral("42"));

    FilteredBox refusing;
    refusing.dropped = { 22 };
    refusing.send(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    // Dropping 22 stops the paste, so nothing reaches the box.
    EXPECT_EQ(refusing.box->text(), QString());
}

TEST(ApplicationTest, GotFocusHandlerRunsOnFocusIn)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    int calls = 0;
    toolkit::installGotFocusHandler(second, [&calls] { ++calls; });
    window.show();
    window.activateWindow();
    // Focus-in events arrive only once the window is active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    EXPECT_EQ(calls, 0);
    second->setFocus();
    EXPECT_EQ(calls, 1);
    first->setFocus();
    second->setFocus();
    EXPECT_EQ(calls, 2);
}

TEST(ApplicationTest, MessageBoxesGoToTheHookWithTheApplicationTitle)
{
    std::vector<std::pair<QString, QString>> shown;
    toolkit::setMessageBoxHook(
        [&shown](const QString& title, const QString& text) { shown.emplace_back(title, text); });
    toolkit::MsgBoxInfo(nullptr, QStringLiteral("hello"));
    toolkit::MsgBoxWarning(nullptr, QStringLiteral("oops"), QStringLiteral("Own title"));
    // The hook is cleared before any ASSERT can return early and leave it holding a reference to
    // the local vector.
    toolkit::setMessageBoxHook({});
    ASSERT_EQ(shown.size(), 2u);
    // With no title given, the message goes out under the application title.
    EXPECT_EQ(shown[0], std::make_pair(QStringLiteral("Colvane"), QStringLiteral("hello")));
    EXPECT_EQ(shown[1], std::make_pair(QStringLiteral("Own title"), QStringLiteral("oops")));
}

TEST(ApplicationTest, BusyPointerNestsAndRestores)
{
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        toolkit::BusyPointer outer;
        {
            toolkit::BusyPointer inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Leaving the inner scope must keep the outer busy pointer in place; only the last release
        // removes the override.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ApplicationTest, ButtonAndShiftCodes)
{
    // Presses and releases take their code from the button that changed (left 1, right 2, middle
    // 4, others 0). Moves sum the held buttons, so left plus middle gives 5.
    const struct
    {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        int code;
    } buttons[] = {
        { QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1 },
        { QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, 2 },
        { QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, 4 },
        { QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, 0 },
        { QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 0 },
        { QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton, 5 },
    };
    for (const auto& row : buttons) {
        SCOPED_TRACE(row.code);
        const QMouseEvent event(
            row.type, QPointF(1, 1), QPointF(1, 1), row.button, row.held, Qt::NoModifier);
        EXPECT_EQ(toolkit::buttonCode(event), row.code);
    }
    // Shift, Ctrl and Alt count 1, 2 and 4, so Alt plus Shift gives 5; keypad and Meta add
    // nothing.
    EXPECT_EQ(toolkit::shiftCode(Qt::NoModifier), 0);
    EXPECT_EQ(toolkit::shiftCode(Qt::ShiftModifier), 1);
    EXPECT_EQ(toolkit::shiftCode(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(toolkit::shiftCode(Qt::AltModifier | Qt::ShiftModifier), 5);
    EXPECT_EQ(toolkit::shiftCode(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(toolkit::shiftCode(Qt::MetaModifier), 0);
}

TEST(TwipsTest, ConvertsAtTheScreensLogicalDpi)
{
    // At 96 DPI one pixel is 1440 / 96 = 15 twips.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    EXPECT_EQ(toolkit::TwipsPerPixelX(), 15);
    EXPECT_EQ(toolkit::TwipsPerPixelY(), 15);
    // Conversion rounds to the nearest pixel, symmetrically about zero: 7/15 ≈ 0.47 gives 0, 8/15
    // ≈ 0.53 gives 1, 4700/15 ≈ 313.3 gives 313, and -8 gives -1.
    const struct
    {
        int twips, pixels;
    } rows[] = { { 0, 0 }, { 7, 0 }, { 8, 1 }, { 22, 1 }, { 23, 2 }, { 3900, 260 }, { 4700, 313 },
        { 9200, 613 }, { -7, 0 }, { -8, -1 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.twips);
        EXPECT_EQ(toolkit::twipsToPixelsX(row.twips), row.pixels);
        EXPECT_EQ(toolkit::twipsToPixelsY(row.twips), row.pixels);
    }
    // Each coordinate converts on its own: 585, 45, 3900 and 645 twips become 39, 3, 260 and 43
    // pixels.
    EXPECT_EQ(toolkit::twipsRect(585, 45, 3900, 645), QRect(39, 3, 260, 43));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(toolkit::ScreenWidthTwips(), screen.width() * 15);
    EXPECT_EQ(toolkit::ScreenHeightTwips(), screen.height() * 15);
}

TEST(ColorValueTest, ToQColor)
{
    const QPalette palette = QGuiApplication::palette();
    // Values pack red in the low byte, so 0x123456 is red 0x56, green 0x34, blue 0x12. System
    // constants map to palette roles, and -1 and values above 0xFFFFFF yield no colour.
    const struct
    {
        std::int32_t value;
        std::optional<QColor> expected;
    } rows[] = {
        { 0, QColor(0, 0, 0) },
        { 0x0000FF, QColor(255, 0, 0) },
        { 0x00FF00, QColor(0, 255, 0) },
        { 0xFF0000, QColor(0, 0, 255) },
        { 0x123456, QColor(0x56, 0x34, 0x12) },
        { 0xFFFFFF, QColor(255, 255, 255) },
        { toolkit::kSysWindowBackground, palette.color(QPalette::Base) },
        { toolkit::kSysWindowText, palette.color(QPalette::Text) },
        { -1, std::nullopt },
        { 0x01000000, std::nullopt },
        { static_cast<std::int32_t>(0x8000000Fu), std::nullopt },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(toolkit::toQColor(row.value), row.expected);
        // For non-negative rows with a colour, FromQRgb must rebuild the packed value from the
        // colour's rgb, as in QColor(0x56, 0x34, 0x12) back to 0x123456.
        if (row.value >= 0 && row.expected) {
            EXPECT_EQ(modColor::FromQRgb(row.expected->rgb()), row.value);
        }
    }
}
