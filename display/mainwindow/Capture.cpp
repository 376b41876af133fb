// Taking a colour from anywhere on the screen: the instruction box, then the snapshot laid over
// every screen with this window kept in front of it.

#include "frmColorPicker.h"

#include "Application.h"
#include "CaptureSession.h"
#include "Snapshot.h"

#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <utility>

void frmColorPicker::wireCapture()
{
    connect(btPick, &QPushButton::clicked, this, [this] { btPick_Click(); });
    previewFrame_ = new QTimer(this);
    previewFrame_->setSingleShot(true);
    previewFrame_->setTimerType(Qt::PreciseTimer);
    connect(previewFrame_, &QTimer::timeout, this, [this] {
        if (previewDue_)
            showPreview();
    });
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
            f->previewColor(iCol);
    };
    callbacks.picked = [form](std::int32_t iCol) {
        if (frmColorPicker* f = form()) {
            f->flushPreview(); // the displays show the colour taken
            const bool waits = f->pickTakesSrgb_ && !f->managedPick_.ready();
            if (waits)
                f->managedPick_.hold(iCol);
            f->btPick->setEnabled(true);
            f->endCapture();
            if (!waits)
                f->rememberColor(f->takenColor(iCol));
        }
    };
    callbacks.cancelled = [form] {
        if (frmColorPicker* f = form()) {
            f->flushPreview();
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
    // new window, so this window is also put in front as soon as the surfaces show. Hidden, it is
    // set aside by the session until the surfaces have mapped (Wayland), which shows it again.
    auto inFront = [form] {
        if (frmColorPicker* f = form(); f && !f->isHidden()) {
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
    capture_->setFrontWindow(this);
    capture_->start();
}

void frmColorPicker::previewColor(std::int32_t iCol)
{
    // A pointer reports moves far more often than the screen shows frames (a mouse up to a
    // thousand a second), and updating the displays costs more than a move's share of a frame:
    // the code boxes, sliders and labels repaint. The first move of a run shows at once; the
    // others only leave their colour, and the last one left shows when the frame is over.
    previewDue_ = iCol;
    if (!previewFrame_->isActive())
        showPreview();
}

void frmColorPicker::showPreview()
{
    const std::int32_t iCol = *std::exchange(previewDue_, std::nullopt);
    ShowColors(capturedColor(iCol));
    const QScreen* shownOn = screen();
    const qreal hz = shownOn ? shownOn->refreshRate() : 0;
    // A screen that reports no rate, or an odd one, gets 60 Hz's frame.
    previewFrame_->start(hz >= 30 && hz <= 500 ? static_cast<int>(std::lround(1000 / hz)) : 16);
}

void frmColorPicker::flushPreview()
{
    if (previewDue_)
        showPreview();
    previewFrame_->stop();
}

void frmColorPicker::endCapture()
{
    previewDue_.reset();
    previewFrame_->stop();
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
