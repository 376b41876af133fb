#include "CommandLine.h"

#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#ifndef COLVANE_DISPLAY_MODULE
#define COLVANE_DISPLAY_MODULE "../libexec/colvane/display.so"
#endif

namespace commandline {

namespace {

// The module lies at a fixed place relative to the program, in the build tree as when installed,
// so a package can go under any prefix.
std::string modulePath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return COLVANE_DISPLAY_MODULE;
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.find_last_of('/') + 1);
    return path + COLVANE_DISPLAY_MODULE;
}

} // namespace

int runWithDisplay(int argc, char** argv, const Request& request)
{
    const std::string path = modulePath();
    // Lazy binding: of the module's many imports, a run calls only a part.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Entry = int (*)(int, char**, const Request*);
    auto* entry
        = module ? reinterpret_cast<Entry>(dlsym(module, "colvaneRunWithDisplay")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "colvane: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    // Never unloaded: Qt's objects may outlive the entry point's return until exit.
    return entry(argc, argv, &request);
}

} // namespace commandline
