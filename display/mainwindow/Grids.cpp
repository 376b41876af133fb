// The two grid palettes of the palette area: the 16 x 14 web-safe grid and the 12 x 12 grid of
// the named colours, each cell framed white where its colour is the highlighted one.

#include "frmColorPicker.h"

#include "ColorTables.h"
#include "modColor.h"

#include <QComboBox>

#include <algorithm>

namespace {

using modColor::kNamedColorCount;
using modColor::kNameGrid;
using modColor::kPcGrid;

constexpr std::int32_t kWhite = modColor::kMaxColor;
constexpr std::int32_t kBlack = 0;

// Corners are single-precision products of the cell index and the cell size, never running
// sums, so a cell's far edge is exactly its neighbour's near edge: the picture box rounds both
// to the same pixel and the later cell's frame is the one that shows on the shared line.
void drawCell(toolkit::PictureBox& box, int c, int r, float w, float h, std::int32_t colour,
    std::int32_t lHighlight)
{
    const auto x1 = static_cast<double>(static_cast<float>(c) * w);
    const auto y1 = static_cast<double>(static_cast<float>(r) * h);
    const auto x2 = static_cast<double>(static_cast<float>(c + 1) * w);
    const auto y2 = static_cast<double>(static_cast<float>(r + 1) * h);
    box.FilledBox(x1, y1, x2, y2, colour);
    box.Box(x1, y1, x2, y2, colour == lHighlight ? kWhite : kBlack);
}

} // namespace

bool frmColorPicker::gridUnchanged(
    GridRequest grid, const std::int32_t* colours, int count, std::int32_t lHighlight) const
{
    // Any drawing on pcMain since (or a clear, a new size or colour) detaches or replaces its
    // image, which changes the cache key.
    const DrawnGrid& drawn = drawnGrid_;
    if (drawn.grid != grid || drawn.imageKey != pcMain->image().cacheKey()
        || drawn.drawMode != pcMain->drawMode() || drawn.scaleMode != pcMain->scaleMode()
        || !std::equal(colours, colours + count, drawn.colours.begin(), drawn.colours.end()))
        return false;
    // A cell's frame is white only where its colour is the highlighted one.
    return std::none_of(colours, colours + count,
        [&](std::int32_t colour) { return (colour == lHighlight) != (colour == drawn.highlight); });
}

void frmColorPicker::keepDrawnGrid(
    GridRequest grid, const std::int32_t* colours, int count, std::int32_t lHighlight)
{
    drawnGrid_.grid = grid;
    drawnGrid_.highlight = lHighlight;
    drawnGrid_.colours.assign(colours, colours + count);
    drawnGrid_.imageKey = pcMain->image().cacheKey();
    drawnGrid_.drawMode = pcMain->drawMode();
    drawnGrid_.scaleMode = pcMain->scaleMode();
}

// A pointer move over the capture surface shows a new colour and asks for the grid again, mostly
// with a highlight no cell has: redrawing it then would put back the very same pixels.
void frmColorPicker::ShowPcPalette(std::int32_t lHighlight)
{
    const std::int32_t* const cells = modColor::aGridColors.data() + 1;
    if (gridUnchanged(GridRequest::Pc, cells, kPcGrid.cells(), lHighlight)) {
        pcMain->setCurrentX(0);
        pcMain->setCurrentY(0);
        return;
    }
    drawPcPalette(lHighlight);
    keepDrawnGrid(GridRequest::Pc, cells, kPcGrid.cells(), lHighlight);
}

void frmColorPicker::drawPcPalette(std::int32_t lHighlight)
{
    pcMain->Cls();
    const float w = static_cast<float>(pcMain->ScaleWidth()) / static_cast<float>(kPcGrid.columns);
    const float h = static_cast<float>(pcMain->ScaleHeight()) / static_cast<float>(kPcGrid.rows);
    int j = 0;
    for (int c = 0; c < kPcGrid.columns; ++c) {
        for (int r = 0; r < kPcGrid.rows; ++r) {
            ++j;
            drawCell(*pcMain, c, r, w, h, modColor::aGridColors[static_cast<std::size_t>(j)],
                lHighlight);
        }
    }
}

void frmColorPicker::ShowWebPalette(std::int32_t lHighlight)
{
    // Read afresh from the list, which holds the names and their values; entry 0 is no colour.
    std::array<std::int32_t, kNamedColorCount + 1> table {};
    const int entries = std::min(cbWeb->count() - 1, kNamedColorCount);
    for (int i = 1; i <= entries; ++i)
        table[static_cast<std::size_t>(i)] = cbWeb->itemData(i).toInt();
    if (gridUnchanged(GridRequest::Web, table.data() + 1, kNamedColorCount, lHighlight)) {
        pcMain->setCurrentX(0);
        pcMain->setCurrentY(0);
        return;
    }

    pcMain->Cls();
    const float w
        = static_cast<float>(pcMain->ScaleWidth()) / static_cast<float>(kNameGrid.columns);
    const float h = static_cast<float>(pcMain->ScaleHeight()) / static_cast<float>(kNameGrid.rows);
    int j = 0;
    for (int r = 0; r < kNameGrid.rows; ++r) {
        for (int c = 0; c < kNameGrid.columns; ++c) {
            ++j;
            // Cells past the last name stay undrawn and show the area's background.
            if (j > kNamedColorCount)
                break;
            drawCell(*pcMain, c, r, w, h, table[static_cast<std::size_t>(j)], lHighlight);
        }
    }
    keepDrawnGrid(GridRequest::Web, table.data() + 1, kNamedColorCount, lHighlight);
}
