// --pick: the capture surface without the main window. The picked colour's code goes to stdout,
// exactly as the matching code box would show it, so that a desktop shortcut or a script can use
// it.

#include "CommandLine.h"

#include "ColorCodes.h"
#include "ScreenAPI.h"
#include "frmScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include <cstdio>
#include <string>

namespace commandline {

namespace {

std::string codeOf(std::int32_t color, Format format)
{
    switch (format) {
    case Format::Rgb:
        return modColor::RgbCode(color);
    case Format::Long:
        return modColor::LongCode(color);
    case Format::Hex:
    case Format::Gimp:
    case Format::Css:
        break;
    }
    return modColor::HexCode(color);
}

} // namespace

int runPick(int argc, char** argv, const Request& request)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.colvane.Colvane"));
    QApplication::setQuitOnLastWindowClosed(false);

    const std::unique_ptr<capture::ScreenAPI> screenApi = capture::makeScreenAPI();
    std::int32_t shown = -1;
    auto* surface = new capture::frmScreen({
        [&shown](std::int32_t iCol) {
            if (iCol >= 0)
                shown = iCol & 0xFFFFFF;
        },
        [&shown, &request] {
            if (shown < 0) {
                QCoreApplication::exit(1);
                return;
            }
            const std::string line = codeOf(shown, request.format) + "\n";
            std::fwrite(line.data(), 1, line.size(), stdout);
            QCoreApplication::exit(std::fflush(stdout) == 0 ? 0 : 1);
        },
        {},
    });
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), surface);
    QObject::connect(cancel, &QShortcut::activated, surface, [surface] {
        surface->close();
        QCoreApplication::exit(1);
    });

    QScreen* screen = QGuiApplication::primaryScreen();
    surface->setGeometry(screen ? screen->geometry() : QRect());
    surface->Picture1->setGeometry(0, 0, surface->width(), surface->height());
    surface->Picture1->setPicture(screenApi->SnapScreen());
    surface->show();
    surface->activateWindow();
    // A click closes the surface, which deletes itself; Esc leaves it to this.
    const QPointer<capture::frmScreen> open(surface);
    const int status = QApplication::exec();
    delete open.data();
    return status;
}

} // namespace commandline
