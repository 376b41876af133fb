// Taking a colour from anywhere on the screen: the instruction box, then the snapshot laid over
// every screen with this window kept in front of it.

#include "frmColorPicker.h"

#include "Application.h"
#include "CaptureSession.h"
#include "Snapshot.h"

#include <QPushButton>

void frmColorPicker::wireCapture()
{
    connect(btPick, &QPushButton::clicked, this, [this] { btPick_Click(); });
}

void frmColorPicker::btPick_Click()
{
    toolkit::MsgBoxInfo(this,
        tr("Click once on the scanned screen colour: the colour code of that point is taken!"));
    StartCapture();
    // A snapshot that failed at once has ended the capture and left btPick enabled.
    if (capture_ && capture_->isRunning())
        btPick->setEnabled(false);
}

void frmColorPicker::StartCapture()
{
    if (!snapshotBackend_)
        snapshotBackend_ = capture::makeSnapshotBackend();
    // Only reachable by program (btPick is disabled while a capture runs): one at a time.
    capture_.reset();
    colorBeforeCapture_ = lCurColor;
    captureBusy_ = std::make_unique<toolkit::BusyPointer>();

    // The session reaches back only while this window exists; it goes with the window.
    QPointer<frmColorPicker> self(this);
    auto form = [self]() -> frmColorPicker* { return self.data(); };
    capture::CaptureSession::Callbacks callbacks;
    callbacks.preview = [form](std::int32_t iCol) {
        if (frmColorPicker* f = form())
            f->ShowColors(f->capturedColor(iCol));
    };
    callbacks.picked = [form](std::int32_t iCol) {
        if (frmColorPicker* f = form()) {
            if (f->pickTakesSrgb_ && !f->conversion_.ready())
                f->pickWaiting_ = iCol;
            f->btPick->setEnabled(true);
            f->endCapture();
            if (!f->pickWaiting_)
                f->RememberColor(f->takenColor(iCol));
        }
    };
    callbacks.cancelled = [form] {
        if (frmColorPicker* f = form()) {
            f->captureBusy_.reset(); // a cancel of the desktop's dialog comes before any surface
            f->ShowColors(f->colorBeforeCapture_);
            f->btPick->setEnabled(true);
            f->endCapture();
        }
    };
    callbacks.failed = [form](capture::ResultKind, const QString& message) {
        if (frmColorPicker* f = form()) {
            f->captureBusy_.reset();
            f->endCapture();
            f->btPick->setEnabled(true);
            toolkit::MsgBoxWarning(f, message);
        }
    };
    // Activation brings this window back in front of the surfaces (Form_Activate); the keys still
    // reach the capture, which holds the keyboard. Without a window manager nothing activates a
    // new window, so this window is also put in front as soon as the surfaces show.
    auto inFront = [form] {
        if (frmColorPicker* f = form()) {
            f->show();
            f->raise();
            f->activateWindow();
        }
    };
    callbacks.shown = [form, inFront] {
        if (frmColorPicker* f = form())
            f->captureBusy_.reset();
        inFront();
    };
    callbacks.activated = inFront;
    callbacks.loupeNote = [form](std::int32_t iCol) {
        frmColorPicker* f = form();
        return f ? f->loupeNote(iCol) : QString();
    };
    // Beside the snapshot: the X property is read now, colord answers within its time limit.
    startProfileLookup();

    capture_ = std::make_unique<capture::CaptureSession>(*snapshotBackend_, std::move(callbacks));
    capture_->setSurfaceCursor(lbColor->cursor());
    capture_->start();
}

void frmColorPicker::endCapture()
{
    // Called from the session's own report: it goes once that has returned.
    if (capture_)
        capture_.release()->deleteLater();
}

void frmColorPicker::setSnapshotBackend(std::unique_ptr<capture::SnapshotBackend> backend)
{
    capture_.reset();
    snapshotBackend_ = std::move(backend);
}

capture::CaptureSession* frmColorPicker::captureSession() const
{
    return capture_.get();
}
