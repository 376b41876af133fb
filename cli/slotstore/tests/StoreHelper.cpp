// Another run of the program storing one slot, which stops itself (SIGSTOP) at a step of its
// store, so that a test can hold it there beside a window, let it go on, or kill it.
// Usage: slotstore_store_helper <slot> <colour value> <locked|read|written|renamed|none>
// Exit status 0 when the store reported success, 1 when it did not, 2 on a usage error.

#include "SlotStore.h"

#include <QByteArray>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char* stepName(slotstore::StoreStep step)
{
    switch (step) {
    case slotstore::StoreStep::Locked:
        return "locked";
    case slotstore::StoreStep::Read:
        return "read";
    case slotstore::StoreStep::Written:
        return "written";
    case slotstore::StoreStep::Renamed:
        return "renamed";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    bool ok = false;
    const int slot = QByteArray(argv[1]).toInt(&ok);
    const std::int32_t color = ok ? QByteArray(argv[2]).toInt(&ok) : 0;
    if (!ok)
        return 2;
    const char* stop = argv[3];
    slotstore::StoreOptions options;
    options.patience = std::chrono::seconds(10);
    options.onStep = [stop](slotstore::StoreStep step) {
        if (std::strcmp(stepName(step), stop) == 0)
            std::raise(SIGSTOP);
    };
    if (const auto stored = slotstore::store({ { slot, color } }, options); !stored) {
        std::fprintf(stderr, "%s\n",
            slotstore::slotsProblemText(stored.problem()).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
