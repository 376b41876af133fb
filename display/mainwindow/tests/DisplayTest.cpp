// Showing a colour everywhere at once, and changing it through the codes, sliders, names and
// depth options, with the nested change handlers that snap a colour to the depth step.

#include "FormFixture.h"
#include "GridGeometry.h"

#include "ColorCodes.h"
#include "ColorTables.h"
#include "ColorValue.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <functional>
#include <string>

using modColor::RGB;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

int listIndex(const char* name)
{
    for (std::size_t i = 0; i < modColor::aNamedColors.size(); ++i)
        if (std::string(modColor::aNamedColors[i].name) == name)
            return static_cast<int>(i);
    ADD_FAILURE() << "no colour named " << name;
    return 0;
}

// Types each character as a key press carrying it as text, as a keyboard or an input method
// delivers it (QTest's own typing knows ASCII only).
void typeKeys(QWidget* box, const QString& keys)
{
    for (const QChar ch : keys) {
        const int key = ch.toUpper().unicode(); // Qt's codes for Latin-1 keys are these
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

class DisplayTest : public FormTest
{
protected:
    QString code(int box) const { return form->txCol[box]->text(); }
    std::array<QString, 3> codes() const { return { code(0), code(1), code(2) }; }

    // What a user does by pasting a text (or typing it) and pressing Enter in the box.
    void enter(int box, const QString& text)
    {
        form->txCol[box]->setText(text);
        QTest::keyClick(form->txCol[box], Qt::Key_Return);
    }

    // Back to white with the sliders at white, whatever the previous case left.
    void resetToWhite()
    {
        form->lCurColor = kWhite;
        form->ShowColors(kWhite);
        ASSERT_EQ(code(1), "#FFFFFF");
    }
};

TEST_F(DisplayTest, ShowColorsFillsEveryDisplayWithOneChangeEventPerRealChange)
{
    // Startup showed white: the sliders stand at 255 and the list at "white".
    ASSERT_EQ(form->cbWeb->currentText(), "white");
    QSignalSpy red(form->scColor[0], &QScrollBar::valueChanged);
    QSignalSpy green(form->scColor[1], &QScrollBar::valueChanged);
    QSignalSpy blue(form->scColor[2], &QScrollBar::valueChanged);
    QSignalSpy list(form->cbWeb, &QComboBox::currentIndexChanged);

    const std::int32_t orange = RGB(255, 128, 0); // no name in the list
    form->ShowColors(orange);

    EXPECT_EQ(form->lCurColor, orange);
    EXPECT_EQ(codes(), (std::array<QString, 3> { "33023", "#FF8000", "255,128,0" }));
    EXPECT_EQ(form->lbColor->backColor(), orange);
    EXPECT_EQ(form->lbColor->Point(128, 20), orange);
    EXPECT_EQ(form->lbRGB[0]->backColor(), RGB(255, 0, 0));
    EXPECT_EQ(form->lbRGB[1]->backColor(), RGB(0, 128, 0));
    EXPECT_EQ(form->lbRGB[2]->backColor(), RGB(0, 0, 0));
    EXPECT_EQ(form->scColor[1]->value(), 128);
    EXPECT_EQ(form->pcSmall[0]->backColor(), orange);
    EXPECT_EQ(form->pcSmall[1]->backColor(), RGB(0, 127, 255));
    EXPECT_EQ(form->cbWeb->currentIndex(), 0);
    EXPECT_EQ(form->cbWeb->currentText(), "[not in the list]");
    EXPECT_EQ(red.count(), 0); // already at 255
    EXPECT_EQ(green.count(), 1);
    EXPECT_EQ(blue.count(), 1);
    EXPECT_EQ(list.count(), 1);

    // The same colour again is no change at all.
    form->ShowColors(orange);
    EXPECT_EQ(green.count() + blue.count() + list.count(), 3);
}

TEST_F(DisplayTest, NoColourChangesNothing)
{
    QSignalSpy list(form->cbWeb, &QComboBox::currentIndexChanged);
    const auto before = codes();
    for (std::int32_t value : { -1, -2147483643 }) {
        form->ShowColors(value);
        EXPECT_EQ(codes(), before);
        EXPECT_EQ(form->lCurColor, kWhite);
        EXPECT_EQ(form->lbColor->backColor(), kWhite);
        EXPECT_EQ(form->pcSmall[0]->backColor(), kWhite);
    }
    EXPECT_EQ(list.count(), 0);
}

// A slot may hold a system colour (a settings file can say so). Taken as the selected colour, it
// stays selected when the next colour shown is the one the sliders already stand at: that colour
// is shown, and the inverse swatch, having no inverse to show, keeps its colour.
TEST_F(DisplayTest, SelectedSystemColourKeepsTheInverseSwatch)
{
    form->lbSlot[3]->setBackColor(toolkit::kSysWindowBackground);
    form->lbSlot_MouseDown(3, 1, 0, 0, 0);
    ASSERT_EQ(form->lCurColor, toolkit::kSysWindowBackground);
    const std::int32_t inverse = form->pcSmall[1]->backColor();

    form->ShowColors(kWhite);
    EXPECT_EQ(form->lbColor->backColor(), kWhite);
    EXPECT_EQ(form->txCol[1]->text(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(form->pcSmall[1]->backColor(), inverse);
    form->ShowColors(0);
    EXPECT_EQ(form->lCurColor, 0);
    EXPECT_EQ(form->pcSmall[1]->backColor(), kWhite);
}

// Each case picks a depth, starts from a colour, acts as a user would and reads what settled.
struct NestedCase
{
    const char* name;
    int depthOption; // opModify index: 0 = step 1, 1 = step 8, 2 = step 51
    std::int32_t start;
    std::function<void(frmColorPicker&)> act;
    std::int32_t selected; // lCurColor afterwards
    const char* listText;
};

TEST_F(DisplayTest, SlidersAndNamesSettleOnTheReducedColour)
{
    const auto chooseName = [](const char* name) {
        return [name](frmColorPicker& f) { f.cbWeb->setCurrentIndex(listIndex(name)); };
    };
    const auto slide = [](int slider, QAbstractSlider::SliderAction action) {
        return [slider, action](frmColorPicker& f) { f.scColor[slider]->triggerAction(action); };
    };
    const auto drag = [](int slider, int position) {
        return [slider, position](frmColorPicker& f) {
            f.scColor[slider]->setSliderDown(true);
            f.scColor[slider]->setSliderPosition(position);
            f.scColor[slider]->setSliderDown(false);
        };
    };
    using A = QAbstractSlider;
    const NestedCase cases[] = {
        { "aliceblue at the web depth", 2, kWhite, chooseName("aliceblue"), RGB(204, 204, 255),
            "[not in the list]" },
        { "red at the web depth stays red", 2, kWhite, chooseName("red"), RGB(255, 0, 0), "red" },
        { "full depth: one arrow step moves one", 0, RGB(248, 0, 0),
            slide(0, A::SliderSingleStepAdd), RGB(249, 0, 0), "[not in the list]" },
        { "step 8: one arrow step from 248 snaps back", 1, RGB(248, 0, 0),
            slide(0, A::SliderSingleStepAdd), RGB(248, 0, 0), "[not in the list]" },
        { "step 8: a large step from 248 reaches 255", 1, RGB(248, 0, 0),
            slide(0, A::SliderPageStepAdd), RGB(255, 0, 0), "red" },
        { "step 51: an arrow step cannot leave 0", 2, 0, slide(1, A::SliderSingleStepAdd), 0,
            "black" },
        { "step 51: a large step cannot leave 0", 2, 0, slide(1, A::SliderPageStepAdd), 0,
            "black" },
        { "step 51: dragging to 51 gets there", 2, 0, drag(1, 51), RGB(0, 51, 0),
            "[not in the list]" },
        { "step 51: dragging to 60 lands on 51", 2, 0, drag(1, 60), RGB(0, 51, 0),
            "[not in the list]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetToWhite();
        form->opModify[0]->setChecked(true);
        form->ShowColors(c.start);
        form->opModify[c.depthOption]->setChecked(true);
        c.act(*form);

        EXPECT_EQ(form->lCurColor, c.selected);
        EXPECT_EQ(code(1), QString::fromStdString(modColor::HexCode(c.selected)));
        EXPECT_EQ(form->cbWeb->currentText(), c.listText);
        EXPECT_EQ(form->scColor[0]->value(), modColor::Red(c.selected));
        EXPECT_EQ(form->scColor[1]->value(), modColor::Green(c.selected));
        EXPECT_EQ(form->scColor[2]->value(), modColor::Blue(c.selected));
        EXPECT_EQ(form->pcSmall[0]->backColor(), c.selected);
    }
}

TEST_F(DisplayTest, SharedValuesShowTheFirstName)
{
    form->ShowColors(RGB(0, 255, 255));
    EXPECT_EQ(form->cbWeb->currentText(), "aqua");
    form->cbWeb->setCurrentIndex(listIndex("cyan"));
    EXPECT_EQ(form->cbWeb->currentText(), "aqua");
    form->cbWeb->setCurrentIndex(listIndex("magenta"));
    EXPECT_EQ(form->cbWeb->currentText(), "fuchia");
    EXPECT_EQ(form->lCurColor, RGB(255, 0, 255));
}

struct EntryCase
{
    int box;
    const char* text;
    std::int32_t selected;
    const char* hex; // what box 1 shows afterwards
};

TEST_F(DisplayTest, EnterReadsTheBoxIntoTheSelectedColour)
{
    const EntryCase cases[] = {
        { 1, "#ff8000", RGB(255, 128, 0), "#FF8000" }, { 1, "ff8000", RGB(255, 128, 0), "#FF8000" },
        { 1, "#FF8000", RGB(255, 128, 0), "#FF8000" }, { 1, "#ABC", RGB(0xAB, 0x0C, 0), "#AB0C00" },
        { 1, "#GG0000", 0, "#000000" }, // pasted: a bad pair reads 0
        { 1, "#FFFFFF80", 0, "#000000" }, // overflow shows black
        { 2, "255,255,255", kWhite, "#FFFFFF" }, { 2, "10,20", RGB(10, 20, 0), "#0A1400" },
        { 2, "256,0,0", RGB(0, 1, 0), "#000100" },
        { 2, "255,0,256", RGB(255, 0, 0), "#FF0000" }, // carried past blue: cut to the low bytes
        { 2, "255,255,511", kWhite, "#FFFFFF" }, // 0x01FFFFFF the same way
        { 0, "1 2 3", 123, "#7B0000" }, { 0, "16744448", RGB(0, 128, 255), "#0080FF" },
        { 0, "99999999999", 0, "#000000" }, // overflow
        { 0, "-5", -5, "#FFFFFF" }, // pasted sign: no colour, nothing shown changes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.box) + ": " + c.text);
        resetToWhite();
        enter(c.box, QString::fromUtf8(c.text));

        EXPECT_EQ(form->lCurColor, c.selected);
        EXPECT_EQ(code(1), c.hex);
        if (c.selected >= 0) {
            EXPECT_EQ(form->pcSmall[0]->backColor(), c.selected);
            EXPECT_EQ(form->pcSmall[1]->backColor(), modColor::InvertColor(c.selected));
        } else {
            EXPECT_EQ(form->pcSmall[0]->backColor(), kWhite);
        }
        // Enter leaves the box's whole text selected, ready to be typed over.
        EXPECT_EQ(form->txCol[c.box]->selectedText(), form->txCol[c.box]->text());
    }
}

TEST_F(DisplayTest, TypedRgbCodeShowsOnlyAfterEnter)
{
    QLineEdit* box = form->txCol[2];
    box->clear();
    QTest::keyClicks(box, "255,0,0");
    form->txCol[0]->setFocus();
    EXPECT_EQ(form->lCurColor, kWhite);
    EXPECT_EQ(code(1), "#FFFFFF");
    EXPECT_EQ(form->lbColor->backColor(), kWhite);

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form->lCurColor, RGB(255, 0, 0));
    EXPECT_EQ(codes(), (std::array<QString, 3> { "255", "#FF0000", "255,0,0" }));
    EXPECT_EQ(form->cbWeb->currentText(), "red");
    EXPECT_EQ(form->pcSmall[0]->backColor(), RGB(255, 0, 0));
}

TEST_F(DisplayTest, KeyFilterKeepsEachBoxsAlphabet)
{
    struct Typing
    {
        int box;
        QString keys;
        QString kept;
    };
    const Typing cases[] = {
        { 0, "12a,#3 4", "1234" }, { 1, "#fG12x Ab", "#f12Ab" }, { 2, "1,2;3 .4", "1,234" },
        { 0, QStringLiteral("7é"), QStringLiteral("7é") }, // beyond ASCII: an input method's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        QLineEdit* box = form->txCol[c.box];
        box->clear();
        typeKeys(box, c.keys);
        EXPECT_EQ(box->text(), c.kept);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), c.kept.chopped(1));
    }
}

TEST_F(DisplayTest, PastingBypassesTheFilterAndEnterStillReadsIt)
{
    QLineEdit* box = form->txCol[1];
    box->clear();
    QGuiApplication::clipboard()->setText("#0000ff");
    // Ctrl+V as a keyboard sends it: the control character 22, which the filter lets through.
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &ctrlV);
    ASSERT_EQ(box->text(), "#0000ff");
    EXPECT_EQ(form->lCurColor, kWhite); // not read yet
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form->lCurColor, RGB(0, 0, 255));
    EXPECT_EQ(form->cbWeb->currentText(), "blue");

    // Characters no key could type still arrive by pasting; the reader stops at them.
    box = form->txCol[2];
    box->clear();
    QGuiApplication::clipboard()->setText("0,128 x,9");
    box->paste();
    ASSERT_EQ(box->text(), "0,128 x,9");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form->lCurColor, RGB(0, 128, 9));
}

TEST_F(DisplayTest, CopyButtonsAndLabelsPutTheBoxTextOnTheClipboard)
{
    form->ShowColors(RGB(255, 128, 0));
    const std::array<const char*, 3> expected { "33023", "#FF8000", "255,128,0" };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        clipboard->setText("before");
        form->btCopy[i]->click();
        EXPECT_EQ(clipboard->text(), expected[i]);
        EXPECT_FALSE(clipboard->mimeData()->hasHtml());

        clipboard->setText("before");
        QTest::mouseClick(form->lbCol[i], Qt::LeftButton);
        EXPECT_EQ(clipboard->text(), expected[i]);
    }
}

TEST_F(DisplayTest, DepthOptionsApplyFromTheNextColourShown)
{
    form->ShowColors(RGB(100, 150, 200));
    const auto before = codes();
    for (int option : { 1, 2, 0 }) {
        form->opModify[option]->setChecked(true);
        EXPECT_EQ(form->iColorStep, (std::array<int, 3> { 1, 8, 51 })[option]);
        EXPECT_EQ(codes(), before);
        EXPECT_EQ(form->lCurColor, RGB(100, 150, 200));
    }
    form->opModify[2]->setChecked(true);
    form->ShowColors(RGB(100, 150, 200));
    EXPECT_EQ(form->lCurColor, RGB(51, 102, 153));
}

TEST_F(DisplayTest, DepthOptionRedrawsTheSquareOnlyWhenItIsOnShow)
{
    form->ShowColors(RGB(100, 150, 200));
    form->opPal[0]->setChecked(true); // square drawn, window still collapsed
    ASSERT_EQ(form->pcMain->Point(255, 0), RGB(100, 150, 200));

    form->opModify[2]->setChecked(true);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(100, 150, 200)); // collapsed: untouched

    form->btPalette_Click(); // expanding redraws the square at the new depth
    ASSERT_TRUE(form->isExpanded());
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(51, 102, 153));

    form->opModify[1]->setChecked(true);
    EXPECT_EQ(form->pcMain->Point(255, 0), RGB(96, 144, 200));
}

TEST_F(DisplayTest, GridOnShowFollowsTheColoursWithNoName)
{
    ASSERT_TRUE(form->opPal[1]->isChecked());
    const auto frameOf = [&](int column, int row) {
        return lookOf(*form->pcMain, cellRect(kPcGrid, column, row)).leftFrame;
    };
    // #336699 has no name: the list says so and its cell (column 13, row 7) is marked.
    form->ShowColors(RGB(0x33, 0x66, 0x99));
    EXPECT_EQ(form->cbWeb->currentText(), "[not in the list]");
    EXPECT_EQ(frameOf(13, 7), kWhite);

    // Red has a name, so no call for red redraws the grid; the last redraw was for the slider
    // stop on the way there, #FF0099 (column 3, row 3), which therefore carries the mark.
    form->ShowColors(RGB(255, 0, 0));
    EXPECT_EQ(form->cbWeb->currentText(), "red");
    EXPECT_EQ(frameOf(13, 7), 0);
    EXPECT_EQ(frameOf(3, 3), kWhite);
    EXPECT_EQ(frameOf(12, 1), 0); // red's own cell
}

} // namespace
