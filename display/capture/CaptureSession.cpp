#include "CaptureSession.h"

#include "CaptureGeometry.h"
#include "Loupe.h"
#include "SurfaceWindow.h"
#include "frmScreen.h"
#include "modColor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace capture {

CaptureSession::CaptureSession(SnapshotBackend& backend, Callbacks callbacks, QObject* parent)
    : QObject(parent)
    , backend_(backend)
    , callbacks_(std::move(callbacks))
    , zoom_(kLoupeZoomDefault)
    , alive_(std::make_shared<bool>(true))
{ }

CaptureSession::~CaptureSession()
{
    if (state_ != State::Showing && state_ != State::Starting)
        return;
    // Not inside a surface's own handler here: the surfaces can go at once.
    for (const QPointer<frmScreen>& surface : surfaces_)
        delete surface.data();
    end();
}

void CaptureSession::setSurfaceCursor(const QCursor& cursor)
{
    cursor_ = cursor;
}

void CaptureSession::setFrontWindow(QWidget* window)
{
    front_ = window;
}

void CaptureSession::start()
{
    if (state_ != State::Idle)
        return;
    state_ = State::Starting;
    focusBefore_ = QApplication::focusWidget();
    activeBefore_ = QApplication::activeWindow();
    // A back end that answers later may find the session gone by then.
    std::weak_ptr<bool> alive = alive_;
    backend_.takeSnapshot([this, alive](SnapshotResult result) {
        if (alive.lock())
            snapshotTaken(std::move(result));
    });
}

void CaptureSession::snapshotTaken(SnapshotResult result)
{
    if (state_ != State::Starting)
        return;
    if (result.kind == ResultKind::Cancelled) {
        state_ = State::Ended;
        if (callbacks_.cancelled)
            callbacks_.cancelled();
        return;
    }
    if (!result.ok()) {
        state_ = State::Ended;
        const ResultKind kind = result.kind == ResultKind::Taken ? ResultKind::Failed : result.kind;
        if (callbacks_.failed)
            callbacks_.failed(
                kind, result.error.isEmpty() ? unreadableScreenMessage() : result.error);
        return;
    }
    snapshot_ = std::move(result.snapshot);
    showSurfaces();
}

QPoint CaptureSession::startingPick() const
{
    // Where the pointer is, if it is over a screen; else the primary screen's centre. Where the
    // compositor places windows, Qt knows no global pointer position (it takes every window's
    // corner for 0,0): the pointer counts only once it moves over a surface.
    const QPoint global = QCursor::pos();
    for (const ScreenPlace& screen : snapshot_.screens) {
        if (frmScreen::compositorPlacesWindows())
            break;
        if (screen.logical.contains(global)) {
            if (auto pixel = pixelAt(screen, QPointF(global - screen.logical.topLeft())))
                return *pixel;
        }
    }
    const int primary = snapshot_.primaryIndex();
    return primary < 0 ? QPoint()
                       : snapshot_.screens[static_cast<std::size_t>(primary)].device.center();
}

void CaptureSession::showSurfaces()
{
    std::weak_ptr<bool> alive = alive_;
    frmScreen::Callbacks callbacks {
        [this](QPoint pixel) { pointAt(pixel); },
        [this](std::optional<QPoint> pixel) { pickAt(pixel.value_or(pick_)); },
        [this](int key, Qt::KeyboardModifiers modifiers) { keyPressed(key, modifiers); },
        [this](int steps) { wheel(steps); },
        [this] { surfaceActivated(); },
        [this](const QImage& picture, quintptr window) {
            return backend_.showInWindow(picture, window);
        },
        // Whoever closes a surface ends the capture: the others would otherwise wait for a
        // click that may never come (the window manager's Alt+F4, a compositor's close).
        [this] { cancel(); },
    };
    std::vector<int> shown; // the screen of each surface
    for (int i = 0; i < static_cast<int>(snapshot_.screens.size()); ++i) {
        const ScreenPlace& screen = snapshot_.screens[static_cast<std::size_t>(i)];
        if (screen.device.isEmpty())
            continue;
        auto* surface = new frmScreen(screen, callbacks);
        surface->setGeometry(screen.logical);
        surface->Picture1->setGeometry(0, 0, surface->width(), surface->height());
        surface->Picture1->setPicture(snapshot_.screenImage(i));
        surface->setCursor(cursor_);
        surfaces_.push_back(surface);
        shown.push_back(i);
    }
    // Asked of the window system only once the surfaces are built: until the back end's copy of
    // the screen is done, the answer would keep them from being built meanwhile.
    pick_ = startingPick();
    const int pickScreen = screenOf(snapshot_.screens, pick_);
    frmScreen* keyboard = nullptr;
    for (std::size_t k = 0; k < surfaces_.size(); ++k) {
        if (shown[k] == pickScreen || !keyboard)
            keyboard = surfaces_[k].data();
    }
    state_ = State::Showing;
    // On Wayland a window made the child of one output's surface stops sway (1.7) from sending
    // the other outputs' surfaces their frame callbacks, so the loupe would never show on them:
    // with several screens the window stays under the surfaces there, as it always has.
    const bool keepFront = !frmScreen::compositorPlacesWindows() || surfaces_.size() == 1;
    frontAside_ = front_ && keepFront && setAside(*front_);
    for (const QPointer<frmScreen>& surface : surfaces_) {
        surface->showOnScreen();
        qCDebug(lcCapture) << "surface for" << surface->screen().name << "logical"
                           << surface->screen().logical << "device" << surface->screen().device
                           << "ratio" << surface->screen().dpr << "shown at" << surface->geometry();
    }
    // Nothing has read a pixel yet: the back end may still be bringing them over.
    if (!backend_.awaitPixels(snapshot_)) {
        end();
        if (callbacks_.failed)
            callbacks_.failed(ResultKind::Failed, unreadableScreenMessage());
        return;
    }
    loupe_ = new Loupe(snapshot_);
    connect(loupe_, &Loupe::closedFromOutside, this, &CaptureSession::cancel);
    // Surfaces laid out for screens that are gone would cover the wrong places.
    connect(qApp, &QGuiApplication::screenRemoved, this, &CaptureSession::cancel);
    showLoupe(pickScreen);
    // The capture's keys reach it while it shows, whichever of the program's windows the window
    // manager makes active (the main window is brought in front of the surfaces). A keyboard
    // grab would not do: the X server refuses it until the window is viewable, which under a
    // window manager is some time after show(), and other platforms have none.
    qApp->installEventFilter(this);
    if (frontAside_) {
        // Back once a surface has the keyboard (surfaceActivated), or after a while where the
        // compositor gives it none.
        std::weak_ptr<bool> stillAlive = alive_;
        QTimer::singleShot(kFrontAsideMs, this, [this, stillAlive] {
            if (stillAlive.lock())
                bringFrontBack();
        });
    } else if (keepFront) {
        keepFrontAbove();
    }
    if (keyboard) {
        keyboard->activateWindow();
        keyboard->setFocus(Qt::OtherFocusReason);
    }
    if (callbacks_.shown)
        callbacks_.shown();
}

void CaptureSession::bringFrontBack()
{
    if (state_ != State::Showing || !frontAside_)
        return;
    frontAside_ = false;
    keepFrontAbove();
}

void CaptureSession::keepFrontAbove()
{
    QWidget* front = front_.data();
    if (!front || surfaces_.empty())
        return;
    // The surface of the screen the front window is on, which is the one it has to stay above.
    const QScreen* screen = front->screen();
    const QString name = screen ? screen->name() : QString();
    frmScreen* below = nullptr;
    for (const QPointer<frmScreen>& surface : surfaces_) {
        frmScreen* candidate = surface.data();
        if (candidate && (!below || candidate->screen().name == name))
            below = candidate;
    }
    if (!below)
        return;
    keepAbove(*front, below);
    frontKeptAbove_ = true;
}

void CaptureSession::showLoupe(int s)
{
    Loupe* loupe = loupe_.data();
    if (!loupe || s < 0 || s >= static_cast<int>(snapshot_.screens.size()))
        return;
    if (frmScreen::compositorPlacesWindows()) {
        // A window of its own would go wherever the compositor puts it: it lies inside the
        // surface of the pick position's screen instead.
        const QRect device = snapshot_.screens[static_cast<std::size_t>(s)].device;
        for (const QPointer<frmScreen>& surface : surfaces_) {
            frmScreen* host = surface.data();
            if (host && host->screen().device == device && loupe->parentWidget() != host) {
                loupe->setParent(host);
                loupe->hide();
            }
        }
    }
    const std::int32_t color = colorAt(pick_);
    loupe->showAt(
        s, pick_, zoom_, color, callbacks_.loupeNote ? callbacks_.loupeNote(color) : QString());
}

Loupe* CaptureSession::loupe() const
{
    return loupe_.data();
}

const ScreenPlace* CaptureSession::pickScreen() const
{
    const int s = screenOf(snapshot_.screens, pick_);
    return s < 0 ? nullptr : &snapshot_.screens[static_cast<std::size_t>(s)];
}

std::vector<frmScreen*> CaptureSession::surfaces() const
{
    std::vector<frmScreen*> shown;
    for (const QPointer<frmScreen>& surface : surfaces_) {
        if (surface)
            shown.push_back(surface.data());
    }
    return shown;
}

std::int32_t CaptureSession::colorAt(QPoint pixel) const
{
    if (screenOf(snapshot_.screens, pixel) < 0 || !snapshot_.image.valid(pixel))
        return -1;
    return modColor::FromQRgb(
        reinterpret_cast<const QRgb*>(snapshot_.image.constScanLine(pixel.y()))[pixel.x()]);
}

void CaptureSession::setPick(QPoint pixel, bool movePointer)
{
    const int s = screenOf(snapshot_.screens, pixel);
    if (s < 0)
        return;
    pick_ = pixel;
    if (movePointer)
        backend_.warpPointer(snapshot_, pixel);
    // Every move is previewed (a main window paces its displays to the screen's frames itself);
    // the loupe, a window of its own that moves and repaints, follows once per pass of the event
    // loop, so that a burst of moves costs one update of it.
    if (!loupeDue_) {
        loupeDue_ = true;
        QMetaObject::invokeMethod(this, &CaptureSession::updateLoupe, Qt::QueuedConnection);
    }
    if (callbacks_.preview)
        callbacks_.preview(colorAt(pixel));
}

void CaptureSession::pointAt(QPoint pixel)
{
    if (state_ == State::Showing)
        setPick(pixel, false);
}

void CaptureSession::pickAt(QPoint pixel)
{
    if (state_ != State::Showing)
        return;
    setPick(pixel, false);
    const std::int32_t color = colorAt(pick_);
    end();
    if (callbacks_.picked)
        callbacks_.picked(color);
}

bool CaptureSession::eventFilter(QObject* watched, QEvent* event)
{
    if (state_ == State::Showing && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isCaptureKey(key->key())) {
            keyPressed(key->key(), key->modifiers());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CaptureSession::isCaptureKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

void CaptureSession::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (state_ != State::Showing)
        return;
    const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        setPick(stepPick(snapshot_.screens, pick_, -step, 0), true);
        break;
    case Qt::Key_Right:
        setPick(stepPick(snapshot_.screens, pick_, step, 0), true);
        break;
    case Qt::Key_Up:
        setPick(stepPick(snapshot_.screens, pick_, 0, -step), true);
        break;
    case Qt::Key_Down:
        setPick(stepPick(snapshot_.screens, pick_, 0, step), true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pickAt(pick_);
        break;
    case Qt::Key_Escape:
        cancel();
        break;
    default:
        break;
    }
}

void CaptureSession::wheel(int steps)
{
    if (state_ != State::Showing)
        return;
    zoom_ = zoomAfterWheel(zoom_, steps);
    updateLoupe();
}

void CaptureSession::updateLoupe()
{
    loupeDue_ = false;
    if (state_ == State::Showing)
        showLoupe(screenOf(snapshot_.screens, pick_));
}

void CaptureSession::surfaceActivated()
{
    if (state_ != State::Showing)
        return;
    bringFrontBack();
    if (callbacks_.activated)
        callbacks_.activated();
}

void CaptureSession::cancel()
{
    if (state_ != State::Showing)
        return;
    end();
    if (callbacks_.cancelled)
        callbacks_.cancelled();
}

void CaptureSession::end()
{
    state_ = State::Ended;
    qApp->removeEventFilter(this);
    disconnect(qApp, &QGuiApplication::screenRemoved, this, &CaptureSession::cancel);
    delete loupe_.data();
    // Before its surface goes: a window transient for a window that is gone would be left to the
    // window manager's guess.
    // A window still set aside comes back the same way.
    if (QWidget* front = front_.data(); front && (frontKeptAbove_ || frontAside_))
        keepAbove(*front, nullptr);
    frontKeptAbove_ = false;
    frontAside_ = false;
    // Closed now, deleted once their own event handlers have returned; each takes its part of
    // the snapshot along, and the session lets go of the whole.
    for (const QPointer<frmScreen>& surface : surfaces_) {
        if (surface)
            surface->close();
    }
    surfaces_.clear();
    snapshot_ = {};
    if (QWidget* window = activeBefore_.data())
        window->activateWindow();
    if (QWidget* widget = focusBefore_.data())
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace capture
