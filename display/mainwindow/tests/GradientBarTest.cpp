// The colour bar: the gradient with its inverted scale, the swatches in its corner, and taking a
// colour out of the bar with a click.

#include "FormFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kRed = modColor::RGB(255, 0, 0);

// The scale on the 256 x 39 bar.
constexpr int kBaseRow = 26;
constexpr int kTickTop = 21;
constexpr int kLabelRow = 27;
constexpr std::array<int, 9> kTickColumns { 25, 51, 77, 103, 129, 155, 181, 207, 233 };
constexpr std::array<int, 9> kLabelLefts { 20, 46, 72, 98, 124, 150, 176, 202, 228 };
constexpr int kLabelPitch = 26;

constexpr std::int32_t inverted(std::int32_t c)
{
    return c ^ 0xFFFFFF;
}
constexpr std::int32_t grey(int v)
{
    return modColor::RGB(v, v, v);
}

bool isTickColumn(int x)
{
    return std::find(kTickColumns.begin(), kTickColumns.end(), x) != kTickColumns.end();
}

class GradientBarTest : public FormTest
{
protected:
    std::int32_t bar(int x, int y) const { return form->lbColor->Point(x, y); }
    QPoint barPoint(int x, int y) const
    {
        return form->lbColor->drawingArea().topLeft() + QPoint(x, y);
    }
    void showPlain(std::int32_t c)
    {
        form->lCurColor = c;
        form->ShowColors(c);
    }
    // The bar shows a gradient exactly when its scale is there: the base line is the inverse of
    // the column it crosses.
    bool showsGradient() const { return bar(0, kBaseRow) == inverted(bar(0, 0)); }
};

struct ColumnCase
{
    const char* name;
    std::int16_t step;
    std::int32_t from;
    std::int32_t to;
    int (*channel)(int column); // every channel of column i
};

const ColumnCase kColumnCases[] = {
    { "white to black at full depth", 1, kWhite, 0, [](int i) { return 255 - i; } },
    { "black to white at the web depth, six bands", 51, 0, kWhite,
        [](int i) {
            return i <= 50 ? 0
                : i <= 101 ? 51
                : i <= 152 ? 102
                : i <= 203 ? 153
                : i <= 253 ? 204
                           : 255;
        } },
};

TEST_F(GradientBarTest, ColumnsRunFromTheFirstColourToTheSecondAtTheDepth)
{
    for (const auto& c : kColumnCases) {
        SCOPED_TRACE(c.name);
        form->iColorStep = c.step;
        form->ShowGradient(c.from, c.to);
        for (int i = 0; i < 256; ++i) {
            SCOPED_TRACE(i);
            // Rows above the scale show the column's colour from top to tick top.
            EXPECT_EQ(bar(i, 0), grey(c.channel(i)));
            EXPECT_EQ(bar(i, kTickTop - 1), grey(c.channel(i)));
        }
        // The second colour is the one shown, as the bar's background behind the gradient.
        EXPECT_EQ(form->lbColor->backColor(), grey(c.channel(255)));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy pointer left on";
    }
}

TEST_F(GradientBarTest, ScaleIsInvertedAndLabelsSitUnderTheirTicks)
{
    // A one-colour gradient: every pixel that is not this colour belongs to the scale.
    const std::int32_t c = modColor::RGB(200, 120, 40);
    form->ShowGradient(c, c);

    std::array<int, 9> labelPixels {};
    for (int y = 0; y < 39; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::int32_t shown = bar(x, y);
            if (y < kLabelRow) {
                const bool tick = isTickColumn(x) && y >= kTickTop;
                const bool base = y == kBaseRow;
                // Where a tick crosses the base line the pixel is inverted twice.
                const std::int32_t expected = (tick != base) ? inverted(c) : c;
                ASSERT_EQ(shown, expected) << "x " << x << " y " << y;
                continue;
            }
            if (shown == c)
                continue;
            // Label glyphs: plain fore colour (black), each within its own label's cell.
            ASSERT_EQ(shown, 0) << "x " << x << " y " << y;
            ASSERT_GE(x, kLabelLefts[0]) << "y " << y;
            const int label = (x - kLabelLefts[0]) / kLabelPitch;
            ASSERT_LT(label, 9) << "x " << x << " y " << y;
            ++labelPixels[label];
        }
    }
    for (int n = 0; n < 9; ++n)
        EXPECT_GT(labelPixels[n], 0) << "label " << n + 1 << " missing";
}

TEST_F(GradientBarTest, EndWithoutAColourChangesNothing)
{
    const std::int32_t shown = modColor::RGB(10, 20, 30);
    showPlain(shown);
    const QImage before = form->lbColor->image();
    const QString code = form->txCol[1]->text();
    const std::int32_t ends[][2] = {
        { -1, kRed }, { kRed, -1 },
        { static_cast<std::int32_t>(0x80000005u), kRed }, // a system colour
        { kRed, 0x1000000 }, // past blue
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(testing::Message() << e[0] << " to " << e[1]);
        form->ShowGradient(e[0], e[1]);
        EXPECT_EQ(form->lbColor->image(), before);
        EXPECT_EQ(form->lCurColor, shown);
        EXPECT_EQ(form->txCol[1]->text(), code);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(GradientBarTest, OnlyShiftAloneOnASwatchDrawsAGradient)
{
    struct Case
    {
        const char* name;
        int index;
        Qt::KeyboardModifiers modifiers;
        bool gradient;
    };
    const Case cases[] = {
        { "Shift on Black", 3, Qt::ShiftModifier, true },
        { "Shift on Current color: one colour with the scale", 0, Qt::ShiftModifier, true },
        { "Ctrl+Shift on Black", 3, Qt::ShiftModifier | Qt::ControlModifier, false },
        { "Alt+Shift on White", 2, Qt::ShiftModifier | Qt::AltModifier, false },
        { "Ctrl on Invert color", 1, Qt::ControlModifier, false },
        { "no modifier on Invert color", 1, Qt::NoModifier, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showPlain(kRed);
        const std::int32_t swatch = form->pcSmall[c.index]->backColor();
        QTest::mouseClick(form->pcSmall[c.index], Qt::LeftButton, c.modifiers, QPoint(4, 4));
        EXPECT_EQ(showsGradient(), c.gradient);
        EXPECT_EQ(bar(0, 0), c.gradient ? kRed : swatch);
        EXPECT_EQ(bar(255, 0), swatch);
        EXPECT_EQ(form->lbColor->backColor(), swatch);
        if (!c.gradient) {
            EXPECT_EQ(form->lCurColor, swatch);
        }
    }
}

TEST_F(GradientBarTest, ClickOnTheBarTakesTheColumnAndReplacesTheGradient)
{
    form->ShowGradient(kWhite, 0);
    ASSERT_TRUE(showsGradient());
    QTest::mouseClick(form->lbColor, Qt::LeftButton, Qt::NoModifier, barPoint(100, 5));
    EXPECT_EQ(form->lCurColor, grey(155));
    EXPECT_FALSE(showsGradient());
    EXPECT_EQ(bar(0, 0), grey(155));
    EXPECT_EQ(bar(255, 38), grey(155));

    // On the border there is no pixel to take.
    QTest::mouseClick(form->lbColor, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(form->lCurColor, grey(155));
}

TEST_F(GradientBarTest, ClickOnTheBarRedrawsTheSquareOnlyWhenExpanded)
{
    for (const bool expanded : { false, true }) {
        SCOPED_TRACE(expanded ? "expanded" : "collapsed");
        form->opPal[0]->setChecked(true);
        if (expanded != form->isExpanded())
            form->btPalette_Click();
        form->ShowGradient(kWhite, 0);
        const qint64 square = form->pcMain->picture().cacheKey();
        QTest::mouseClick(form->lbColor, Qt::LeftButton, Qt::NoModifier, barPoint(60, 5));
        EXPECT_EQ(form->lCurColor, grey(195));
        EXPECT_EQ(form->pcMain->picture().cacheKey() != square, expanded);
    }
}

TEST_F(GradientBarTest, SwatchesSitSideBySideAgainstTheBarsRightEdge)
{
    const QPoint origin = form->lbColor->drawingArea().topLeft();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(form->pcSmall[k]->parentWidget(), form->lbColor);
        // Left 224, 232, 240, 248 in the bar's pixels, top -1 (under the border).
        EXPECT_EQ(
            form->pcSmall[k]->geometry(), QRect(origin + QPoint(224 + 8 * k, -1), QSize(8, 8)));
    }
}

} // namespace
