#pragma once
// The core's problems in the user's language: the core names a problem by its kind and keeps its
// English sentence (marked for lupdate in the core); these look the sentence up in the table and
// put the quoted parts in. Without a table (English) they give the core's own sentence.

#include "IccProfile.h"
#include "PaletteFile.h"
#include "ReadProblem.h"

#include <QString>

#include <string>

namespace translations {

QString colourProblem(notation::ReadProblem kind, const std::string& detail);

// Why a palette file was refused (the line is the caller's to name).
QString paletteProblem(const palettefile::Reading& reading);

// What is wrong with a monitor profile, completing "the profile in <where it came from> ...": "is
// not a display profile", ...
QString profileProblem(colormanage::ProfileProblem kind);

} // namespace translations
