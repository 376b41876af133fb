#pragma once
// One capture, usable with or without a main window: takes the snapshot through the back end,
// lays one surface over each screen, shows the loupe beside the pick position, and reports the
// colour under it as it moves, the colour taken, or that the capture was cancelled.
//
// Pointer: moves over any surface set the pick position; a press of any button takes the colour
// there. Keys (the capture takes them from every window of the program while it shows): arrows move
// the pick position by one device pixel, with Shift by ten, across screens, and the pointer follows
// where the platform allows; Enter or Space take the colour at the pick position; Esc cancels. The
// wheel zooms the loupe. Once the capture ends (picked, cancelled or failed) the surfaces are gone,
// the keyboard focus is back where it was, and the session does nothing more.

#include "Snapshot.h"

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace capture {

class frmScreen;
class Loupe;

class CaptureSession : public QObject
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void(std::int32_t iCol)> preview; // each new pick position; -1 in no pixel
        std::function<void(std::int32_t iCol)> picked; // the colour taken; the capture has ended
        // Esc, or a surface or the loupe closed from outside, or a screen gone, or the desktop's
        // dialog cancelled before anything showed; the capture has ended.
        std::function<void()> cancelled;
        // No snapshot, nothing is shown (the surfaces, where they showed before the pixels turned
        // out unreadable, are gone); kind is never Taken or Cancelled.
        std::function<void(ResultKind kind, const QString& message)> failed;
        std::function<void()> shown; // the surfaces are showing
        std::function<void()> activated; // a surface became the active window
        // A second line under the loupe's code for the colour at the pick position (empty: none).
        std::function<QString(std::int32_t iCol)> loupeNote;
    };

    CaptureSession(SnapshotBackend& backend, Callbacks callbacks, QObject* parent = nullptr);
    ~CaptureSession() override; // closes any surface still showing, reporting nothing

    // The pointer shown over the surfaces (the crosshair by default).
    void setSurfaceCursor(const QCursor& cursor);
    // A window of the program kept in front of the surfaces while they show (the main window),
    // whose displays follow the pick.
    void setFrontWindow(QWidget* window);
    // Takes the snapshot and shows the surfaces, now or when the back end answers.
    void start();
    bool isRunning() const { return state_ == State::Starting || state_ == State::Showing; }
    bool isShowing() const { return state_ == State::Showing; }

    // For the surfaces, and for tests: what the pointer, the keys and the wheel do.
    void pointAt(QPoint pixel); // the pointer is over image pixel (device) pixel
    void pickAt(QPoint pixel); // a press there
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void wheel(int steps);
    void surfaceActivated();
    void cancel(); // as Esc does

    QPoint pickPosition() const { return pick_; } // image pixel
    const ScreenPlace* pickScreen() const; // the screen of the pick position; null when none
    const DesktopSnapshot& snapshot() const { return snapshot_; }
    // The surfaces showing, one per screen; empty before and after.
    std::vector<frmScreen*> surfaces() const;
    Loupe* loupe() const;
    int zoom() const { return zoom_; }
    std::int32_t colorAt(QPoint pixel) const; // 0x00BBGGRR, -1 in a gap or outside

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isCaptureKey(int key);
    enum class State { Idle, Starting, Showing, Ended };
    void snapshotTaken(SnapshotResult result);
    void showSurfaces();
    void setPick(QPoint pixel, bool movePointer);
    void updateLoupe();
    void showLoupe(int s); // beside the pick position, on screen s
    void keepFrontAbove();
    void bringFrontBack(); // the front window set aside while the surfaces mapped
    void end();
    QPoint startingPick() const;

    SnapshotBackend& backend_;
    Callbacks callbacks_;
    State state_ = State::Idle;
    DesktopSnapshot snapshot_;
    std::vector<QPointer<frmScreen>> surfaces_; // closing the main window closes them all
    QPointer<Loupe> loupe_;
    QPoint pick_;
    int zoom_;
    bool loupeDue_ = false; // an update of the loupe is queued
    QCursor cursor_ { Qt::CrossCursor };
    QPointer<QWidget> front_;
    bool frontKeptAbove_ = false; // front_ is transient for a surface
    bool frontAside_ = false; // front_ is hidden until a surface has mapped (setAside)
    static constexpr int kFrontAsideMs = 1000;
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> activeBefore_;
    std::shared_ptr<bool> alive_; // lets a late answer of the back end find the session gone
};

} // namespace capture
