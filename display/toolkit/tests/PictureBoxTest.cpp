/*
 * Tests PictureBox drawing and reading: the border and drawing area, the layers of back colour,
 * picture and drawings, and the draw modes. It also checks how shapes round, include their ends
 * and clip at any coordinate, along with Point reads, the twip scale, pictures with a device pixel
 * ratio, resizing, printed numbers and the pointer signals. Most checks read pixels back with
 * Point and compare the area written as text by art, so a failure prints a grid of '#' and '.'.
 * Colour values are 0xBBGGRR, as kRed and kBlue show.
 */
#include "PictureBox.h"

#include "ColorValue.h"
#include "Twips.h"
#include "modColor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using toolkit::BorderStyle;
using toolkit::DrawMode;
using toolkit::PictureBox;
using toolkit::ScaleMode;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0xFF0000;
// NaN and infinity probe the clipping of every coordinate.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::unique_ptr<PictureBox> makeBox(
    QSize area = QSize(10, 8), BorderStyle border = BorderStyle::Sunken)
{
    // The widget gets twice the border width extra, so the drawing area is exactly `area`, 10 by 8
    // pixels by default.
    auto box = std::make_unique<PictureBox>(nullptr, border);
    const int b = box->borderWidth();
    box->resize(area + QSize(2 * b, 2 * b));
    box->setBackColor(kWhite);
    return box;
}

QImage solidImage(QSize size, std::int32_t value)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(*toolkit::toQColor(value));
    return image;
}

// The area as text, one line per row: '#' where the pixel differs from `background`.
std::string art(const PictureBox& box, std::int32_t background = kWhite)
{
    std::string text;
    // Walks ScaleWidth by ScaleHeight, which are pixels as long as the scale mode is left alone,
    // as in every caller.
    for (int y = 0; y < box.ScaleHeight(); ++y) {
        for (int x = 0; x < box.ScaleWidth(); ++x)
            text += box.Point(x, y) == background ? '.' : '#';
        text += '\n';
    }
    return text;
}

// The expected text: '#' where any rectangle contains the pixel, so shapes are written as unions
// of rectangles.
std::string art(QSize area, const std::vector<QRect>& drawn)
{
    std::string text;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            bool on = false;
            for (const QRect& r : drawn)
                on = on || r.contains(x, y);
            text += on ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

QRect pixels(int x1, int y1, int x2, int y2)
{
    // Both corners are inclusive: pixels(2, 1, 5, 3) covers x 2..5 and y 1..3, 4 by 3 pixels.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

} // namespace

TEST(PictureBoxTest, BorderWidthAndDrawingArea)
{
    const struct
    {
        BorderStyle border;
        int width;
    } rows[]
        = { { BorderStyle::None, 0 }, { BorderStyle::FixedSingle, 1 }, { BorderStyle::Sunken, 2 } };
    // None has no border, FixedSingle one pixel and Sunken two; the area is inset by that much on
    // each side, and the kept image matches it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        PictureBox box(nullptr, row.border);
        box.resize(260, 43);
        EXPECT_EQ(box.borderWidth(), row.width);
        EXPECT_EQ(box.drawingArea(),
            QRect(row.width, row.width, 260 - 2 * row.width, 43 - 2 * row.width));
        EXPECT_EQ(box.image().size(), box.drawingArea().size());
    }
    PictureBox tiny(nullptr, BorderStyle::Sunken);
    // 3 pixels minus two borders of 2 leave no area, so Point gives -1 and drawing does nothing.
    tiny.resize(3, 3);
    EXPECT_TRUE(tiny.drawingArea().isEmpty());
    EXPECT_EQ(tiny.Point(0, 0), -1);
    tiny.FilledBox(0, 0, 5, 5); // nothing to draw on, no crash
}

TEST(PictureBoxTest, PaintsBorderAroundTheKeptImage)
{
    const auto sunken = makeBox(QSize(6, 5));
    sunken->setBackColor(kBlue);
    // One pixel at the area origin, which is widget pixel (2, 2).
    sunken->FilledBox(0, 0, 0, 0, kRed);
    const QImage shot = sunken->grab().toImage();
    const QPoint last(shot.width() - 1, shot.height() - 1);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(128, 128, 128)); // outer shadow
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::black)); // inner dark shadow
    EXPECT_EQ(shot.pixelColor(last), QColor(Qt::white)); // outer highlight
    EXPECT_EQ(shot.pixelColor(last - QPoint(1, 1)), QColor(212, 208, 200)); // inner light
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::red)); // area origin, drawn
    EXPECT_EQ(shot.pixelColor(last - QPoint(2, 2)), QColor(Qt::blue));

    const auto single = makeBox(QSize(6, 5), BorderStyle::FixedSingle);
    const QImage flat = single->grab().toImage();
    // The single border is one black pixel on every side, with the white back colour right inside
    // it.
    EXPECT_EQ(flat.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(flat.pixelColor(flat.width() - 1, flat.height() - 1), QColor(Qt::black));
    EXPECT_EQ(flat.pixelColor(1, 1), QColor(Qt::white));
}

TEST(PictureBoxTest, LayersBackColourPictureAndDrawings)
{
    const auto box = makeBox();
    ASSERT_TRUE(box->setBackColor(kBlue));
    // An empty list gives an all-'.' grid: the whole area is the back colour.
    EXPECT_EQ(art(*box, kBlue), art(QSize(10, 8), {}));

    box->setPicture(solidImage(QSize(4, 3), kRed)); // lies at the top-left, unscaled
    EXPECT_EQ(box->Point(3, 2), kRed);
    EXPECT_EQ(box->Point(4, 2), kBlue);
    EXPECT_EQ(box->Point(3, 3), kBlue);

    box->FilledBox(2, 1, 6, 5, kGreen); // drawings lie over the picture
    EXPECT_EQ(box->Point(2, 1), kGreen);
    box->Cls();
    // Cls removes the drawings and shows the picture again.
    EXPECT_EQ(box->Point(2, 1), kRed);
    EXPECT_EQ(box->Point(6, 5), kBlue);

    box->FilledBox(0, 0, 9, 7, kGreen);
    ASSERT_TRUE(box->setBackColor(kBlack)); // the drawings go, the picture stays
    EXPECT_EQ(box->Point(0, 0), kRed);
    EXPECT_EQ(box->Point(9, 7), kBlack);

    box->FilledBox(0, 0, 9, 7, kGreen);
    box->setPicture(QImage()); // removing the picture removes the drawings too
    EXPECT_EQ(art(*box, kBlack), art(QSize(10, 8), {}));

    box->FilledBox(0, 0, 9, 7, kGreen);
    box->Cls(); // without a picture, the back colour alone
    EXPECT_EQ(art(*box, kBlack), art(QSize(10, 8), {}));
}

TEST(PictureBoxTest, RefusesValuesThatAreNoColour)
{
    const auto box = makeBox();
    box->setBackColor(kBlue);
    box->FilledBox(0, 0, 0, 0, kRed);
    // The refused values include the system window colour, which ColorLabel accepts as a back
    // colour.
    for (const std::int32_t value : { -1, 0x01000000, std::numeric_limits<std::int32_t>::min(),
             toolkit::kSysWindowBackground }) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(box->setBackColor(value));
        EXPECT_EQ(box->backColor(), kBlue);
        EXPECT_EQ(box->Point(0, 0), kRed); // nothing was cleared either
    }
}

TEST(PictureBoxTest, DrawModes)
{
    const auto box = makeBox();
    box->setPicture(solidImage(QSize(10, 4), 0x123456));
    box->setDrawMode(DrawMode::Invert);
    box->Line(0, 2, 9, 2, kGreen); // the colour plays no part
    // Invert flips every bit of the shown colour, 0xFFFFFF ^ 0x123456 = 0xEDCBA9; the second line
    // flips it back.
    EXPECT_EQ(box->Point(5, 2), 0xEDCBA9);
    box->Line(9, 2, 0, 2);
    EXPECT_EQ(box->Point(5, 2), 0x123456);

    // Each outline pixel is flipped once, corners included.
    box->Cls();
    box->Box(1, 4, 8, 7);
    EXPECT_EQ(box->Point(1, 4), kBlack); // white inverted
    EXPECT_EQ(box->Point(8, 7), kBlack);
    EXPECT_EQ(box->Point(4, 5), kWhite);
    EXPECT_EQ(box->Point(1, 6), kBlack);
    box->Box(8, 7, 1, 4);
    // Once the second outline restores the white lower half, only the picture's four rows still
    // differ from white.
    EXPECT_EQ(art(*box), art(QSize(10, 8), { pixels(0, 0, 9, 3) }));

    // Copy pen: the given colour, -1 the fore colour, any other negative value nothing.
    box->setDrawMode(DrawMode::CopyPen);
    box->setForeColor(kBlue);
    box->FilledBox(0, 0, 0, 0, kGreen);
    // Without a colour argument the fore colour, kBlue, is used.
    box->FilledBox(1, 0, 1, 0);
    // -2 draws nothing, leaving the picture's 0x123456.
    box->FilledBox(2, 0, 2, 0, -2);
    box->setForeColor(toolkit::kSysWindowText);
    // A system fore colour draws in the application palette's Text colour.
    box->FilledBox(3, 0, 3, 0);
    EXPECT_EQ(box->Point(0, 0), kGreen);
    EXPECT_EQ(box->Point(1, 0), kBlue);
    EXPECT_EQ(box->Point(2, 0), 0x123456);
    EXPECT_EQ(box->Point(3, 0),
        modColor::FromQRgb(QGuiApplication::palette().color(QPalette::Text).rgb()));
}

TEST(PictureBoxTest, ShapesCoverBothEndsAndClipToTheArea)
{
    // Each row draws on a fresh 10 by 8 white box and lists the rectangles it should cover.
    struct Row
    {
        const char* name;
        void (*draw)(PictureBox&);
        std::vector<QRect> expected;
    };
    // Fractions round half up, so 1.5 goes to 2, 0.49 to 0, 3.49 to 3 and 2.5 to 3, covering x
    // 2..3 and y 0..3. Outlines and lines include both ends, and anything past the area, even at
    // 1e300 or infinity, is clipped. Box(-1, -1, 10, 8) lies wholly outside the x 0..9, y 0..7
    // area, and a NaN coordinate draws nothing.
    const std::vector<Row> rows = {
        { "filled box", [](PictureBox& b) { b.FilledBox(2, 1, 5, 3); }, { pixels(2, 1, 5, 3) } },
        { "filled box, corners swapped", [](PictureBox& b) { b.FilledBox(5, 3, 2, 1); },
            { pixels(2, 1, 5, 3) } },
        { "fractions round to nearest", [](PictureBox& b) { b.FilledBox(1.5, 0.49, 3.49, 2.5); },
            { pixels(2, 0, 3, 3) } },
        { "box outline", [](PictureBox& b) { b.Box(1, 1, 6, 5); },
            { pixels(1, 1, 6, 1), pixels(1, 5, 6, 5), pixels(1, 1, 1, 5), pixels(6, 1, 6, 5) } },
        { "box of one pixel", [](PictureBox& b) { b.Box(3, 2, 3, 2); }, { pixels(3, 2, 3, 2) } },
        { "horizontal line", [](PictureBox& b) { b.Line(1, 2, 7, 2); }, { pixels(1, 2, 7, 2) } },
        { "vertical line upwards", [](PictureBox& b) { b.Line(4, 6, 4, 0); },
            { pixels(4, 0, 4, 6) } },
        { "diagonal line", [](PictureBox& b) { b.Line(3, 3, 0, 0); },
            { pixels(0, 0, 0, 0), pixels(1, 1, 1, 1), pixels(2, 2, 2, 2), pixels(3, 3, 3, 3) } },
        { "diagonal clipped", [](PictureBox& b) { b.Line(-3, -3, 12, 12); },
            { pixels(0, 0, 0, 0), pixels(1, 1, 1, 1), pixels(2, 2, 2, 2), pixels(3, 3, 3, 3),
                pixels(4, 4, 4, 4), pixels(5, 5, 5, 5), pixels(6, 6, 6, 6), pixels(7, 7, 7, 7) } },
        { "filled box partly outside", [](PictureBox& b) { b.FilledBox(-5, -5, 2, 1); },
            { pixels(0, 0, 2, 1) } },
        { "huge line", [](PictureBox& b) { b.Line(-1e300, 4, 1e300, 4); }, { pixels(0, 4, 9, 4) } },
        { "infinite filled box", [](PictureBox& b) { b.FilledBox(-kInf, -kInf, kInf, kInf); },
            { pixels(0, 0, 9, 7) } },
        { "outline around the area", [](PictureBox& b) { b.Box(-1, -1, 10, 8); }, {} },
        { "outline far outside", [](PictureBox& b) { b.Box(1e300, -1e300, 2e300, 5); }, {} },
        { "line beside the area", [](PictureBox& b) { b.Line(-2, 0, -2, 7); }, {} },
        { "NaN",
            [](PictureBox& b) {
                b.FilledBox(kNaN, 0, 3, 3);
                b.Box(0, 0, 3, kNaN);
                b.Line(0, 0, kNaN, 5);
            },
            {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto box = makeBox();
        row.draw(*box);
        EXPECT_EQ(art(*box), art(QSize(10, 8), row.expected));
    }
}

// Cells computed as c * w .. (c + 1) * w in single precision, filled then outlined in black: the
// grid must show one-pixel lines shared by neighbours and no gap, whatever the fraction.
TEST(PictureBoxTest, AdjacentFractionalCellsShareTheirBorderLine)
{
    const struct
    {
        int columns, rows;
    } grids[] = { { 16, 14 }, { 12, 12 } };
    for (const auto& grid : grids) {
        SCOPED_TRACE(testing::Message() << grid.columns << " x " << grid.rows);
        const auto box = makeBox(QSize(256, 256));
        // 256 / 16 is exactly 16, while 256 / 14 is about 18.29 and 256 / 12 about 21.33, so the
        // cell edges fall on fractions held in single precision.
        const float w = static_cast<float>(box->ScaleWidth()) / static_cast<float>(grid.columns);
        const float h = static_cast<float>(box->ScaleHeight()) / static_cast<float>(grid.rows);
        for (int c = 0; c < grid.columns; ++c) {
            for (int r = 0; r < grid.rows; ++r) {
                const float x1 = static_cast<float>(c) * w;
                const float y1 = static_cast<float>(r) * h;
                const float x2 = static_cast<float>(c + 1) * w;
                const float y2 = static_cast<float>(r + 1) * h;
                // Fill colours 0x010101 times 1 to 224 are neither white nor black, so any white
                // pixel is a gap and any black one is an outline.
                box->FilledBox(x1, y1, x2, y2, 0x010101 * (1 + c * grid.rows + r));
                box->Box(x1, y1, x2, y2, kBlack);
            }
        }
        // Every pixel row (and column) is either a border line, black from edge to edge, or
        // crosses one-pixel lines, one per cell (the closing line of the last cell falls just
        // outside). Nothing is left white.
        for (const bool across : { true, false }) {
            SCOPED_TRACE(across ? "pixel rows" : "pixel columns");
            const int cellsAcross = across ? grid.columns : grid.rows;
            const int cellsAlong = across ? grid.rows : grid.columns;
            int borderLines = 0;
            for (int i = 0; i < 256; ++i) {
                std::vector<int> runs; // lengths of the black runs
                bool wasBlack = false;
                for (int j = 0; j < 256; ++j) {
                    const std::int32_t v = across ? box->Point(j, i) : box->Point(i, j);
                    ASSERT_NE(v, kWhite) << "gap at line " << i << ", pixel " << j;
                    if (v == kBlack) {
                        if (wasBlack)
                            ++runs.back();
                        else
                            runs.push_back(1);
                    }
                    wasBlack = v == kBlack;
                }
                // A wholly black line is a cell's top or left outline; each other line must cross
                // exactly one one-pixel line per cell.
                if (runs == std::vector<int> { 256 }) {
                    ++borderLines;
                    continue;
                }
                EXPECT_EQ(runs, std::vector<int>(static_cast<std::size_t>(cellsAcross), 1))
                    << "line " << i;
            }
            // One full border line per cell along the line; the last cell's closing line at 256
            // falls outside.
            EXPECT_EQ(borderLines, cellsAlong);
        }
    }
}

TEST(PictureBoxTest, PointReadsTheShownPixelOrMinusOne)
{
    const auto box = makeBox();
    box->FilledBox(3, 4, 3, 4, kRed);
    // Fractions floor to the pixel under them, so 3.99 reads pixel 3 and 2.99 pixel 2; the area
    // runs from 0 to 9.99 across and 0 to 7.99 down, and anything outside it, NaN or infinite
    // reads -1.
    const struct
    {
        double x, y;
        std::int32_t expected;
    } rows[] = {
        { 3, 4, kRed },
        { 3.99, 4.99, kRed }, // the pixel under a fractional position
        { 2.99, 4, kWhite },
        { 0, 0, kWhite },
        { 9.99, 7.99, kWhite },
        { -0.01, 0, -1 },
        { 0, -1, -1 },
        { 10, 0, -1 },
        { 0, 8, -1 },
        { kNaN, 0, -1 },
        { 0, kNaN, -1 },
        { 1e300, 0, -1 },
        { -1e300, 0, -1 },
        { kInf, kInf, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(box->Point(row.x, row.y), row.expected);
    }
}

TEST(PictureBoxTest, TwipScaleDrawsAndReadsInTwips)
{
    const int tx = toolkit::TwipsPerPixelX();
    const int ty = toolkit::TwipsPerPixelY();
    // The test assumes 96 dpi, that is 15 twips per pixel.
    ASSERT_EQ(tx, 15);
    const auto box = makeBox();
    box->setScaleMode(ScaleMode::Twip);
    // In twips the scale size is the pixel size times twips per pixel.
    EXPECT_EQ(box->ScaleWidth(), 10 * tx);
    EXPECT_EQ(box->ScaleHeight(), 8 * ty);
    box->FilledBox(3 * tx, 4 * ty, 3 * tx, 4 * ty, kRed);
    box->Line(0, 7 * ty, 9 * tx, 7 * ty, kBlue);
    EXPECT_EQ(box->Point(3 * tx, 4 * ty), kRed);
    EXPECT_EQ(box->Point(4 * tx - 1, 5 * ty - 1), kRed); // twips inside the pixel floor to it
    EXPECT_EQ(box->Point(4 * tx, 4 * ty), kWhite);
    EXPECT_EQ(box->Point(9 * tx, 7 * ty), kBlue);
    // 150 twips is pixel 10, past the area.
    EXPECT_EQ(box->Point(10 * tx, 0), -1);
}

TEST(PictureBoxTest, PictureOfDevicePixelsIsReadPixelForPixel)
{
    // A snapshot of a screen scaled by 2: 20 x 16 device pixels showing 10 x 8 logical ones.
    QImage snapshot(20, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            snapshot.setPixel(x, y, qRgb(x, y, 0));
    // At a ratio of 2 the logical size, 10 by 8, matches the area.
    snapshot.setDevicePixelRatio(2);
    const auto box = makeBox();
    box->setPicture(snapshot);
    // The picture is kept at its device size, not scaled down to the area.
    EXPECT_EQ(box->image().size(), QSize(20, 16));
    EXPECT_EQ(box->image().devicePixelRatio(), 2);
    // Logical (1.5, 2.5) times 2 is device pixel (3, 5), read on its own and not averaged.
    EXPECT_EQ(box->Point(1.5, 2.5), modColor::FromQRgb(qRgb(3, 5, 0)));
    EXPECT_EQ(box->Point(1.0, 2.0), modColor::FromQRgb(qRgb(2, 4, 0)));
    EXPECT_EQ(box->Point(9.99, 7.99), modColor::FromQRgb(qRgb(19, 15, 0)));
    EXPECT_EQ(box->Point(10, 0), -1);
    box->FilledBox(1, 1, 1, 1, kBlue); // logical pixel (1, 1): device pixels 2..3
    EXPECT_EQ(box->Point(1.0, 1.0), kBlue);
    EXPECT_EQ(box->Point(1.5, 1.5), kBlue);
    // Device pixels beside the filled pair keep the snapshot: (0.5, 1) is device (1, 2) and (2, 1)
    // is device (4, 2).
    EXPECT_EQ(box->Point(0.5, 1.0), modColor::FromQRgb(qRgb(1, 2, 0)));
    EXPECT_EQ(box->Point(2.0, 1.0), modColor::FromQRgb(qRgb(4, 2, 0)));
}

TEST(PictureBoxTest, ResizeKeepsTopLeftAndShowsBackgroundInNewSpace)
{
    const auto box = makeBox(QSize(4, 4));
    box->setBackColor(kBlue);
    box->setPicture(solidImage(QSize(6, 1), kGreen)); // wider than the area at first
    box->FilledBox(0, 1, 3, 3, kRed);
    // The area grows from 4 by 4 to 7 by 6.
    box->resize(box->size() + QSize(3, 2));
    EXPECT_EQ(box->image().size(), QSize(7, 6));
    // Drawings keep their place from the top-left.
    EXPECT_EQ(box->Point(3, 3), kRed);
    EXPECT_EQ(box->Point(5, 0), kGreen); // the picture's hidden part comes into view
    EXPECT_EQ(box->Point(5, 3), kBlue);
    EXPECT_EQ(box->Point(3, 5), kBlue);
    // Shrinking by 5 leaves 2 by 1, and that row shows the picture.
    box->resize(box->size() - QSize(5, 5));
    EXPECT_EQ(box->image().size(), QSize(2, 1));
    EXPECT_EQ(box->Point(1, 0), kGreen);
}

TEST(PictureBoxTest, PrintNumberWritesAtTheTextPositionInTheForeColour)
{
    // Non-negative numbers print with a leading blank where a minus would go: 5 prints as " 5" and
    // -5 as "-5".
    const struct
    {
        long long n;
        DrawMode mode;
        const char* text;
    } rows[] = {
        { 5, DrawMode::CopyPen, " 5" },
        { -5, DrawMode::CopyPen, "-5" },
        { 9, DrawMode::Invert, " 9" }, // text ignores the draw mode
        { 123, DrawMode::CopyPen, " 123" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto box = makeBox(QSize(60, 24));
        box->FilledBox(0, 0, 59, 23, kGreen);
        box->setDrawMode(row.mode);
        box->setFontSize(7);
        box->setFontName(QStringLiteral("Arial"));
        box->setCurrentX(10);
        box->setCurrentY(5);
        box->PrintNumber(row.n);

        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(7);
        // The metrics are taken on the box's image, the same device the text is drawn on.
        const QFontMetricsF metrics(font, &box->image());
        const double blank = metrics.horizontalAdvance(QLatin1Char(' '));
        // CurrentX advances by the printed text's width, and CurrentY stays.
        EXPECT_DOUBLE_EQ(box->CurrentX(), 10 + metrics.horizontalAdvance(QLatin1String(row.text)));
        EXPECT_EQ(box->CurrentY(), 5);

        QRect glyphs;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 60; ++x) {
                const std::int32_t v = box->Point(x, y);
                // Every pixel is either green or black, so the glyphs are drawn without smoothing.
                ASSERT_TRUE(v == kGreen || v == kBlack) << x << ", " << y << ": " << v;
                if (v == kBlack)
                    glyphs |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(glyphs.isEmpty());
        EXPECT_GE(glyphs.top(), 5);
        EXPECT_LT(glyphs.bottom(), 5 + metrics.height());
        EXPECT_LE(glyphs.right(), box->CurrentX());
        // A non-negative number's glyphs start after the leading blank; a negative one's minus
        // starts within the first blank width.
        if (row.n >= 0)
            EXPECT_GE(glyphs.left(), 10 + std::floor(blank));
        else
            EXPECT_LT(glyphs.left(), 10 + blank);
    }
}

TEST(PictureBoxTest, PrintNumberOutsideTheAreaDrawsNothing)
{
    const auto box = makeBox(QSize(30, 12));
    // Positions far off, NaN, infinite, right of the 30-pixel width or above the top all leave the
    // area untouched.
    for (const auto& [x, y] : { std::pair { -1e300, 2.0 }, { 2.0, 1e300 }, { kNaN, 2.0 },
             { 2.0, kInf }, { 31.0, 0.0 }, { 0.0, -40.0 } }) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        box->setCurrentX(x);
        box->setCurrentY(y);
        box->PrintNumber(-8);
        EXPECT_EQ(art(*box), art(QSize(30, 12), {}));
    }
}

namespace {

struct PointerRow
{
    const char* name;
    ScaleMode scale;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint at; // widget pixels; the area starts at (2, 2)
    // Button and Shift are the codes MouseDown and MouseUp report; x and y are in the box's scale
    // units.
    int Button, Shift;
    double x, y;
};

std::vector<double> args(const QSignalSpy& spy, int i)
{
    const QList<QVariant> call = spy.at(i);
    return { call.at(0).toDouble(), call.at(1).toDouble(), call.at(2).toDouble(),
        call.at(3).toDouble() };
}

} // namespace

TEST(PictureBoxTest, PointerEventsCarryButtonShiftAndPosition)
{
    // Buttons are 1 for left, 2 for right and 4 for middle; Shift adds 1 for Shift, 2 for Control
    // and 4 for Alt, so Ctrl+Alt is 6 and all three are 7. Widget (12, 7) is area (10, 5), or 150
    // and 75 twips; (0, 1) on the border is area (-2, -1), or -30 and -15 twips.
    const PointerRow rows[] = {
        { "left", ScaleMode::Pixel, Qt::LeftButton, Qt::NoModifier, { 12, 7 }, 1, 0, 10, 5 },
        { "right with shift", ScaleMode::Pixel, Qt::RightButton, Qt::ShiftModifier, { 2, 2 }, 2, 1,
            0, 0 },
        { "middle with ctrl+alt", ScaleMode::Pixel, Qt::MiddleButton,
            Qt::ControlModifier | Qt::AltModifier, { 5, 6 }, 4, 6, 3, 4 },
        { "all modifiers, twips", ScaleMode::Twip, Qt::LeftButton,
            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, { 12, 7 }, 1, 7, 150, 75 },
        { "on the border, twips", ScaleMode::Twip, Qt::RightButton, Qt::NoModifier, { 0, 1 }, 2, 0,
            -30, -15 },
    };
    for (const PointerRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A 20 by 20 area inside a sunken border.
        const auto box = makeBox(QSize(20, 20));
        box->setScaleMode(row.scale);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QSignalSpy down(box.get(), &PictureBox::MouseDown);
        QSignalSpy up(box.get(), &PictureBox::MouseUp);
        QTest::mousePress(box.get(), row.button, row.modifiers, row.at);
        // The release carries the same values as the press.
        QTest::mouseRelease(box.get(), row.button, row.modifiers, row.at);
        const std::vector<double> expected { double(row.Button), double(row.Shift), row.x, row.y };
        ASSERT_EQ(down.count(), 1);
        ASSERT_EQ(up.count(), 1);
        EXPECT_EQ(args(down, 0), expected);
        EXPECT_EQ(args(up, 0), expected);
    }
}

TEST(PictureBoxTest, MovesArriveWithAndWithoutAButtonAlsoOutside)
{
    const auto box = makeBox(QSize(20, 20));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QSignalSpy move(box.get(), &PictureBox::MouseMove);
    // Built by hand so that held buttons and Shift can be set on a move without any press.
    const auto sendMove = [&](QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(box->mapToGlobal(at)),
            Qt::NoButton, held, Qt::ShiftModifier);
        QApplication::sendEvent(box.get(), &event);
    };
    // The first move comes before any press.
    sendMove(QPoint(6, 6), Qt::NoButton);
    QTest::mousePress(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    sendMove(QPoint(40, -8), Qt::LeftButton); // outside, still held
    sendMove(QPoint(-3, 9), Qt::LeftButton | Qt::RightButton);
    ASSERT_EQ(move.count(), 3);
    // For moves the first value is the buttons held: none is 0, left is 1, and left with right is
    // 3; Shift is 1 throughout. Widget positions minus the area origin (2, 2) give (4, 4), (38,
    // -10) and (-5, 7), which reach outside the area.
    EXPECT_EQ(args(move, 0), (std::vector<double> { 0, 1, 4, 4 }));
    EXPECT_EQ(args(move, 1), (std::vector<double> { 1, 1, 38, -10 }));
    EXPECT_EQ(args(move, 2), (std::vector<double> { 3, 1, -5, 7 }));
    // The release closes the press.
    QTest::mouseRelease(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
}
