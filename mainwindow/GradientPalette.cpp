// The gradient square in the palette area. It goes through a bitmap file on its way to the
// screen: computed into a buffer, written as cppal.bmp, loaded back as the area's picture and
// deleted again within one call.
//
// The file lives in a folder of this process's own (mode 0700, made on first use), never at a
// fixed shared path, so no other user can plant or swap it between the write and the load.

#include "frmColorPicker.h"

#include "Application.h"
#include "GradientSquare.h"
#include "modBMP.h"
#include "modColor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kSquareFileName = QStringLiteral("cppal.bmp");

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

std::unique_ptr<QTemporaryDir> makePrivateFolder(const QString& parent)
{
    return std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("colvane-XXXXXX")));
}

QString unchangedNote()
{
    return QStringLiteral("渐变调色板没有更新。");
}

} // namespace

void frmColorPicker::setTemporaryFolderForTesting(const QString& parent)
{
    tempParentForTesting_ = parent;
    tempDir_.reset();
}

QString frmColorPicker::temporaryFolder() const
{
    return tempDir_ && tempDir_->isValid() ? tempDir_->path() : QString();
}

bool frmColorPicker::makeTemporaryFolder(QString& error)
{
    // Made again if something removed it since the last square.
    if (tempDir_ && tempDir_->isValid() && QFileInfo(tempDir_->path()).isDir())
        return true;
    tempDir_.reset();

    std::unique_ptr<QTemporaryDir> dir;
    if (!tempParentForTesting_.isEmpty()) {
        dir = makePrivateFolder(tempParentForTesting_);
    } else {
        // The per-user runtime folder is a tmpfs, so the round trip never touches a disk.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            dir = makePrivateFolder(runtime);
        if (!dir || !dir->isValid())
            dir = makePrivateFolder(QDir::tempPath());
    }
    if (!dir->isValid()) {
        error = dir->errorString();
        return false;
    }
    tempDir_ = std::move(dir);
    return true;
}

void frmColorPicker::ShowGradientPalette(std::int32_t lMaxColor)
{
    // No colour, or one with bits past blue: no square is defined for it.
    if (!modColor::IsColorValue(lMaxColor))
        return;

    // The busy pointer goes before a message box comes up.
    const QString problem = [&]() -> QString {
        toolkit::BusyPointer busy;
        QString error;
        if (!makeTemporaryFolder(error))
            return QStringLiteral("无法创建临时文件夹，%1\n%2").arg(unchangedNote(), error);

        std::vector<std::uint8_t> buffer;
        gradient::FillGradientSquare(lMaxColor, iColorStep, buffer);

        const QString path = QDir(tempDir_->path()).filePath(kSquareFileName);
        const RemoveOnExit removeFile(path);
        // The size and buffer are the square's own, so only the file itself can fail.
        try {
            modBMP::SaveBitmap(gradient::kSquareSize, gradient::kSquareSize, buffer,
                QFile::encodeName(path).toStdString());
        } catch (const modBMP::BitmapWriteError& e) {
            return QStringLiteral("无法写入临时文件 %1，%2\n%3")
                .arg(QDir::toNativeSeparators(path), unchangedNote(),
                    QString::fromLocal8Bit(e.what()));
        }
        // Dropped before the load, whose image can then reuse its memory.
        std::vector<std::uint8_t>().swap(buffer);
        const QImage square(path, "BMP");
        if (square.isNull())
            return QStringLiteral("无法读取临时文件 %1，%2")
                .arg(QDir::toNativeSeparators(path), unchangedNote());
        pcMain->setPicture(square);
        return {};
    }();
    if (!problem.isEmpty())
        toolkit::MsgBoxWarning(this, problem);
}
