// A second floor for the window: an empty Qt Widgets window with one label of Chinese and Latin
// text, as the window's captions are. What it adds to the empty window is what any window with
// text pays before its first frame: the font configuration read, a Latin and a CJK face loaded
// and mapped, the text shaped.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text Qt window"));
    window.resize(313, 296);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("颜色： Long: 16777215"), &window));
    window.show();
    return QApplication::exec();
}
