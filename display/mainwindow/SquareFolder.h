#pragma once
// The private folder (mode 0700) that the gradient square's temporary bitmap goes through, one per
// window, named "colvane-XXXXXX" under the runtime or temporary folder.
//
// The folder's owner holds flock() on it while the folder lives. The kernel drops that lock when
// the process ends, however it ends, so a later run tells a folder left by a killed run from one
// in use without trusting a process id that may have been reused.

#include <QString>

#include <memory>

inline const QString kSquareFileName = QStringLiteral("cppal.bmp");

class SquareFolder
{
public:
    // Null, with the reason in *error, when no folder can be made under parent.
    static std::unique_ptr<SquareFolder> make(const QString& parent, QString* error);
    ~SquareFolder(); // removes the bitmap if one is left, then the folder
    SquareFolder(const SquareFolder&) = delete;
    SquareFolder& operator=(const SquareFolder&) = delete;

    QString path() const { return path_; }
    bool stillThere() const; // false once something else removed or replaced the folder

private:
    SquareFolder(QString path, int fd);
    QString path_;
    int fd_;
};

// Removes the folders under parent that earlier runs left: only "colvane-XXXXXX" folders of this
// user that no live process holds, and only when they hold nothing but a square's bitmap.
void removeAbandonedSquareFolders(const QString& parent);
