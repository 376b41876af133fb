#pragma once
// The program's command line. It is read before any application object exists, so that what
// shows nothing (help, version, slots, contrast, usage errors) never needs a display: those run on
// a QCoreApplication, and only the window and --pick make a QApplication.
//
// The rule that keeps the options that show nothing fast: the program (cli/main.cpp and the
// library colvane_commandline) links Qt Core and the pure libraries only. Everything that needs a
// display (Qt Gui, Widgets, DBus, xcb: the window and --pick) lives in the display module, a shared
// library that runWithDisplay loads only for those two. Loading the GUI libraries costs a program
// about as much again as a bare QCoreApplication, in time and in memory, even when it shows
// nothing. An option that shows nothing goes into runWithoutDisplay and must not link anything
// beyond Qt Core; the test commandline_links_core_only fails when the program needs more.
//
// Exit status: 0 done, 1 failed or cancelled (a file that cannot be read, a pick ended with Esc),
// 2 a usage error (the usage is printed to stderr).

#include "Language.h"
#include "Notation.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace commandline {

enum class Action {
    ShowWindow, // no option: the main window
    Help,
    Version,
    Pick,
    PrintSlots,
    LoadSlots,
    PrintHistory,
    Contrast,
    Convert,
    UsageError,
    BadColour, // a colour argument that cannot be read: its problem, no usage
};

enum class Format { Hex, Gimp, Css }; // of --slots

struct Request
{
    Action action = Action::ShowWindow;
    notation::Notation notation = notation::Notation::Hex; // --pick, --history and --convert
    bool allNotations = false; // --format all: every notation, "name<TAB>text" a line
    Format format = Format::Hex; // --slots
    bool managed = false; // --pick: the sRGB value through the monitor's profile
    QString profile; // --profile: the monitor profile chosen by hand (window and --pick)
    QString file; // --load-slots
    std::int32_t first = 0; // --contrast
    std::int32_t second = 0;
    std::vector<std::int32_t> colors; // --convert, as read
    QStringList notes; // what reading them changed: a gamut mapping, a dropped alpha
    QString error; // UsageError, BadColour: what is wrong
    std::optional<translations::Language> language; // --lang
};

// arguments as QCoreApplication::arguments() would give them, the program first.
Request parse(const QStringList& arguments);
QStringList argumentsOf(int argc, char** argv); // without an application object

bool needsDisplay(Action action);

// Every notation of color that it has, one "name<TAB>text" a line (--format all).
std::string notationTable(std::int32_t color);

// Installs the table of the language that --lang, COLVANE_LANG or the desktop chose; needs the
// application object.
void installLanguage(const Request& request);

// Runs an action that shows nothing on a QCoreApplication of its own; returns the exit status.
int runWithoutDisplay(int argc, char** argv, const Request& request);

// The window or --pick: loads the display module and runs it; returns the exit status (1 when the
// module cannot be loaded, with the reason on stderr).
int runWithDisplay(int argc, char** argv, const Request& request);

// --pick: the capture surfaces on their own, the picked colour's code on stdout. In the display
// module (colvane_commandline_pick).
int runPick(int argc, char** argv, const Request& request);

} // namespace commandline
