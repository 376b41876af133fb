/*
 * Keeps the colour history in history.txt, in the folder of the file that filePath() names. find
 * reads the file whole, up to history::kMaxFileSize, and treats an absent file as an empty
 * history. loadHistory reads without a lock, after removeLeftovers. addToHistory and clearHistory
 * both go through change: it makes the folder, takes a StoreLock, reads again, applies the edit,
 * and writes through replaceFile only if the list changed. historyProblemText turns a StoreTrouble
 * from either path into a message for the user.
 */
#include "HistoryStore.h"

#include "SlotStore.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace slotstore {

namespace {

// Looks texts up in the "slotstore" translation context, so they are translated with the slot
// store's own messages.
QString tr(const char* text)
{
    return QCoreApplication::translate("slotstore", text);
}

// What find got from disk: the colours and the file's mode bits, so a rewrite can keep the mode.
// The mode stays 0 when there is no file.
struct Read
{
    history::Colors colors;
    mode_t mode = 0;
};

// The history as found; an absent file is an empty history.
StoreResult<Read> find()
{
    // readWhole has three outcomes: a problem, an empty optional for an absent file, or the bytes
    // with their mode.
    const auto file = readWhole(historyPath(), history::kMaxFileSize);
    if (!file)
        return file.problem();
    if (!file.value())
        return Read {};
    const QByteArray& bytes = file.value()->bytes;
    const std::optional<history::Reading> reading = history::read(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The text is left empty; historyProblemText builds the reason through leftAloneReason.
    if (!reading)
        return core::problem(StoreProblem::NotText, QString());
    return Read { reading->colors, file.value()->mode };
}

// One locked read-modify-write of the file.
StoreResult<void> change(
    const std::function<void(history::Colors&)>& edit, std::chrono::milliseconds patience)
{
    const QString path = historyPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return core::problem(StoreProblem::NoFolder, QString());
    // Reading happens only after the lock is held. This way an entry that another program saved in
    // the meantime is part of the list that gets edited, and is not overwritten.
    StoreLock lock(path);
    // A lock not taken within `patience` is handed back unchanged as this call's result.
    if (auto taken = lock.take(patience); !taken)
        return taken;
    auto found = find();
    if (!found)
        return found.problem();
    const history::Colors before = found->colors;
    edit(found->colors);
    // An edit that changes nothing writes nothing. For example, clearing a history that is already
    // empty leaves the file as it is, and does not create one if there was none.
    if (found->colors == before)
        return {};
    const std::string text = history::write(found->colors);
    // The old mode bits are passed on, or 0 when the file was absent.
    return replaceFile(
        path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), found->mode);
}

} // namespace

QString historyPath()
{
    return QFileInfo(filePath()).absolutePath() + QStringLiteral("/history.txt");
}

LoadedHistory loadHistory()
{
    // Leftovers are removed before reading, so they are never taken for the history.
    removeLeftovers(historyPath());
    auto found = find();
    LoadedHistory loaded;
    // On a problem the colours stay empty and the problem is recorded for the caller to show.
    if (found)
        loaded.colors = std::move(found->colors);
    else
        loaded.problem = found.problem();
    return loaded;
}

StoreResult<void> addToHistory(std::int32_t color, std::chrono::milliseconds patience)
{
    return change([color](history::Colors& colors) { history::add(colors, color); }, patience);
}

StoreResult<void> clearHistory()
{
    // Clearing waits at most 50 ms for the lock; adding waits as long as its caller allows.
    return change([](history::Colors& colors) { colors.clear(); }, std::chrono::milliseconds(50));
}

QString historyProblemText(const StoreTrouble& problem)
{
    const QString path = QDir::toNativeSeparators(historyPath());
    const auto notSaved = [&](const QString& reason) {
        return tr("The colour history could not be saved to %1.\n%2").arg(path, reason);
    };
    // Kinds from making the folder, locking or writing say the history was not saved. Every other
    // kind is a problem with reading the file, and the message says the file is left alone.
    switch (problem.kind) {
    case StoreProblem::NoFolder:
        return notSaved(tr("Its folder cannot be made."));
    case StoreProblem::Busy:
        return notSaved(tr("Another program is saving the colour history."));
    case StoreProblem::LockFailed:
    case StoreProblem::WriteFailed:
        return notSaved(problem.text);
    default:
        return tr("The colour history file %1 %2. It was not read and will not be "
                  "overwritten; until it is mended, no colour is added to the history.")
            .arg(path, leftAloneReason(problem, static_cast<qint64>(history::kMaxFileSize)));
    }
}

// With no problem the result is an empty QString.
QString historyProblemText(const std::optional<StoreTrouble>& problem)
{
    return problem ? historyProblemText(*problem) : QString();
}

} // namespace slotstore
