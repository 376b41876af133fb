#include "HistoryStore.h"

#include "SlotStore.h"
#include "StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace slotstore {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("slotstore", text);
}

struct Found
{
    bool read = false; // false: absent, or left alone when problem is set
    history::Colors colors;
    mode_t mode = 0;
    QString problem;
};

Found leftAlone(const QString& reason)
{
    Found found;
    found.problem = tr("The colour history file %1 %2. It was not read and will not be "
                       "overwritten; until it is mended, no colour is added to the history.")
                        .arg(QDir::toNativeSeparators(historyPath()), reason);
    return found;
}

Found find()
{
    const FoundFile file = readWhole(historyPath(), history::kMaxFileSize);
    switch (file.reason) {
    case FoundFile::Reason::None:
        break;
    case FoundFile::Reason::CannotRead:
        return leftAlone(tr("cannot be read (%1)").arg(errnoText(file.error)));
    case FoundFile::Reason::DanglingLink:
        return leftAlone(tr("is a link to a file that does not exist"));
    case FoundFile::Reason::NotRegular:
        return leftAlone(tr("is not a regular file"));
    case FoundFile::Reason::TooLarge:
        return leftAlone(tr("is larger than %1 KiB, far more than this program writes")
                             .arg(history::kMaxFileSize / 1024));
    case FoundFile::Reason::Replaced:
        return leftAlone(tr("was replaced while it was being read"));
    }
    Found found;
    if (file.state == FoundFile::State::Absent)
        return found;
    const std::optional<history::Reading> reading = history::read(
        std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())));
    if (!reading)
        return leftAlone(tr("is not a text file"));
    found.read = true;
    found.colors = reading->colors;
    found.mode = file.mode;
    return found;
}

// One locked read-modify-write of the file.
bool change(const std::function<void(history::Colors&)>& edit, QString* error,
    std::chrono::milliseconds patience)
{
    const QString path = historyPath();
    const auto fail = [&](const QString& reason) {
        if (error) {
            *error = tr("The colour history could not be saved to %1.\n%2")
                         .arg(QDir::toNativeSeparators(path), reason);
        }
        return false;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(tr("Its folder cannot be made."));
    StoreLock lock(path);
    int lockError = 0;
    switch (lock.take(patience, &lockError)) {
    case StoreLock::Result::Taken:
        break;
    case StoreLock::Result::Busy:
        return fail(tr("Another program is saving the colour history."));
    case StoreLock::Result::Failed:
        return fail(errnoText(lockError));
    }
    Found found = find();
    if (!found.problem.isEmpty()) {
        if (error)
            *error = found.problem;
        return false;
    }
    const history::Colors before = found.colors;
    edit(found.colors);
    if (found.colors == before)
        return true;
    const std::string text = history::write(found.colors);
    const QString reason = replaceFile(
        path, QByteArray(text.data(), static_cast<qsizetype>(text.size())), found.mode);
    return reason.isEmpty() || fail(reason);
}

} // namespace

QString historyPath()
{
    return QFileInfo(filePath()).absolutePath() + QStringLiteral("/history.txt");
}

LoadedHistory loadHistory()
{
    removeLeftovers(historyPath());
    Found found = find();
    LoadedHistory loaded;
    loaded.colors = std::move(found.colors);
    loaded.problem = found.problem;
    loaded.canSave = found.problem.isEmpty();
    return loaded;
}

bool addToHistory(std::int32_t color, QString* error, std::chrono::milliseconds patience)
{
    return change(
        [color](history::Colors& colors) { history::add(colors, color); }, error, patience);
}

bool clearHistory(QString* error)
{
    return change(
        [](history::Colors& colors) { colors.clear(); }, error, std::chrono::milliseconds(50));
}

} // namespace slotstore
