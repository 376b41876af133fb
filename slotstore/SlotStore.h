#pragma once
// The colour slots' per-user store: application "QelvoColorPicker", section "Slots", keys
// "Color0".."Color10", each a colour value as decimal text, in the INI file
// $XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini (the same layout on every platform, so
// tests and scripts can read it). Used by the main window and by the command line.
//
// Neither call throws, waits long or opens anything but a regular file. A file that could not be
// read as a whole (too large, not text, not INI) is never written over; keys and sections of other
// programs in a readable file are kept line for line.

#include <QString>

#include <array>
#include <cstdint>

namespace slotstore {

constexpr int kSlotCount = 11;
constexpr std::int32_t kMissing = 0xFFFFFF; // a slot never stored shows white
using Colors = std::array<std::int32_t, kSlotCount>;

struct Loaded
{
    Colors colors; // kMissing for every slot that is not stored or cannot be read
    QString problem; // what the user is told, empty when nothing is wrong
    bool canSave = true; // false when a save would overwrite something that could not be read
};

Loaded load();
// Writes all eleven slots. False, with the message for the user in *error, when nothing was
// written (also whenever load() would say !canSave).
bool save(const Colors& colors, QString* error);
QString filePath();
QString key(int index); // "Color0".."Color10"

} // namespace slotstore
