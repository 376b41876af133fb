// The notation menu and colours taken in from any notation: what the menu lists for the shown
// colour, what its entries and the paste keys do, and that the button fits where nothing was.

#include "ColorCodes.h"
#include "FormFixture.h"
#include "Notation.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

namespace {

using modColor::RGB;
using notation::Notation;

using NotationsTest = FormTest;

// The entry texts after "&<key>  ", split at the tab into name and notation.
std::vector<std::pair<QString, QString>> menuEntries(frmColorPicker& form)
{
    form.fillNotationMenu();
    std::vector<std::pair<QString, QString>> entries;
    for (QAction* action : form.mnNotations->actions()) {
        if (action->isSeparator())
            break;
        const QStringList parts = action->text().mid(4).split(u'\t');
        entries.emplace_back(parts.value(0), parts.value(1));
    }
    return entries;
}

TEST_F(NotationsTest, MenuShowsEveryNotationOfTheShownColour)
{
    form->lCurColor = RGB(255, 0, 0);
    form->ShowColors(form->lCurColor);
    const auto entries = menuEntries(*form);
    ASSERT_EQ(entries.size(), notation::kAllNotations.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Notation n = notation::kAllNotations[i];
        EXPECT_EQ(entries[i].first.toStdString(), notation::nameOf(n));
        EXPECT_EQ(entries[i].second.toStdString(), notation::write(n, RGB(255, 0, 0)));
    }
    // The codes the boxes show are the menu's first three: hex, r,g,b and the decimal value.
    EXPECT_EQ(entries[0].second, form->txCol[1]->text());
    EXPECT_EQ(entries[1].second, form->txCol[2]->text());
    EXPECT_EQ(entries[2].second, form->txCol[0]->text());

    // At the web depth the menu follows the reduced colour the codes show, and a colour without
    // a name has its name entry disabled.
    form->opModify[2]->click();
    form->lCurColor = RGB(250, 130, 10);
    form->ShowColors(form->lCurColor);
    const auto reduced = menuEntries(*form);
    EXPECT_EQ(reduced[0].second, QStringLiteral("#CC6600"));
    EXPECT_EQ(reduced[0].second, form->txCol[1]->text());
    EXPECT_FALSE(form->mnNotations->actions().at(3)->isEnabled());
}

TEST_F(NotationsTest, EntriesCopyAndPasteTakesAnyNotation)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    form->lCurColor = RGB(255, 128, 0);
    form->ShowColors(form->lCurColor);
    form->fillNotationMenu();
    const QList<QAction*> actions = form->mnNotations->actions();
    actions.at(12)->trigger(); // oklch
    EXPECT_EQ(clipboard->text(), QStringLiteral("oklch(0.7319 0.1858 52.98)"));

    struct Case
    {
        const char* pasted;
        std::int32_t shown;
        bool noted; // a mapping or dropped alpha is told in a tooltip
    };
    const Case cases[] = {
        { "  hsl(210 40% 50%)\n", RGB(77, 128, 179), false },
        { "oklch(70% 0.4 150)", RGB(0, 194, 72), true },
        { "#FF800080", RGB(255, 128, 0), true },
        { "rebeccapurple", RGB(102, 51, 153), false },
        { "10,20,30", RGB(10, 20, 30), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString pasted = QString::fromUtf8(c.pasted);
        clipboard->setText(pasted);
        form->pasteColorFromClipboard();
        EXPECT_EQ(form->lCurColor, c.shown);
        EXPECT_EQ(form->txCol[1]->text().toStdString(), modColor::HexCode(c.shown));
        // Each note names the colour it is about.
        EXPECT_EQ(QToolTip::text().contains(pasted.trimmed()), c.noted)
            << QToolTip::text().toStdString();
    }
    EXPECT_TRUE(messages.empty());

    // Text that is no colour is told and changes nothing.
    clipboard->setText(QStringLiteral("var(--brand)"));
    form->pasteColorFromClipboard();
    EXPECT_EQ(form->lCurColor, RGB(10, 20, 30));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("var()")))
        << messages[0].text.toStdString();
}

// Ctrl+V in a code box pastes into the box, as it always did; elsewhere it shows the colour, and
// Ctrl+Shift+V shows it from anywhere.
TEST_F(NotationsTest, PasteKeysLeaveTheCodeBoxesAlone)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("hsl(120 100% 25%)"));
    form->txCol[1]->setFocus();
    form->txCol[1]->clear();
    // As a keyboard sends Ctrl+V: with the control character 22, which the box's filter passes.
    QTest::sendKeyEvent(
        QTest::Click, form->txCol[1], Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(form->lCurColor, 0xFFFFFF);
    EXPECT_EQ(form->txCol[1]->text(), QStringLiteral("hsl(120 100% 25%)"));

    QTest::keyClick(form->txCol[1], Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->lCurColor, RGB(0, 128, 0));

    QGuiApplication::clipboard()->setText(QStringLiteral("lab(54.29 80.8 69.89)"));
    form->cbWeb->setFocus();
    QTest::keyClick(form->cbWeb, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->lCurColor, RGB(255, 0, 0));
}

// The button lies in the corner that the design leaves empty: it overlaps no other control.
TEST_F(NotationsTest, ButtonTakesNoControlsPlace)
{
    const QRect button = form->btNotations->geometry();
    for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == form->btNotations || !w->isVisible())
            continue;
        EXPECT_FALSE(button.intersects(w->geometry()))
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    EXPECT_TRUE(form->rect().contains(button));
}

} // namespace
