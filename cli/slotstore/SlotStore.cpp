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

// The name is both the folder and the file's base name in filePath(), so changing it moves the
// store and earlier slots would read as missing.
const QString kApplication = QStringLiteral("QelvoColorPicker");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The store file as found: nullopt when absent.
struct Read
{
    SlotFile file;
    // Permission bits as readWhole found them, handed to replaceFile so a rewrite keeps them;
    // stays 0 when there is no file.
    mode_t mode = 0;
};

// Three outcomes: a problem (the file is left alone), an empty optional when there is no file, or
// the parsed file with its mode.
StoreResult<std::optional<Read>> find(const QString& path)
{
    const auto found = readWhole(path, kMaxFileSize);
    if (!found)
        return found.problem();
    if (!found.value())
        return std::optional<Read>();
    int badLine = 0;
    std::optional<SlotFile> file = parseSlotFile(found.value()->bytes, &badLine);
    if (!file) {
        // parseSlotFile leaves badLine at 0 only when the bytes are no text at all; otherwise it
        // is the first bad line counted from 1, passed on as where.
        if (badLine == 0)
            return core::problem(StoreProblem::NotText, QString());
        return core::problem(
            StoreProblem::NotSettings, QString(), static_cast<std::size_t>(badLine));
    }
    return std::optional<Read>(Read { std::move(*file), found.value()->mode });
}

// reason completes "The colour slots file <path> ...".
QString leftAlone(const QString& reason)
{
    return QCoreApplication::translate("slotstore",
        "The colour slots file %1 %2. It was not read and will not be "
        "overwritten; until it is mended, slot changes show in the window but "
        "are not saved.")
        .arg(native(filePath()), reason);
}

QString notSavedMessage(const QString& reason)
{
    return QCoreApplication::translate(
        "slotstore", "The colour slots could not be saved to %1.\n%2")
        .arg(native(filePath()), reason);
}

} // namespace

QString leftAloneReason(const StoreTrouble& problem, qint64 maxSize)
{
    switch (problem.kind) {
    case StoreProblem::CannotRead:
        return QCoreApplication::translate("slotstore", "cannot be read (%1)").arg(problem.text);
    case StoreProblem::DanglingLink:
        return QCoreApplication::translate("slotstore", "is a link to a file that does not exist");
    case StoreProblem::NotRegular:
        return QCoreApplication::translate("slotstore", "is not a regular file");
    case StoreProblem::TooLarge:
        // Whole KiB by integer division: kMaxFileSize of 262144 bytes shows as "256".
        return QCoreApplication::translate(
            "slotstore", "is larger than %1 KiB, far more than this program writes")
            .arg(QString::number(maxSize / 1024));
    case StoreProblem::Replaced:
        return QCoreApplication::translate("slotstore", "was replaced while it was being read");
    case StoreProblem::NotText:
        return QCoreApplication::translate("slotstore", "is not a text file");
    case StoreProblem::NotSettings:
        return QCoreApplication::translate(
            "slotstore", "does not read as a settings file at line %1")
            .arg(static_cast<qulonglong>(problem.where));
    case StoreProblem::NoFolder:
    case StoreProblem::Busy:
    case StoreProblem::LockFailed:
    case StoreProblem::WriteFailed:
        // These kinds are about writing, not the file's content, so the result is the problem's
        // own text, which is empty for NoFolder and Busy as created here.
        break;
    }
    return problem.text;
}

QString slotsProblemText(const StoreTrouble& problem)
{
    // Kinds raised while writing become a "could not be saved" message; every other kind means the
    // file was found unreadable and is reported as left alone.
    switch (problem.kind) {
    case StoreProblem::NoFolder:
        return notSavedMessage(
            QCoreApplication::translate("slotstore", "Its folder cannot be made."));
    case StoreProblem::Busy:
        return notSavedMessage(QCoreApplication::translate(
            "slotstore", "Another program is saving the colour slots."));
    case StoreProblem::LockFailed:
    case StoreProblem::WriteFailed:
        return notSavedMessage(problem.text);
    default:
        return leftAlone(leftAloneReason(problem, kMaxFileSize));
    }
}

QString slotsProblemText(const std::optional<StoreTrouble>& problem)
{
    return problem ? slotsProblemText(*problem) : QString();
}

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

Loaded load()
{
    const QString path = filePath();
    // Cleared before reading so a killed run's new file or stale lock does not linger;
    // removeLeftovers acts only when it can take the lock without waiting.
    removeLeftovers(path);
    const auto found = find(path);
    Loaded loaded;
    // Filled first so a missing file or a problem yields every slot as kMissing.
    loaded.colors.fill(kMissing);
    if (!found)
        loaded.problem = found.problem();
    else if (found.value())
        loaded.colors = readColors(found.value()->file);
    return loaded;
}

StoreResult<void> store(const Changes& changes, const StoreOptions& options)
{
    const QString path = filePath();
    const auto step = [&](StoreStep reached) {
        if (options.onStep)
            options.onStep(reached);
    };
    // The folder must exist before the lock, since the lock file sits beside the store file.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return core::problem(StoreProblem::NoFolder, QString());

    StoreLock lock(path);
    if (auto taken = lock.take(options.patience); !taken)
        return taken;
    step(StoreStep::Locked);

    // Read under the lock: what other runs stored since this one last looked is kept.
    const auto found = find(path);
    // Refusing here, under the lock, keeps an unreadable file from being overwritten, matching
    // load()'s canSave().
    if (!found)
        return found.problem();
    // With no file, an empty SlotFile reads as all kMissing and renderWithColors adds a new
    // "[Slots]" section holding all eleven keys.
    const SlotFile file = found.value() ? found.value()->file : SlotFile();
    Colors colors = readColors(file);
    // Out-of-range indices are skipped: changes {3: 255, 11: 0} alter slot 3 only.
    for (const auto& [index, color] : changes) {
        if (index >= 0 && index < kSlotCount)
            colors[index] = color;
    }
    const QByteArray bytes = renderWithColors(file, colors);
    step(StoreStep::Read);

    // Mode 0 for a new file makes replaceFile skip fchmod, keeping the mode the file was created
    // with.
    auto written = replaceFile(
        path, bytes, found.value() ? found.value()->mode : 0, [&] { step(StoreStep::Written); });
    if (!written)
        return written;
    // Reported while the lock is still held; it is released when lock is destroyed on return.
    step(StoreStep::Renamed);
    return {};
}

} // namespace slotstore
