#pragma once
// The history of picked and copied colours on disk, beside the slot store and shared the same way
// by every run: "history.txt" in the slot store's folder, one "#RRGGBB" a line, newest first
// (history::read and history::write). Each change is one step under the file's lock that reads
// it as it is now, changes it and writes it back whole.
//
// No call throws, waits long or opens anything but a regular file. A file that cannot be read as
// a whole (too large, not text) is never written over; lines that are no entry cost only
// themselves and are dropped at the next write.

#include "ColorHistory.h"
#include "StoreFile.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace slotstore {

QString historyPath();

struct LoadedHistory
{
    history::Colors colors; // newest first
    std::optional<StoreTrouble> problem; // why the file was left alone
    // false when a write would overwrite something that could not be read
    bool canSave() const { return !problem; }
};

LoadedHistory loadHistory();

// Puts color at the front (history::add). A problem when nothing was written; done also when
// color is at the front already, or no plain colour.
StoreResult<void> addToHistory(
    std::int32_t color, std::chrono::milliseconds patience = std::chrono::milliseconds(50));

// Empties the history: the file stays, with no entry.
StoreResult<void> clearHistory();

// A problem of the history file as the user is told it; empty for none.
QString historyProblemText(const StoreTrouble& problem);
QString historyProblemText(const std::optional<StoreTrouble>& problem);

} // namespace slotstore
