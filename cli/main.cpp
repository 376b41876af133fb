#include "CommandLine.h"

int main(int argc, char** argv)
{
    // Read before any application object exists: what shows nothing never opens a display, and
    // never loads the GUI libraries (see CommandLine.h).
    const commandline::Request request = commandline::parse(commandline::argumentsOf(argc, argv));
    if (commandline::needsDisplay(request.action))
        return commandline::runWithDisplay(argc, argv, request);
    return commandline::runWithoutDisplay(argc, argv, request);
}
