// Colour slots: eleven remembered colours, read once at startup and all written at every store.

#include "frmColorPicker.h"

#include "Application.h"
#include "SlotStore.h"

#include <QRadioButton>
#include <QString>

#include <tuple>

static_assert(std::tuple_size_v<decltype(frmColorPicker::lbSlot)> == slotstore::kSlotCount);

void frmColorPicker::wireSlots()
{
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        connect(lbSlot[i], &toolkit::ColorLabel::MouseDown, this,
            [this, i](int Button, int Shift, double x, double y) {
                lbSlot_MouseDown(i, Button, Shift, x, y);
            });
    }
}

void frmColorPicker::GetSlots()
{
    const slotstore::Loaded stored = slotstore::load();
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        lbSlot[i]->setText(QStringLiteral(" "));
        // A value the label cannot show costs only its own slot: the next store writes all
        // eleven, so stopping here would overwrite the later slots' stored colours.
        if (!lbSlot[i]->setBackColor(stored.colors[i]))
            lbSlot[i]->setBackColor(slotstore::kMissing);
    }
    tellSlotStoreProblem(stored.problem);
}

void frmColorPicker::SaveSlots()
{
    slotstore::Colors colors {};
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i)
        colors[i] = lbSlot[i]->backColor();
    // The slots on screen keep their colours whether or not they could be written.
    QString error;
    tellSlotStoreProblem(slotstore::save(colors, &error) ? QString() : error);
}

void frmColorPicker::tellSlotStoreProblem(const QString& problem)
{
    // Told once: a store that stays unreadable or unwritable would otherwise bring up a box at
    // every store click. A different problem, or the same one after a save went through, is new.
    if (!problem.isEmpty() && problem != slotStoreProblem_)
        toolkit::MsgBoxWarning(this, problem);
    slotStoreProblem_ = problem;
}

void frmColorPicker::lbSlot_MouseDown(int Index, int Button, int Shift, double, double)
{
    if (Button != 1) {
        lbSlot[Index]->setBackColor(lbColor->backColor());
        SaveSlots();
        return;
    }
    if (Shift == 1) {
        ShowGradient(lCurColor, lbSlot[Index]->backColor());
    } else {
        lCurColor = lbSlot[Index]->backColor();
        ShowColors(lCurColor);
    }
    // lCurColor is read anew: the step above may have moved it through the sliders.
    if (opPal[0]->isChecked())
        ShowGradientPalette(lCurColor);
}
