#include "frmScreen.h"

#include "CaptureGeometry.h"
#include "ColorValue.h"
#include "SurfaceWindow.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace capture {

frmScreen::frmScreen(const ScreenPlace& screen, Callbacks callbacks)
    // A tool window without a parent: out of the task bar, and not transient for the main window,
    // whose window manager would otherwise keep the surface above it. Never "stays on top": the
    // main window has to come in front of it.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , screen_(screen)
    , callbacks_(std::move(callbacks))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(toolkit::twipsRect(0, 0, 2670, 2475));

    Picture1 = new toolkit::PictureBox(this, toolkit::BorderStyle::None);
    Picture1->setScaleMode(toolkit::ScaleMode::Twip);
    Picture1->setForeColor(toolkit::kSysWindowText);
    Picture1->setGeometry(toolkit::twipsRect(90, 135, 2250, 2055));
    Picture1->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    connect(Picture1, &toolkit::PictureBox::MouseMove, this,
        [this](int Button, int Shift, double x, double y) {
            Picture1_MouseMove(Button, Shift, x, y);
        });
    connect(Picture1, &toolkit::PictureBox::MouseDown, this,
        [this](int Button, int Shift, double x, double y) {
            Picture1_MouseDown(Button, Shift, x, y);
        });

    keepOutOfTaskBar(*this);
}

frmScreen::~frmScreen() = default;

bool frmScreen::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

void frmScreen::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (callbacks_.closed)
        callbacks_.closed();
}

void frmScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Decided before the window is mapped, so that its first exposure already shows the snapshot.
    // With updates off Qt neither paints nor flushes the window, and allocates no backing store.
    if (!serverPicture_)
        serverPicture_ = letServerPaint();
    setUpdatesEnabled(!serverPicture_);
}

std::unique_ptr<SnapshotBackend::ServerPicture> frmScreen::letServerPaint()
{
    // What Picture1 shows: the snapshot's own buffer as long as nothing was drawn on it.
    const QImage& picture = Picture1->image();
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    if (!callbacks_.serverPaint || Picture1->geometry() != rect() || Picture1->borderWidth() != 0
        || picture.isNull() || picture.devicePixelRatio() != ratio || picture.size() != device)
        return nullptr;
    return callbacks_.serverPaint(picture, winId());
}

bool frmScreen::compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void frmScreen::showOnScreen()
{
    // Picture1 is shown once its window is: shown with it, it would come first, and the first
    // widget shown asks for the accessibility bridge, whose connection to the session bus (a
    // dbus-launch where there is none) would then come before the window is mapped.
    Picture1->hide();
    showWindow();
    Picture1->show();
}

void frmScreen::showWindow()
{
    if (!compositorPlacesWindows()) {
        // Under Xwayland the compositor keeps ordinary windows off its top bar, which would put
        // the snapshot out of register with the screen; a full-screen window covers the whole
        // output, placed by its geometry. On X11 proper the window manager leaves it where it is.
        if (inWaylandSession())
            showFullScreen();
        else
            show();
        return;
    }
    // Qt asks for full screen on the output of the window's screen, which must be set first.
    winId();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == screen_.name && windowHandle())
            windowHandle()->setScreen(screen);
    }
    showFullScreen();
}

void frmScreen::Form_Activate()
{
    if (callbacks_.activated)
        callbacks_.activated();
}

void frmScreen::Picture1_MouseMove(int, int, double x, double y)
{
    PreviewAt(x, y);
}

void frmScreen::Picture1_MouseDown(int, int, double x, double y)
{
    if (callbacks_.pressed)
        callbacks_.pressed(pixelAt(x, y));
}

std::optional<QPoint> frmScreen::pixelAt(double x, double y) const
{
    // Picture1 lies over the whole surface, which lies over the whole screen.
    const QPointF local(x / toolkit::TwipsPerPixelX(), y / toolkit::TwipsPerPixelY());
    return capture::pixelAt(screen_, local);
}

void frmScreen::PreviewAt(double x, double y)
{
    if (const std::optional<QPoint> pixel = pixelAt(x, y); pixel && callbacks_.moved)
        callbacks_.moved(*pixel);
}

// A pointer on the last device column or row of a scaled screen arrives at the logical edge,
// just past Picture1 (see pixelAt), and so reaches the surface itself. Picture1 lies over the
// whole surface, so the surface's own positions are Picture1's.
void frmScreen::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    Picture1_MouseMove(
        0, 0, at.x() * toolkit::TwipsPerPixelX(), at.y() * toolkit::TwipsPerPixelY());
}

void frmScreen::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    Picture1_MouseDown(
        0, 0, at.x() * toolkit::TwipsPerPixelX(), at.y() * toolkit::TwipsPerPixelY());
}

void frmScreen::keyPressEvent(QKeyEvent* event)
{
    if (callbacks_.key)
        callbacks_.key(event->key(), event->modifiers());
    event->accept();
}

void frmScreen::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120; a touchpad sends small parts of one, which add up.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / 120;
    wheelAngle_ -= steps * 120;
    if (steps != 0 && callbacks_.wheel)
        callbacks_.wheel(steps);
    event->accept();
}

} // namespace capture
