// GoogleTest main for suites that need a QApplication (widgets, pixmaps, the clipboard).
#include "Language.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Colvane"));
    // As the program starts in the C locale: the suites compare the window's Chinese texts.
    translations::install(translations::Language::Chinese);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
