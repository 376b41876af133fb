#include "CommandLine.h"
#include "DisplayEntry.h"
#include "DisplayVersion.h"
#include "Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#ifndef COLVANE_DISPLAY_MODULE
#define COLVANE_DISPLAY_MODULE "../libexec/colvane/display.so"
#endif

namespace commandline {

namespace {

class Text
{
    Q_DECLARE_TR_FUNCTIONS(commandline)
};

// The module lies at a fixed place relative to the program, in the build tree as when installed,
// so a package can go under any prefix. Only the program's own file tells where that is: a
// relative path would be read against the working directory, and could load any display.so.
enum class ModuleProblem {
    NoOwnPath, // the program's own file is not known; text: the system's reason
};

core::Result<std::string, ModuleProblem> modulePath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof self) {
        return core::problem(ModuleProblem::NoOwnPath,
            std::string(std::strerror(length < 0 ? errno : ENAMETOOLONG)));
    }
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.find_last_of('/') + 1);
    return path + COLVANE_DISPLAY_MODULE;
}

// Tells on stderr, in the user's language, why neither the window nor the pick can run; returns
// the exit status. The text is made only once the language's table is in place.
int refuse(int argc, char** argv, const Request& request, const std::function<QString()>& text)
{
    QCoreApplication app(argc, argv);
    installLanguage(request);
    const QByteArray bytes = QStringLiteral("colvane: %1\n").arg(text()).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    return 1;
}

} // namespace

int runWithDisplay(int argc, char** argv, const Request& request)
{
    const auto found = modulePath();
    if (!found) {
        const std::string why = found.problem().text;
        return refuse(argc, argv, request, [&why] {
            return Text::tr("cannot find the program's own file, which the display module is "
                            "found from: %1")
                .arg(QString::fromLocal8Bit(why.c_str()));
        });
    }
    const QString path = QDir::cleanPath(QString::fromLocal8Bit(found->c_str())); // for messages
    // Lazy binding: of the module's many imports, a run calls only a part.
    void* module = dlopen(found->c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        const QString why = QString::fromLocal8Bit(dlerror());
        return refuse(
            argc, argv, request, [&] { return Text::tr("cannot load %1: %2").arg(path, why); });
    }
    // Checked before the entry is called: the Request it is handed is laid out as this build's
    // headers say, and a module from other sources would read it differently.
    const auto* version = static_cast<const char*>(dlsym(module, kDisplayVersionSymbol));
    const QString own = QStringLiteral(COLVANE_DISPLAY_VERSION);
    if (!version) {
        return refuse(argc, argv, request, [&] {
            return Text::tr("%1 names no version, so it is not the display module of this program "
                            "(Colvane %2): install Colvane again so that the two match")
                .arg(path, own);
        });
    }
    if (std::strcmp(version, COLVANE_DISPLAY_VERSION) != 0) {
        const QString theirs = QString::fromUtf8(version);
        return refuse(argc, argv, request, [&] {
            return Text::tr("%1 is the display module of Colvane %2, but this program is Colvane "
                            "%3: install Colvane again so that the two match")
                .arg(path, theirs, own);
        });
    }
    auto* entry = reinterpret_cast<DisplayEntry>(dlsym(module, kDisplayEntrySymbol));
    if (!entry) {
        const QString why = QString::fromLocal8Bit(dlerror());
        return refuse(
            argc, argv, request, [&] { return Text::tr("cannot load %1: %2").arg(path, why); });
    }
    // Never unloaded: Qt's objects may outlive the entry point's return until exit.
    return entry(argc, argv, &request);
}

} // namespace commandline
