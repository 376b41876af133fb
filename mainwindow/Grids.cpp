// The two grid palettes of the palette area: the 16 x 14 web-safe grid and the 12 x 12 grid of
// the named colours, each cell framed white where its colour is the highlighted one.

#include "frmColorPicker.h"

#include "ColorTables.h"

#include <QComboBox>

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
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

void frmColorPicker::ShowPcPalette(std::int32_t lHighlight)
{
    pcMain->Cls();
    const float w = static_cast<float>(pcMain->ScaleWidth()) / 16.0F;
    const float h = static_cast<float>(pcMain->ScaleHeight()) / 14.0F;
    int j = 0;
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < 14; ++r) {
            ++j;
            if (j > 224)
                return;
            drawCell(*pcMain, c, r, w, h, modColor::aGridColors[static_cast<std::size_t>(j)],
                lHighlight);
        }
    }
}

void frmColorPicker::ShowWebPalette(std::int32_t lHighlight)
{
    // Read afresh from the list, which holds the names and their values; entry 0 is no colour.
    std::array<std::int32_t, 141> table {};
    const int entries = std::min(cbWeb->count() - 1, 140);
    for (int i = 1; i <= entries; ++i)
        table[static_cast<std::size_t>(i)] = cbWeb->itemData(i).toInt();

    pcMain->Cls();
    const float w = static_cast<float>(pcMain->ScaleWidth()) / 12.0F;
    const float h = static_cast<float>(pcMain->ScaleHeight()) / 12.0F;
    int j = 0;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            ++j;
            // Cells 141 to 144 stay undrawn and show the area's background.
            if (j > 140)
                break;
            drawCell(*pcMain, c, r, w, h, table[static_cast<std::size_t>(j)], lHighlight);
        }
    }
}
