#pragma once
// The capture surface: a borderless window over the whole primary screen showing one snapshot of
// it. Pointer moves over the snapshot show the colour under the pointer in the main window; a
// press of any button shows the colour at that point and ends the capture.
//
// The surface knows nothing of the main window: what it does there goes through the callbacks.

#include "PictureBox.h"
#include "ScreenAPI.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace capture {

class frmScreen : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<void(std::int32_t iCol)> showColor; // shows a colour (ignores negatives)
        std::function<void()> captureEnded; // the click that ends the capture
        std::function<void()> activateMain; // brings the main window in front of the surface
    };

    // Created hidden, as the capture loads it; closing it deletes it and its snapshot.
    explicit frmScreen(Callbacks callbacks);
    ~frmScreen() override;

    // Shows the colour of the snapshot pixel under (x, y), in Picture1's twips; -1 outside it.
    void PreviewAt(double x, double y);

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
    void showEvent(QShowEvent* event) override;

private:
    void keepOutOfTaskBar();
    std::unique_ptr<WindowPicture> letServerPaint();

    Callbacks callbacks_;
    std::unique_ptr<WindowPicture> serverPicture_; // ends before the window
};

} // namespace capture
