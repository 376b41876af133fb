/*
 * Reads and writes the eleven colour slots in the store that slotstore::open returns. All slots
 * sit inside the slotstore::kSection group, with one key per slot index, formed by slotstore::key.
 */
#include "SlotAccess.h"

#include "SlotStore.h"

#include <QDir>

namespace slotaccess {

Colors read()
{
    Colors colors {};
    const auto store = slotstore::open();
    store->beginGroup(slotstore::kSection);
    for (std::size_t i = 0; i < kCount; ++i) {
        bool ok = false;
        const int value
            = store->value(slotstore::key(static_cast<int>(i))).toString().trimmed().toInt(&ok, 10);
        // Text that is not a decimal integer, or a value outside 0..0xFFFFFF such as "-5" or
        // "16777216", becomes slotstore::kMissing.
        colors[i] = ok && value >= 0 && value <= 0xFFFFFF ? value : slotstore::kMissing;
    }
    return colors;
}

bool write(const Colors& colors, QString& error)
{
    const auto store = slotstore::open();
    store->beginGroup(slotstore::kSection);
    for (std::size_t i = 0; i < kCount; ++i)
        store->setValue(slotstore::key(static_cast<int>(i)), QString::number(colors[i]));
    store->endGroup();
    // status is read after sync, so a failure to write the file shows up here rather than going
    // unreported.
    store->sync();
    if (store->status() != QSettings::NoError) {
        error = QStringLiteral("the slots could not be saved to %1")
                    .arg(QDir::toNativeSeparators(store->fileName()));
        return false;
    }
    return true;
}

} // namespace slotaccess
