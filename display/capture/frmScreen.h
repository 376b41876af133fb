#pragma once
// A capture surface: a borderless window over one screen showing that screen's part of the
// snapshot. It turns pointer moves, presses, keys and the wheel into snapshot pixels and calls;
// the capture session decides what they do. It knows nothing of the main window.

#include "PictureBox.h"
#include "Snapshot.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace capture {

class frmScreen : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void(QPoint pixel)> moved; // the pointer is over this snapshot pixel
        std::function<void(std::optional<QPoint> pixel)> pressed; // any button, any modifiers
        std::function<void(int key, Qt::KeyboardModifiers modifiers)> key;
        std::function<void(int steps)> wheel; // positive: away from the user
        std::function<void()> activated; // Form_Activate
        // Lets the window system paint the snapshot (see SnapshotBackend::showInWindow).
        std::function<std::unique_ptr<SnapshotBackend::ServerPicture>(const QImage&, quintptr)>
            serverPaint;
        // Closed by anyone but the capture: the window manager (WM_DELETE_WINDOW, Alt+F4) or the
        // compositor. Also called when the capture closes it; the capture tells the two apart.
        std::function<void()> closed;
    };

    // Created hidden, as the capture loads it, for one screen; the capture then sizes it and
    // Picture1 to the screen and gives Picture1 the screen's part of the snapshot (in this order:
    // a picture set before the size would be copied into the new size). Closing it deletes it and
    // its part of the snapshot.
    frmScreen(const ScreenPlace& screen, Callbacks callbacks);
    ~frmScreen() override;

    const ScreenPlace& screen() const { return screen_; }

    // The snapshot pixel under (x, y), in Picture1's twips; none outside this screen.
    std::optional<QPoint> pixelAt(double x, double y) const;
    // Reports the snapshot pixel under (x, y) as the pointer's; nothing outside the screen.
    void PreviewAt(double x, double y);

    // Shows the surface over its screen: placed there (X11), full screen over the whole output
    // (Xwayland), or where the compositor places windows itself (Wayland) full screen on that
    // screen's output.
    void showOnScreen();
    // True where programs cannot place windows or move the pointer (Wayland).
    static bool compositorPlacesWindows();

    void Form_Activate();
    void Picture1_MouseMove(int Button, int Shift, double x, double y);
    void Picture1_MouseDown(int Button, int Shift, double x, double y);

    // The snapshot, twips scale, no border: it lies at the surface's top-left corner, unscaled.
    toolkit::PictureBox* Picture1 = nullptr;

    // The X server paints the snapshot from its own shared memory, and the surface itself paints
    // nothing (no backing store the size of the screen); false where the surface paints it.
    bool serverPaintsSnapshot() const { return serverPicture_ != nullptr; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showWindow();
    std::unique_ptr<SnapshotBackend::ServerPicture> letServerPaint();

    ScreenPlace screen_;
    Callbacks callbacks_;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into a step
    std::unique_ptr<SnapshotBackend::ServerPicture> serverPicture_; // ends before the window
};

} // namespace capture
