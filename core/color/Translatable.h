#pragma once
// Marks a sentence of the core that the program shows in the user's language. lupdate reads the
// marker as QT_TRANSLATE_NOOP (scripts/lupdate.sh tells it so), and the Qt tier looks the sentence
// up with QCoreApplication::translate(context, sentence), so the core names its sentences once
// and stays free of Qt.
#define COLVANE_TRANSLATABLE(context, sentence) sentence
