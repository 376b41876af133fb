// The slot store on disk: the file's text is SlotFile's, its reading, locking and replacing
// StoreFile's; this is the user's side of it, what each failure is called.

#include "SlotStore.h"

#include "SlotFile.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace slotstore {

namespace {

const QString kApplication = QStringLiteral("QelvoColorPicker");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The store file as found: absent, read whole, or left alone with the reason for the user.
struct Found
{
    enum class State { Absent, Read, LeftAlone };
    State state = State::Absent;
    SlotFile file;
    mode_t mode = 0;
    QString problem;
};

// reason completes "The colour slots file <path> ...".
Found leftAlone(const QString& path, const QString& reason)
{
    Found found;
    found.state = Found::State::LeftAlone;
    found.problem = QCoreApplication::translate("slotstore",
        "The colour slots file %1 %2. It was not read and will not be "
        "overwritten; until it is mended, slot changes show in the window but "
        "are not saved.")
                        .arg(native(path), reason);
    return found;
}

Found cannotRead(const QString& path, int error)
{
    return leftAlone(path,
        QCoreApplication::translate("slotstore", "cannot be read (%1)").arg(errnoText(error)));
}

Found find(const QString& path)
{
    const FoundFile found = readWhole(path, kMaxFileSize);
    switch (found.reason) {
    case FoundFile::Reason::None:
        break;
    case FoundFile::Reason::CannotRead:
        return cannotRead(path, found.error);
    case FoundFile::Reason::DanglingLink:
        return leftAlone(path,
            QCoreApplication::translate("slotstore", "is a link to a file that does not exist"));
    case FoundFile::Reason::NotRegular:
        return leftAlone(path, QCoreApplication::translate("slotstore", "is not a regular file"));
    case FoundFile::Reason::TooLarge: {
        const QString cap = QString::number(kMaxFileSize / 1024);
        return leftAlone(path,
            QCoreApplication::translate(
                "slotstore", "is larger than %1 KiB, far more than this program writes")
                .arg(cap));
    }
    case FoundFile::Reason::Replaced:
        return leftAlone(
            path, QCoreApplication::translate("slotstore", "was replaced while it was being read"));
    }
    if (found.state == FoundFile::State::Absent)
        return {};

    int badLine = 0;
    std::optional<SlotFile> file = parseSlotFile(found.bytes, &badLine);
    if (!file) {
        if (badLine == 0)
            return leftAlone(path, QCoreApplication::translate("slotstore", "is not a text file"));
        return leftAlone(path,
            QCoreApplication::translate("slotstore", "does not read as a settings file at line %1")
                .arg(badLine));
    }
    Found result;
    result.state = Found::State::Read;
    result.file = std::move(*file);
    result.mode = found.mode;
    return result;
}

QString notSavedMessage(const QString& path, const QString& reason)
{
    return QCoreApplication::translate(
        "slotstore", "The colour slots could not be saved to %1.\n%2")
        .arg(native(path), reason);
}

} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

Loaded load()
{
    const QString path = filePath();
    removeLeftovers(path);
    Found found = find(path);
    Loaded loaded;
    loaded.colors.fill(kMissing);
    if (found.state == Found::State::Read)
        loaded.colors = readColors(found.file);
    loaded.problem = found.problem;
    loaded.canSave = found.state != Found::State::LeftAlone;
    return loaded;
}

bool store(const Changes& changes, QString* error, const StoreOptions& options)
{
    const QString path = filePath();
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const auto step = [&](StoreStep reached) {
        if (options.onStep)
            options.onStep(reached);
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(notSavedMessage(
            path, QCoreApplication::translate("slotstore", "Its folder cannot be made.")));

    StoreLock lock(path);
    int lockError = 0;
    switch (lock.take(options.patience, &lockError)) {
    case StoreLock::Result::Taken:
        break;
    case StoreLock::Result::Busy:
        return fail(notSavedMessage(path,
            QCoreApplication::translate(
                "slotstore", "Another program is saving the colour slots.")));
    case StoreLock::Result::Failed:
        return fail(notSavedMessage(path, errnoText(lockError)));
    }
    step(StoreStep::Locked);

    // Read under the lock: what other runs stored since this one last looked is kept.
    const Found found = find(path);
    if (found.state == Found::State::LeftAlone)
        return fail(found.problem);
    Colors colors = readColors(found.file);
    for (const auto& [index, color] : changes) {
        if (index >= 0 && index < kSlotCount)
            colors[index] = color;
    }
    const QByteArray bytes = renderWithColors(found.file, colors);
    step(StoreStep::Read);

    const QString reason = replaceFile(path, bytes, found.mode, [&] { step(StoreStep::Written); });
    if (!reason.isEmpty())
        return fail(notSavedMessage(path, reason));
    step(StoreStep::Renamed);
    return true;
}

} // namespace slotstore
