// The entry point of the display module: the main window, or --pick on its own.

#include "CommandLine.h"
#include "DisplayEntry.h"
#include "DisplayVersion.h"
#include "frmColorPicker.h"

#include <QApplication>

// Starts the display module: --pick runs on its own through runPick, before any QApplication is
// made here; every other request gets the application's names, the language, the main window with
// the run's profile if one was given, and the event loop.
const char colvaneDisplayVersion[] = COLVANE_DISPLAY_VERSION;

int colvaneRunWithDisplay(int argc, char** argv, const commandline::Request* request)
{
    if (request->action == commandline::Action::Pick)
        return commandline::runPick(argc, argv, *request);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Colvane"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.colvane.Colvane"));
    commandline::installLanguage(*request);
    frmColorPicker form;
    if (!request->profile.isEmpty())
        form.setProfileForThisRun(request->profile);
    form.Form_Load();
    return QApplication::exec();
}
