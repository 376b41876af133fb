#pragma once
// Where the grid palettes' cells fall in the 256 x 256 palette area, and what a cell shows.

#include "ColorTables.h"
#include "PictureBox.h"

#include <QPoint>
#include <QRect>

#include <cmath>
#include <cstdint>

using modColor::GridShape;
using modColor::kNameGrid;
using modColor::kPcGrid;

// Corners as the window computes them (single-precision products), rounded to the pixel they
// land on; right() and bottom() are the shared border lines with the next cells.
inline QRect cellRect(GridShape grid, int c, int r)
{
    const float w = 256.0F / static_cast<float>(grid.columns);
    const float h = 256.0F / static_cast<float>(grid.rows);
    auto at = [](int i, float size) {
        return static_cast<int>(std::lround(static_cast<double>(static_cast<float>(i) * size)));
    };
    return QRect(QPoint(at(c, w), at(r, h)), QPoint(at(c + 1, w), at(r + 1, h)));
}

struct CellLook
{
    std::int32_t inside;
    std::int32_t leftFrame; // the left and top border lines are the cell's own: the cells drawn
    std::int32_t topFrame; // after it only overlap its right and bottom ones
};

inline CellLook lookOf(const toolkit::PictureBox& box, const QRect& cell)
{
    const QPoint mid = cell.center();
    return { box.Point(mid.x(), mid.y()), box.Point(cell.left(), mid.y()),
        box.Point(mid.x(), cell.top()) };
}
