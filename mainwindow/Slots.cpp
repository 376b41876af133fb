// Colour slots: eleven remembered colours, read once at startup and all written at every store.

#include "frmColorPicker.h"

#include "Application.h"
#include "SlotStore.h"

#include <QDir>
#include <QRadioButton>
#include <QString>

#include <optional>

namespace {

// Plain decimal text, as SaveSlots writes it, within the signed 32-bit range.
std::optional<std::int32_t> readColorValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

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
    const auto store = slotstore::open();
    store->beginGroup(slotstore::kSection);
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        lbSlot[i]->setText(QStringLiteral(" "));
        const QString text
            = store->value(slotstore::key(i), QString::number(slotstore::kMissing)).toString();
        // An entry that cannot be read, or a value the label cannot show, costs only its own slot:
        // the next store writes all eleven, so stopping here would overwrite the later slots'
        // stored colours with their design look.
        const std::optional<std::int32_t> value = readColorValue(text);
        if (!value || !lbSlot[i]->setBackColor(*value))
            lbSlot[i]->setBackColor(slotstore::kMissing);
    }
}

void frmColorPicker::SaveSlots()
{
    const auto store = slotstore::open();
    store->beginGroup(slotstore::kSection);
    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i)
        store->setValue(slotstore::key(i), QString::number(lbSlot[i]->backColor()));
    store->endGroup();
    // QSettings writes the file through QSaveFile (a new file, synced, then renamed over the old
    // one), so an interrupted save leaves either the old store or the new one. A store it cannot
    // write it only reports in status(); the slots on screen keep their colours either way.
    store->sync();
    if (store->status() == QSettings::AccessError) {
        const QString path = QDir::toNativeSeparators(store->fileName());
        toolkit::MsgBoxWarning(this,
            QStringLiteral("颜色记录无法保存：%1\nThe colour slots could not be saved to %1.")
                .arg(path));
    }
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
