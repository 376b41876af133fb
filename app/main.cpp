#include "frmColorPicker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Colvane"));
    frmColorPicker form;
    form.Form_Load();
    return QApplication::exec();
}
