// Taking a colour from anywhere on the screen: the instruction box, then a snapshot laid over the
// whole screen with this window kept in front of it.

#include "frmColorPicker.h"

#include "Application.h"
#include "ScreenAPI.h"
#include "frmScreen.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void frmColorPicker::wireCapture()
{
    connect(btPick, &QPushButton::clicked, this, [this] { btPick_Click(); });
}

void frmColorPicker::btPick_Click()
{
    toolkit::MsgBoxInfo(
        this, QStringLiteral("在扫描到的屏幕颜色上点击一下鼠标，该位置的颜色代码即被捕获完成！"));
    StartCapture();
    btPick->setEnabled(false);
}

void frmColorPicker::StartCapture()
{
    if (!screenApi_)
        screenApi_ = capture::makeScreenAPI();
    // Only reachable by program (btPick is disabled while a surface shows): one surface at a time.
    if (frmScreen_)
        delete frmScreen_.data();

    QScreen* screen = QGuiApplication::primaryScreen();
    {
        toolkit::BusyPointer busy;

        // The surface reaches back only while this window exists.
        QPointer<frmColorPicker> self(this);
        auto* surface = new capture::frmScreen({
            [self](std::int32_t iCol) {
                if (frmColorPicker* form = self.data())
                    form->ShowColors(iCol);
            },
            [self] {
                if (frmColorPicker* form = self.data())
                    form->btPick->setEnabled(true);
            },
            [self] {
                if (frmColorPicker* form = self.data()) {
                    form->show();
                    form->raise();
                    form->activateWindow();
                }
            },
        });
        frmScreen_ = surface;
        // Closing this window ends the program and the surface with it; a window destroyed
        // without closing (a test's) takes its surface along too.
        connect(this, &QObject::destroyed, surface, [surface] { delete surface; });

        surface->setGeometry(screen ? screen->geometry() : QRect());
        surface->Picture1->setGeometry(0, 0, surface->width(), surface->height());
        surface->setCursor(lbColor->cursor());
        // Taken while the surface is still hidden, so the snapshot shows what lies under it.
        surface->Picture1->setPicture(screenApi_->SnapScreen());
        surface->show();
        // Activation brings this window back in front (Form_Activate). Without a window manager
        // nothing activates a new window, so ask for it; and until the activation arrives this
        // window is put back on top right away: the request follows the surface's map.
        surface->activateWindow();
        raise();
    }
}

void frmColorPicker::setScreenAPI(std::unique_ptr<capture::ScreenAPI> api)
{
    screenApi_ = std::move(api);
}

capture::frmScreen* frmColorPicker::captureSurface() const
{
    return frmScreen_.data();
}
