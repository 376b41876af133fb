// The gradient square in the palette area. It goes through a bitmap file on its way to the
// screen: computed into a buffer, written as cppal.bmp, loaded back as the area's picture and
// deleted again within one call.
//
// The file lives in a folder of this process's own (SquareFolder.h), never at a fixed shared
// path, so no other user can plant or swap it between the write and the load. The folder goes in
// the per-user runtime folder, a tmpfs, so the round trip never touches a disk; when that is
// missing, full or otherwise unusable the square moves to the temporary folder for the rest of
// the run, and the user hears of it once.

#include "frmColorPicker.h"

#include "Application.h"
#include "GradientSquare.h"
#include "SquareFolder.h"
#include "modBMP.h"
#include "modColor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <utility>
#include <vector>

namespace {

// Removes the file at the end of the call, whichever way the call ends.
class RemoveOnExit
{
public:
    explicit RemoveOnExit(QString path)
        : path_(std::move(path))
    { }
    ~RemoveOnExit() { QFile::remove(path_); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QString path_;
};

QString unchangedNote()
{
    return frmColorPicker::tr("The gradient palette was not updated.");
}

// The square for lMaxColor at depth step iColorStep written as a bitmap in folder and loaded back;
// a null image with the reason in *error when either step fails.
QImage roundTrip(
    std::int32_t lMaxColor, std::int16_t iColorStep, const QString& folder, QString* error)
{
    std::vector<std::uint8_t> buffer;
    gradient::FillGradientSquare(lMaxColor, iColorStep, buffer);
    const QString path = QDir(folder).filePath(kSquareFileName);
    const RemoveOnExit removeFile(path);
    // The size and buffer are the square's own, so only the file itself can fail.
    try {
        modBMP::SaveBitmap(gradient::kSquareSize, gradient::kSquareSize, buffer,
            QFile::encodeName(path).toStdString());
    } catch (const modBMP::BitmapWriteError& e) {
        *error = frmColorPicker::tr("The temporary file %1 could not be written. %2\n%3")
                     .arg(QDir::toNativeSeparators(path), unchangedNote(),
                         QString::fromLocal8Bit(e.what()));
        return {};
    }
    // Dropped before the load, whose image can then reuse its memory.
    std::vector<std::uint8_t>().swap(buffer);
    QImage square(path, "BMP");
    if (square.isNull())
        *error = frmColorPicker::tr("The temporary file %1 could not be read. %2")
                     .arg(QDir::toNativeSeparators(path), unchangedNote());
    return square;
}

} // namespace

void frmColorPicker::setTemporaryFoldersForTesting(const QStringList& parents)
{
    squareParents_ = parents;
    squareFolder_.reset();
    squareParent_ = 0;
    cleanedParent_ = -1;
}

QString frmColorPicker::temporaryFolder() const
{
    return squareFolder_ ? squareFolder_->path() : QString();
}

// Chosen once per run, so that the index into them stays valid whatever happens to the
// environment or the folders later.
const QStringList& frmColorPicker::squareParents()
{
    if (squareParents_.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            squareParents_.append(runtime);
        squareParents_.append(QDir::tempPath());
    }
    return squareParents_;
}

// The square on its way through a file, in the current parent folder or, when that fails, in the
// next one for the rest of the run. An empty result when drawn; *notice is set when it moved.
QString frmColorPicker::drawSquareThroughFile(std::int32_t lMaxColor, QString* notice)
{
    const QStringList& parents = squareParents();
    for (;;) {
        const QString& parent = parents.at(squareParent_);
        QString error;
        // Made again if something removed it since the last square.
        if (!squareFolder_ || !squareFolder_->stillThere()) {
            squareFolder_.reset();
            if (cleanedParent_ != squareParent_) {
                removeAbandonedSquareFolders(parent);
                cleanedParent_ = squareParent_;
            }
            squareFolder_ = SquareFolder::make(parent, &error);
            if (!squareFolder_)
                error = tr("The temporary folder could not be made. %1\n%2")
                            .arg(unchangedNote(), error);
        }
        if (squareFolder_) {
            const QImage square = roundTrip(lMaxColor, iColorStep, squareFolder_->path(), &error);
            if (!square.isNull()) {
                pcMain->setPicture(square);
                return {};
            }
        }
        if (squareParent_ + 1 >= parents.size())
            return error;
        if (notice->isEmpty())
            *notice = tr("The temporary folder %1 cannot be used; the gradient palette uses %2 "
                         "instead.\n%3")
                          .arg(QDir::toNativeSeparators(parent),
                              QDir::toNativeSeparators(parents.at(squareParent_ + 1)), error);
        squareFolder_.reset();
        ++squareParent_;
    }
}

void frmColorPicker::ShowGradientPalette(std::int32_t lMaxColor)
{
    // No colour, or one with bits past blue: no square is defined for it.
    if (!modColor::IsColorValue(lMaxColor))
        return;

    // The busy pointer goes before a message box comes up.
    QString notice;
    const QString problem = [&] {
        toolkit::BusyPointer busy;
        return drawSquareThroughFile(lMaxColor, &notice);
    }();

    // Each told once: the square is redrawn at many clicks, and the same failure would otherwise
    // bring up a box at each of them.
    if (!notice.isEmpty() && !squareFallbackTold_) {
        squareFallbackTold_ = true;
        toolkit::MsgBoxWarning(this, notice);
    }
    if (!problem.isEmpty() && problem != squareProblem_)
        toolkit::MsgBoxWarning(this, problem);
    squareProblem_ = problem;
}
