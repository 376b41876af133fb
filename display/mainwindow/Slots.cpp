// Colour slots: eleven remembered colours, shared with every other run of the program. A store
// writes only the slot it changed; the window follows what other runs store.

#include "frmColorPicker.h"

#include "Application.h"
#include "SlotStore.h"
#include "StoreWatcher.h"

#include <QRadioButton>
#include <QString>
#include <QTimer>

#include <algorithm>

#include <tuple>

static_assert(std::tuple_size_v<decltype(frmColorPicker::lbSlot)> == slotstore::kSlotCount);

namespace {

// A store held back by another run's lock is tried again after this, then at twice the wait each
// time up to the last. A reload retries too, but a lock can be let go with nothing in the folder
// changing that the watch reports (a holder that opened it only for reading, a folder the system
// cannot watch).
constexpr int kFirstRetryMs = 100;
constexpr int kLastRetryMs = 5000;

} // namespace

void frmColorPicker::wireSlots()
{
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        connect(lbSlot[i], &toolkit::ColorLabel::MouseDown, this,
            [this, i](int Button, int Shift, double x, double y) {
                lbSlot_MouseDown(i, Button, Shift, x, y);
            });
    }
    slotWatcher_ = new StoreWatcher({ slotstore::filePath() }, this);
    connect(slotWatcher_, &StoreWatcher::changed, this, [this] { reloadSlots(); });
    slotRetry_ = new QTimer(this);
    slotRetry_->setSingleShot(true);
    connect(slotRetry_, &QTimer::timeout, this, [this] {
        slotRetry_->setInterval(std::min(2 * slotRetry_->interval(), kLastRetryMs));
        saveUnsavedSlots();
    });
}

void frmColorPicker::GetSlots()
{
    const slotstore::Loaded stored = slotstore::load();
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        lbSlot[i]->setText(QStringLiteral(" "));
        // A value the label cannot show costs only its own slot, and stays in the file.
        if (!lbSlot[i]->setBackColor(stored.colors[i]))
            lbSlot[i]->setBackColor(slotstore::kMissing);
    }
    tellSlotStoreProblem(slotstore::slotsProblemText(stored.problem));
}

void frmColorPicker::SaveSlots()
{
    if (unsavedSlots_.empty())
        return;
    // The slots on screen keep their colours whether or not they could be written; those not
    // written go with the next store or reload.
    const auto saved = slotstore::store(unsavedSlots_);
    if (saved) {
        unsavedSlots_.clear();
    } else {
        slotRetry_->setInterval(kFirstRetryMs);
        slotRetry_->start();
    }
    tellSlotStoreProblem(saved ? QString() : slotstore::slotsProblemText(saved.problem()));
}

void frmColorPicker::saveUnsavedSlots()
{
    // Quietly: the user was told when the store failed, and a failure again says nothing new.
    if (!unsavedSlots_.empty() && !slotstore::store(unsavedSlots_)) {
        slotRetry_->start();
        return;
    }
    unsavedSlots_.clear();
    slotRetry_->stop();
    tellSlotStoreProblem(QString());
}

void frmColorPicker::reloadSlots()
{
    const slotstore::Loaded stored = slotstore::load();
    if (!stored.canSave()) {
        // As at start: told once, and the slots on show stay as they are.
        tellSlotStoreProblem(slotstore::slotsProblemText(stored.problem));
        return;
    }
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        // A slot this window stored but could not write yet keeps the colour it was given.
        const auto unsaved = unsavedSlots_.find(i);
        const std::int32_t color
            = unsaved != unsavedSlots_.end() ? unsaved->second : stored.colors[i];
        if (color != lbSlot[i]->backColor() && !lbSlot[i]->setBackColor(color))
            lbSlot[i]->setBackColor(slotstore::kMissing);
    }
    // A change in the file is often another run's store ending, which frees the lock that held
    // this window's store back.
    saveUnsavedSlots();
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
        unsavedSlots_[Index] = lbSlot[Index]->backColor();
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
