// The palette panel: the three palette options, press and drag over the palette area, Shift for
// a gradient, and the hue strip's release.

#include "FormFixture.h"
#include "GridGeometry.h"

#include "ColorCodes.h"
#include "ColorTables.h"
#include "Resources.h"

#include <QLineEdit>
#include <QRadioButton>

#include <string>

using modColor::RGB;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;

class PanelTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form->btPalette_Click();
        ASSERT_TRUE(form->isExpanded());
    }

    // A point in the box's widget coordinates for a pixel of its drawing area.
    static QPoint at(const toolkit::PictureBox* box, QPoint pixel)
    {
        return box->drawingArea().topLeft() + pixel;
    }

    // The colour bar holds a gradient from `from` to `to` rather than one flat colour.
    void expectGradientInBar(std::int32_t from, std::int32_t to)
    {
        EXPECT_EQ(form->lbColor->Point(0, 5), from);
        EXPECT_EQ(form->lbColor->Point(255, 5), to);
    }
    void expectFlatBar(std::int32_t colour)
    {
        EXPECT_EQ(form->lbColor->Point(0, 5), colour);
        EXPECT_EQ(form->lbColor->Point(255, 5), colour);
    }
};

TEST_F(PanelTest, OptionsDrawTheirPaletteWithNoCellMarked)
{
    form->ShowColors(RGB(255, 0, 0)); // red is in both grids
    const QRect redInPcGrid = cellRect(kPcGrid, 12, 1);
    const int redInNames = modColor::FindNamedColor(RGB(255, 0, 0));
    const QRect redInNameGrid = cellRect(kNameGrid, (redInNames - 1) % 12, (redInNames - 1) / 12);

    form->opPal[2]->setChecked(true);
    CellLook look = lookOf(*form->pcMain, redInNameGrid);
    EXPECT_EQ(look.inside, RGB(255, 0, 0));
    EXPECT_EQ(look.leftFrame, kBlack);

    form->opPal[0]->setChecked(true); // the square for the selected colour
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(255, 0, 0));
    EXPECT_EQ(form->pcMain->Point(128, 127), RGB(191, 127, 127));
    EXPECT_EQ(form->pcMain->Point(0, 255), kWhite);

    form->opPal[1]->setChecked(true);
    look = lookOf(*form->pcMain, redInPcGrid);
    EXPECT_EQ(look.inside, RGB(255, 0, 0));
    EXPECT_EQ(look.leftFrame, kBlack);
    EXPECT_EQ(lookOf(*form->pcMain, cellRect(kPcGrid, 0, 0)).leftFrame, kBlack); // white cell
    EXPECT_TRUE(messages.empty());
}

TEST_F(PanelTest, DragShowsTheColoursUnderThePointerUntilRelease)
{
    ASSERT_TRUE(form->opPal[1]->isChecked());
    // Three cells of the grid palette whose colours have no name, so ShowColors marks them.
    const QRect first = cellRect(kPcGrid, 1, 0); // #FFFFCC
    const QRect second = cellRect(kPcGrid, 2, 0); // #FFFF99
    const QRect third = cellRect(kPcGrid, 7, 0); // #FFCC66

    EXPECT_FALSE(form->bDragging);
    QTest::mousePress(form->pcMain, Qt::LeftButton, {}, at(form->pcMain, first.center()));
    EXPECT_TRUE(form->bDragging);
    EXPECT_EQ(form->lCurColor, RGB(0xFF, 0xFF, 0xCC));
    EXPECT_EQ(lookOf(*form->pcMain, first).leftFrame, kWhite);

    QTest::mouseMove(form->pcMain, at(form->pcMain, second.center()));
    EXPECT_EQ(form->lCurColor, RGB(0xFF, 0xFF, 0x99));
    EXPECT_EQ(lookOf(*form->pcMain, second).leftFrame, kWhite);
    EXPECT_EQ(lookOf(*form->pcMain, first).leftFrame, kBlack);

    // Leaving the area reads no colour: the last one inside stays.
    QTest::mouseMove(form->pcMain, at(form->pcMain, QPoint(300, 10)));
    EXPECT_EQ(form->lCurColor, RGB(0xFF, 0xFF, 0x99));

    QTest::mouseRelease(form->pcMain, Qt::LeftButton, {}, at(form->pcMain, second.center()));
    EXPECT_FALSE(form->bDragging);
    form->pcMain_MouseMove(0, 0, third.center().x(), third.center().y());
    EXPECT_EQ(form->lCurColor, RGB(0xFF, 0xFF, 0x99));

    // Modifiers play no part in a drag.
    form->pcMain_MouseDown(1, 3, second.center().x(), second.center().y());
    form->pcMain_MouseMove(1, 1, third.center().x(), third.center().y());
    EXPECT_EQ(form->lCurColor, RGB(0xFF, 0xCC, 0x66));
    form->pcMain_MouseUp(1, 1, 0, 0);
    EXPECT_FALSE(form->bDragging);
}

TEST_F(PanelTest, ShiftAlonePressMakesAGradientFromTheSelectedColour)
{
    const QRect cell = cellRect(kPcGrid, 7, 0); // #FFCC66
    const std::int32_t cellColour = RGB(0xFF, 0xCC, 0x66);
    struct Press
    {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool gradient;
    };
    const Press presses[] = {
        { "Shift", Qt::ShiftModifier, true },
        { "Ctrl+Shift", Qt::ShiftModifier | Qt::ControlModifier, false },
        { "Alt+Shift", Qt::ShiftModifier | Qt::AltModifier, false },
        { "Ctrl", Qt::ControlModifier, false },
        { "none", {}, false },
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        form->ShowColors(RGB(0, 0, 255));
        ASSERT_EQ(form->lCurColor, RGB(0, 0, 255));
        QTest::mousePress(
            form->pcMain, Qt::LeftButton, p.modifiers, at(form->pcMain, cell.center()));
        QTest::mouseRelease(
            form->pcMain, Qt::LeftButton, p.modifiers, at(form->pcMain, cell.center()));
        if (p.gradient)
            expectGradientInBar(RGB(0, 0, 255), cellColour);
        else
            expectFlatBar(cellColour);
        EXPECT_EQ(form->lCurColor, cellColour);
    }
}

struct StripRelease
{
    const char* name;
    int y; // pixels from the top of the strip
    Qt::KeyboardModifiers modifiers;
    std::int32_t colour; // what the strip holds there
    bool gradient;
};

TEST_F(PanelTest, HueStripActsOnRelease)
{
    const StripRelease releases[] = {
        { "top row", 0, {}, RGB(255, 0, 0), false },
        { "row 85", 85, {}, RGB(0, 0, 255), false },
        { "row 170", 170, {}, RGB(0, 255, 0), false },
        { "bottom row", 255, {}, RGB(255, 0, 0), false },
        { "the departing row", 255 - 213, {}, RGB(255, 0, 253), false },
        { "Shift", 85, Qt::ShiftModifier, RGB(0, 0, 255), true },
        { "Ctrl", 85, Qt::ControlModifier, RGB(0, 0, 255), true },
        { "Alt", 170, Qt::AltModifier, RGB(0, 255, 0), true },
    };
    for (const auto& r : releases) {
        SCOPED_TRACE(r.name);
        form->ShowColors(kWhite);
        const std::int32_t before = form->lCurColor;
        QTest::mouseRelease(
            form->pcVertical, Qt::LeftButton, r.modifiers, at(form->pcVertical, QPoint(9, r.y)));
        if (r.gradient)
            expectGradientInBar(before, r.colour);
        else
            expectFlatBar(r.colour);
        EXPECT_EQ(form->lCurColor, r.colour);
        EXPECT_EQ(form->txCol[1]->text(), QString::fromStdString(modColor::HexCode(r.colour)));
    }
    // Released off the strip: no colour, nothing changes.
    form->pcVertical_MouseUp(1, 0, 9, 300);
    form->pcVertical_MouseUp(1, 0, -3, 20);
    EXPECT_EQ(form->lCurColor, RGB(0, 255, 0));
}

TEST_F(PanelTest, HueStripRedrawsTheSquareForItsColour)
{
    form->opPal[0]->setChecked(true);
    form->ShowColors(RGB(255, 0, 0));
    // Even when the release makes a gradient in the bar, the square takes the strip's colour.
    form->pcVertical_MouseUp(1, 1, 9, 85);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(0, 0, 255));

    // At the web depth the strip's colour is shown reduced, the square reduced too.
    form->opModify[2]->setChecked(true);
    const std::int32_t stripColour = resources::HueStripColor(255 - 100);
    form->pcVertical_MouseUp(1, 0, 9, 100);
    EXPECT_EQ(form->lCurColor, modColor::ReduceColor(stripColour, 51));
    EXPECT_EQ(form->pcMain->Point(255, 0), modColor::ReduceColor(stripColour, 51));
    EXPECT_TRUE(messages.empty());

    // With a grid on show the strip leaves the palette area's picture alone.
    form->opPal[1]->setChecked(true);
    const qint64 picture = form->pcMain->picture().cacheKey();
    form->pcVertical_MouseUp(1, 0, 9, 0);
    EXPECT_EQ(form->pcMain->picture().cacheKey(), picture);
}

} // namespace
