// --pick: a capture on its own, without the main window. The picked colour's code goes to stdout,
// exactly as the matching code box would show it, so that a desktop shortcut or a script can use
// it. With --managed the code is of the sRGB value, through the profile of the monitor the colour
// was picked on; the profile is looked up beside the snapshot, and a pick made before the lookup
// has answered (it answers within its time limit) is printed once it has.

#include "CommandLine.h"

#include "CaptureSession.h"
#include "ColorCodes.h"
#include "HistoryStore.h"
#include "ManagedPick.h"
#include "Resources.h"
#include "Snapshot.h"
#include "modColor.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace commandline {

namespace {

void print(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The picked colour as --format asks; empty for a colour the name list does not name.
std::string codeOf(std::int32_t color, const Request& request)
{
    if (request.allNotations)
        return notationTable(color);
    const std::string text = notation::write(request.notation, color);
    return text.empty() ? text : text + "\n";
}

} // namespace

int runPick(int argc, char** argv, const Request& request)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.colvane.Colvane"));
    // The surfaces come and go; the pick ends when the capture does, not with a window.
    QApplication::setQuitOnLastWindowClosed(false);
    installLanguage(request);

    // A back end may answer at once, before the event loop runs, where exit() would be lost.
    std::optional<int> status;
    const auto finish = [&status](int code) {
        status = code;
        QCoreApplication::exit(code);
    };
    monitorprofile::ManagedPick managed(request.profile);
    const capture::CaptureSession* running = nullptr;
    QString pickScreen; // the screen of the last pick position

    const auto printPicked = [&](std::int32_t iCol) {
        std::int32_t shown = iCol;
        if (request.managed) {
            if (const auto value = managed.convert(pickScreen, iCol)) {
                shown = value->color;
                if (value->mapped)
                    print(stderr,
                        "colvane: " + monitorprofile::ManagedPick::mappedSentence().toStdString()
                            + "\n");
            } else if (const QString why = managed.whyNot(pickScreen); !why.isEmpty()) {
                print(stderr, "colvane: " + why.toStdString() + "\n");
            }
        }
        const std::string code = codeOf(shown, request);
        if (code.empty())
            print(
                stderr, "colvane: " + modColor::HexCode(shown) + " has no name in the name list\n");
        else
            print(stdout, code);
        // The code is out whatever the history says: its trouble is only reported.
        if (const auto added = slotstore::addToHistory(shown); !added)
            print(stderr,
                "colvane: " + slotstore::historyProblemText(added.problem()).toStdString() + "\n");
        finish(!code.empty() && std::fflush(stdout) == 0 ? 0 : 1);
    };

    capture::CaptureSession::Callbacks callbacks;
    callbacks.preview = [&](std::int32_t) {
        if (const capture::ScreenPlace* screen = running ? running->pickScreen() : nullptr)
            pickScreen = screen->name;
    };
    callbacks.picked = [&](std::int32_t iCol) {
        if (!modColor::IsColorValue(iCol)) {
            finish(1);
            return;
        }
        if (request.managed && !managed.ready())
            managed.hold(iCol);
        else
            printPicked(iCol);
    };
    if (request.managed) {
        callbacks.loupeNote = [&](std::int32_t iCol) {
            const capture::ScreenPlace* screen = running ? running->pickScreen() : nullptr;
            return screen ? managed.note(screen->name, iCol) : QString();
        };
        managed.lookUp([&] {
            if (const auto held = managed.takeHeld())
                printPicked(*held);
        });
    }
    callbacks.cancelled = [&finish] { finish(1); };
    callbacks.failed = [&finish](capture::ResultKind, const QString& message) {
        print(stderr, "colvane: " + message.toStdString() + "\n");
        finish(1);
    };

    const std::unique_ptr<capture::SnapshotBackend> backend = capture::makeSnapshotBackend();
    capture::CaptureSession session(*backend, callbacks);
    running = &session;
    session.setSurfaceCursor(resources::crosshairCursor());
    session.start();
    if (!status)
        QApplication::exec();
    return status.value_or(1);
}

} // namespace commandline
