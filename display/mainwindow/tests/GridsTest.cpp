// The two grid palettes: every cell in its colour, frames white exactly where the highlight
// colour is, cells tiling the area with shared border lines, and the undrawn corner of the name
// grid showing whatever lies beneath.

#include "FormFixture.h"
#include "GridGeometry.h"

#include "ColorTables.h"
#include "ColorValue.h"
#include "modColor.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRadioButton>
#include <QRegion>

#include <set>
#include <string>

using modColor::RGB;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kFormGrey = RGB(0xE0, 0xE0, 0xE0);

struct HighlightCase
{
    const char* name;
    std::int32_t highlight;
    std::set<int> whiteCells; // cell numbers, counted from 1
};

using GridsTest = FormTest;

TEST_F(GridsTest, PcPaletteFramesTheHighlightedCellsWhite)
{
    const HighlightCase cases[] = {
        { "no highlight", -1, {} },
        { "white: top left and the last eight", kWhite,
            { 1, 126, 140, 154, 168, 182, 196, 210, 224 } },
        { "#FF0000 once", RGB(255, 0, 0), { 12 * 14 + 1 + 1 } }, // column 12, row 1
        { "a colour not in the grid", RGB(0x12, 0x34, 0x56), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->ShowPcPalette(c.highlight);
        for (int col = 0; col < 16; ++col) {
            for (int row = 0; row < 14; ++row) {
                const int j = 14 * col + row + 1;
                SCOPED_TRACE("cell " + std::to_string(j));
                const CellLook look = lookOf(*form->pcMain, cellRect(kPcGrid, col, row));
                const std::int32_t frame = c.whiteCells.count(j) ? kWhite : kBlack;
                ASSERT_EQ(look.inside, modColor::aGridColors[static_cast<std::size_t>(j)]);
                ASSERT_EQ(look.leftFrame, frame);
                ASSERT_EQ(look.topFrame, frame);
            }
        }
    }
}

TEST_F(GridsTest, NameGridFramesEveryCellOfTheHighlightedValue)
{
    const HighlightCase cases[] = {
        { "no highlight", -1, {} },
        { "#00FFFF: aqua and cyan", RGB(0, 255, 255), { 3, 21 } },
        { "#FF00FF: fuchia and magenta", RGB(255, 0, 255), { 46, 80 } },
        { "yellowgreen, the last cell", RGB(154, 205, 50), { 140 } },
        { "a colour not in the list", RGB(0x12, 0x34, 0x56), {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->ShowWebPalette(c.highlight);
        for (int j = 1; j <= 140; ++j) {
            SCOPED_TRACE(std::string("cell ") + std::to_string(j) + " "
                + modColor::aNamedColors[static_cast<std::size_t>(j)].name);
            const CellLook look
                = lookOf(*form->pcMain, cellRect(kNameGrid, (j - 1) % 12, (j - 1) / 12));
            const std::int32_t frame = c.whiteCells.count(j) ? kWhite : kBlack;
            ASSERT_EQ(look.inside, modColor::aNamedColors[static_cast<std::size_t>(j)].value);
            ASSERT_EQ(look.leftFrame, frame);
            ASSERT_EQ(look.topFrame, frame);
        }
    }
}

// A redraw whose highlight frames no cell may be skipped, but never over a picture that has
// changed since the grid was drawn: a drawing, a clear, another grid.
TEST_F(GridsTest, RedrawWithoutNewHighlightStillReplacesWhatWasDrawnSince)
{
    struct Grid
    {
        const char* name;
        void (frmColorPicker::*show)(std::int32_t);
        GridShape shape;
    };
    const Grid grids[] = {
        { "pc grid", &frmColorPicker::ShowPcPalette, kPcGrid },
        { "name grid", &frmColorPicker::ShowWebPalette, kNameGrid },
    };
    const std::int32_t noCell = RGB(0x12, 0x34, 0x56); // in neither grid
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.name);
        const QRect cell = cellRect(grid.shape, 0, 0);
        (form.get()->*grid.show)(-1);
        const std::int32_t drawn = lookOf(*form->pcMain, cell).inside;

        form->pcMain->FilledBox(0, 0, 255, 255, RGB(1, 2, 3));
        (form.get()->*grid.show)(noCell);
        EXPECT_EQ(lookOf(*form->pcMain, cell).inside, drawn) << "after a drawing";

        form->pcMain->Cls();
        (form.get()->*grid.show)(-1);
        EXPECT_EQ(lookOf(*form->pcMain, cell).inside, drawn) << "after a clear";
        EXPECT_EQ(lookOf(*form->pcMain, cell).leftFrame, kBlack);
    }
    // The other grid drawn in between: the pc grid comes back whole.
    form->ShowPcPalette(-1);
    form->ShowWebPalette(-1);
    form->ShowPcPalette(noCell);
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 14; ++row) {
            const int j = 14 * col + row + 1;
            SCOPED_TRACE("cell " + std::to_string(j));
            const CellLook look = lookOf(*form->pcMain, cellRect(kPcGrid, col, row));
            ASSERT_EQ(look.inside, modColor::aGridColors[static_cast<std::size_t>(j)]);
            ASSERT_EQ(look.leftFrame, kBlack);
        }
    }
}

// Every pixel of the area is a frame or the colour of a cell: no gap lets the background or an
// earlier palette through. Shown over a gradient square, whose pixels are mostly no cell colour.
TEST_F(GridsTest, CellsTileTheAreaWithNoGap)
{
    form->ShowGradientPalette(RGB(40, 90, 170));
    ASSERT_TRUE(messages.empty());

    std::set<std::int32_t> allowed { kWhite, kBlack };
    for (std::size_t j = 1; j <= 224; ++j)
        allowed.insert(modColor::aGridColors[j]);
    form->ShowPcPalette(kWhite);
    int strays = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            strays += allowed.count(form->pcMain->Point(x, y)) ? 0 : 1;
    EXPECT_EQ(strays, 0);

    // The name grid the same, away from its four undrawn cells.
    allowed = { kWhite, kBlack };
    for (std::size_t j = 1; j <= 140; ++j)
        allowed.insert(modColor::aNamedColors[j].value);
    form->ShowWebPalette(-1);
    const QRect undrawn(cellRect(kNameGrid, 8, 11).topLeft() + QPoint(1, 1), QPoint(255, 255));
    strays = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (!undrawn.contains(x, y))
                strays += allowed.count(form->pcMain->Point(x, y)) ? 0 : 1;
    EXPECT_EQ(strays, 0);

    // Neighbours share one border line: one black pixel between two cells, not two.
    const QRect a = cellRect(kNameGrid, 3, 5);
    EXPECT_EQ(form->pcMain->Point(a.right(), a.center().y()), kBlack);
    EXPECT_NE(form->pcMain->Point(a.right() - 1, a.center().y()), kBlack);
    EXPECT_NE(form->pcMain->Point(a.right() + 1, a.center().y()), kBlack);
}

TEST_F(GridsTest, NameGridCornerShowsTheBackground)
{
    // Cells 141 to 144: inside the frames the last row's drawn cells leave around them.
    const QRect corner(cellRect(kNameGrid, 8, 11).topLeft() + QPoint(1, 1), QPoint(255, 255));
    const auto cornerPixels = [&](auto&& check) {
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x)
                check(x, y);
    };

    form->opPal[2]->setChecked(true); // before any square: the area's grey
    int notGrey = 0;
    cornerPixels([&](int x, int y) { notGrey += form->pcMain->Point(x, y) == kFormGrey ? 0 : 1; });
    EXPECT_EQ(notGrey, 0);
    EXPECT_EQ(form->pcMain->Point(corner.left() - 1, corner.center().y()), kBlack);

    // After a square: its bottom right corner, whose bottom row is a grey ramp for any colour.
    form->ShowGradientPalette(RGB(200, 30, 90));
    form->ShowWebPalette(-1);
    const QImage square = form->pcMain->picture();
    ASSERT_EQ(square.size(), QSize(256, 256));
    int differing = 0;
    cornerPixels([&](int x, int y) {
        differing += form->pcMain->Point(x, y) == modColor::FromQRgb(square.pixel(x, y)) ? 0 : 1;
    });
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(form->pcMain->Point(200, 255), RGB(55, 55, 55));
    EXPECT_EQ(form->pcMain->Point(255, 255), kBlack);
}

// Records what the box repaints, to see that a redraw drawn between two paints reaches the screen.
class PaintSpy : public QObject
{
public:
    explicit PaintSpy(QWidget* box)
        : box_(box)
    {
        box->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* box_;
};

TEST_F(GridsTest, RedrawnGridReachesTheScreen)
{
    form->btPalette_Click(); // the palette area on the window
    QCoreApplication::processEvents();
    PaintSpy spy(form->pcMain);
    form->ShowColors(RGB(0x33, 0x66, 0x99)); // a grid cell with no name: a marked redraw
    QCoreApplication::processEvents();
    EXPECT_EQ(
        spy.painted.intersected(form->pcMain->drawingArea()), QRegion(form->pcMain->drawingArea()));

    // Boxes drawn one by one between two paints: the last lies between the first two.
    spy.painted = QRegion();
    const QPoint origin = form->pcMain->drawingArea().topLeft();
    form->pcMain->FilledBox(10, 10, 12, 12, RGB(255, 0, 0));
    form->pcMain->FilledBox(200, 200, 202, 202, RGB(255, 0, 0));
    form->pcMain->FilledBox(100, 100, 102, 102, RGB(255, 0, 0));
    QCoreApplication::processEvents();
    for (const QPoint& corner : { QPoint(10, 10), QPoint(200, 200), QPoint(100, 100) })
        EXPECT_TRUE(spy.painted.contains(QRect(origin + corner, QSize(3, 3))));

    const QImage screen = form->pcMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage kept = form->pcMain->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen.copy(form->pcMain->drawingArea()), kept);
}

} // namespace
