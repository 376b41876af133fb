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

#include <QString>

#include <chrono>
#include <cstdint>

namespace slotstore {

QString historyPath();

struct LoadedHistory
{
    history::Colors colors; // newest first
    QString problem; // what the user is told, empty when nothing is wrong
    bool canSave = true; // false when a write would overwrite something that could not be read
};

LoadedHistory loadHistory();

// Puts color at the front (history::add). False, with the message for the user in *error, when
// nothing was written; true also when color is at the front already, or no plain colour.
bool addToHistory(std::int32_t color, QString* error,
    std::chrono::milliseconds patience = std::chrono::milliseconds(50));

// Empties the history: the file stays, with no entry.
bool clearHistory(QString* error);

} // namespace slotstore
