#pragma once
// The colour slots' per-user store: application "QelvoColorPicker", section "Slots", keys
// "Color0".."Color10", each a colour value as decimal text, in the INI file
// $XDG_CONFIG_HOME/QelvoColorPicker/QelvoColorPicker.ini (the same layout on every platform, so
// tests and scripts can read it). Used by the main window and by the command line.
//
// Every run of the program shares the file: a store changes only the slots it names, in one step
// under the file's lock that reads the file as it is now, sets those keys and writes it back, so
// that whatever order runs store in, every store that succeeded is in the file.
//
// No call throws, waits long or opens anything but a regular file. A file that could not be read as
// a whole (too large, not text, not INI) is never written over; keys and sections of other programs
// in a readable file are kept line for line.

#include "StoreFile.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace slotstore {

constexpr int kSlotCount = 11;
constexpr std::int32_t kMissing = 0xFFFFFF; // a slot never stored shows white
using Colors = std::array<std::int32_t, kSlotCount>;

struct Loaded
{
    Colors colors; // kMissing for every slot that is not stored or cannot be read
    std::optional<StoreTrouble> problem; // why the file was left alone
    // false when a save would overwrite something that could not be read
    bool canSave() const { return !problem; }
};

Loaded load();

using Changes = std::map<int, std::int32_t>; // slot index to its new colour

// The steps of a store, in order, for tests that stop one run at each of them.
enum class StoreStep {
    Locked, // the lock is held, the file not yet read
    Read, // the file is read and the new text made
    Written, // the new file is complete and synced beside the old one
    Renamed, // the new file has replaced the old one; the lock is still held
};

struct StoreOptions
{
    // How long a store waits for another run's store. The window's is short, as it waits on the
    // user's click; another run's store holds the lock for the few milliseconds of a disk sync.
    std::chrono::milliseconds patience { 50 };
    std::function<void(StoreStep)> onStep;
};

// Sets the slots named in changes (indices outside 0..10 are ignored) and keeps every other slot
// as the file holds it now; a slot missing from the file is written white, so the file holds all
// eleven keys. A problem when nothing was written (also whenever load() would say !canSave()).
StoreResult<void> store(const Changes& changes, const StoreOptions& options = {});

// A problem of the slots' file as the user is told it; empty for none.
QString slotsProblemText(const StoreTrouble& problem);
QString slotsProblemText(const std::optional<StoreTrouble>& problem);
// What completes "The colour ... file <path> ..." for a file left alone (the first five kinds and
// NotText, NotSettings); maxSize is the file's cap.
QString leftAloneReason(const StoreTrouble& problem, qint64 maxSize);
QString filePath();
QString key(int index); // "Color0".."Color10"

} // namespace slotstore
