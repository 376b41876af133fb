/*
 * Parses the command line before any application object exists, hands a pick and every action
 * other than showing the window to their own runners, and otherwise builds the application,
 * installs the language and loads the main window before running the event loop.
 */
#include "CommandLine.h"
#include "frmColorPicker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Read before any application object exists: what shows nothing never opens a display.
    const commandline::Request request = commandline::parse(commandline::argumentsOf(argc, argv));
    // Both runners' results become the exit code, so no QApplication is made here for them.
    if (request.action == commandline::Action::Pick)
        return commandline::runPick(argc, argv, request);
    if (request.action != commandline::Action::ShowWindow)
        return commandline::runWithoutDisplay(argc, argv, request);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Colvane"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.colvane.Colvane"));
    commandline::installLanguage(request);
    frmColorPicker form;
    // Only a non-empty profile is passed to the window.
    if (!request.profile.isEmpty())
        form.setProfileForThisRun(request.profile);
    form.Form_Load();
    return QApplication::exec();
}
