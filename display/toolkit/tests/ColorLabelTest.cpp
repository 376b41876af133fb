/*
 * Checks ColorLabel through its palette, its rendered pixels and its signals. Explicit colours go
 * into the palette's Window and WindowText roles, and values that are no colour are refused with
 * the old state kept. System colours track the application palette, the single border is always
 * drawn black, and MouseDown and Click follow press and release. Colour values are 0xBBGGRR, so
 * 0xFF0000 shows as blue.
 */
#include "ColorLabel.h"

#include "ColorValue.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using toolkit::ColorLabel;

// Failures print colours readably.
void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

namespace {

std::unique_ptr<ColorLabel> makeLabel()
{
    // 20 by 19, so (19, 18) in a grab is the bottom-right pixel.
    auto label = std::make_unique<ColorLabel>(QStringLiteral("1"));
    label->resize(20, 19);
    return label;
}

QColor shownBack(ColorLabel& label)
{
    // Pixel (4, 4) lies inside any frame and is taken as the shown background.
    return label.grab().toImage().pixelColor(4, 4);
}

} // namespace

TEST(ColorLabelTest, ColoursAndRefusedValues)
{
    const auto label = makeLabel();
    ASSERT_TRUE(label->setBackColor(0xE0E0E0));
    ASSERT_TRUE(label->setForeColor(0x008000));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_EQ(shownBack(*label), QColor(0xE0, 0xE0, 0xE0));

    // Each refused value fails for both setters and leaves the values and the palette as they
    // were.
    for (const std::int32_t value : { -1, 0x01000000, static_cast<std::int32_t>(0x8000000Fu) }) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(label->setBackColor(value));
        EXPECT_FALSE(label->setForeColor(value));
        EXPECT_EQ(label->backColor(), 0xE0E0E0);
        EXPECT_EQ(label->foreColor(), 0x008000);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    }
}

TEST(ColorLabelTest, SystemColoursFollowTheApplicationPalette)
{
    const QPalette original = QGuiApplication::palette();
    const auto label = makeLabel();
    label->setBackColor(toolkit::kSysWindowBackground);
    label->setForeColor(toolkit::kSysWindowText);
    // The window-background and window-text values map to the palette's Base and Text roles, not
    // to Window and WindowText.
    EXPECT_EQ(label->palette().color(QPalette::Window), original.color(QPalette::Base));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), original.color(QPalette::Text));

    QPalette changed = original;
    changed.setColor(QPalette::Base, QColor(10, 20, 30));
    changed.setColor(QPalette::Text, QColor(200, 100, 50));
    // Qt delivers the change to the widgets through the window system's event queue.
    const auto windowBecomes = [&label](const QColor& colour) {
        return QTest::qWaitFor(
            [&] { return label->palette().color(QPalette::Window) == colour; }, 2000);
    };
    QApplication::setPalette(changed);
    EXPECT_TRUE(windowBecomes(QColor(10, 20, 30)));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 100, 50));
    EXPECT_EQ(shownBack(*label), QColor(10, 20, 30));
    // The original palette is restored, and awaited, so later tests are unaffected.
    QApplication::setPalette(original);
    EXPECT_TRUE(windowBecomes(original.color(QPalette::Base)));
}

TEST(ColorLabelTest, FixedSingleBorderIsBlackWhateverTheForeColour)
{
    const auto label = makeLabel();
    label->setBackColor(0xFF0000);
    label->setForeColor(0xFFFFFF);
    label->setFixedSingleBorder(true);
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_EQ(label->lineWidth(), 1);
    const QImage shot = label->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(19, 18), QColor(Qt::black));
    // Inside the border, the back colour 0xFF0000 shows as blue.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(0, 0, 255));
    label->setFixedSingleBorder(false);
    EXPECT_EQ(label->grab().toImage().pixelColor(0, 0), QColor(0, 0, 255));
}

TEST(ColorLabelTest, MouseDownOnPressAndClickOnLeftReleaseInside)
{
    const auto label = makeLabel();
    label->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(label.get()));
    QSignalSpy down(label.get(), &ColorLabel::MouseDown);
    QSignalSpy click(label.get(), &ColorLabel::Click);

    QTest::mousePress(label.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(3, 5));
    ASSERT_EQ(down.count(), 1);
    // The arguments are button, shift, x and y: the right button is 2 and Shift is 1.
    EXPECT_EQ(down.at(0), (QList<QVariant> { 2, 1, 3.0, 5.0 }));
    QTest::mouseRelease(label.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(3, 5));
    // A right-button release does not click.
    EXPECT_EQ(click.count(), 0);

    QTest::mouseClick(label.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(7, 2));
    // Control is shift code 2.
    EXPECT_EQ(down.at(1), (QList<QVariant> { 1, 2, 7.0, 2.0 }));
    EXPECT_EQ(click.count(), 1);

    QTest::mousePress(label.get(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 2));
    QTest::mouseRelease(label.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 2));
    // Click needs the release to be inside the label.
    EXPECT_EQ(click.count(), 1); // released outside

    QTest::mouseRelease(label.get(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 2));
    // With no press before it, a release does not click.
    EXPECT_EQ(click.count(), 1); // a release without a press
}
