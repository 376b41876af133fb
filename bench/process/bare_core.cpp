// The floor for options that show nothing: a program that only builds a QCoreApplication and
// prints one line.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::puts("Colvane 0.0.0");
    return 0;
}
