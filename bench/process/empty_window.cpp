// The floor for start-up and memory figures: an empty Qt Widgets window, built like colvane.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(313, 296);
    window.show();
    return QApplication::exec();
}
