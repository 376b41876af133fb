// A display module that stands in for the real one: of another build (TEST_MODULE_VERSION), from
// before modules had a version (neither definition), or of this build (TEST_MODULE_MATCHES). Its
// entry only says that it was entered, with which action, so that a test sees whether the program
// called it.

#include "DisplayEntry.h"

#include <cstdio>

#if defined(TEST_MODULE_MATCHES)
#include "DisplayVersion.h"
const char colvaneDisplayVersion[] = COLVANE_DISPLAY_VERSION;
#elif defined(TEST_MODULE_VERSION)
const char colvaneDisplayVersion[] = TEST_MODULE_VERSION;
#endif

int colvaneRunWithDisplay(int argc, char** argv, const commandline::Request* request)
{
    (void)argc;
    (void)argv;
    std::printf("entered %d\n", static_cast<int>(request->action));
    return 7;
}
