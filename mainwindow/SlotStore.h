#pragma once
// Where the colour slots are kept: the per-user settings store, application "QelvoColorPicker",
// section "Slots", keys "Color0".."Color10", each a colour value as decimal text.
//
// On Linux this is an INI file in the user's config folder,
// $XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini. The INI format is named explicitly so the
// file has the same layout on every platform, and so tests and scripts can read it.

#include <QSettings>
#include <QString>

#include <cstdint>
#include <memory>

namespace slotstore {

inline const QString kApplication = QStringLiteral("QelvoColorPicker");
inline const QString kSection = QStringLiteral("Slots");
constexpr std::int32_t kMissing = 0xFFFFFF; // a slot never stored shows white

inline std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, kApplication, kApplication);
}

inline QString key(int index)
{
    return QStringLiteral("Color") + QString::number(index);
}

} // namespace slotstore
