// The colour as the designer meant it: during a capture the screen value is converted into sRGB
// through the monitor's profile, where one is in effect, and the window shows the value it does
// not take beside the one it does (lbManaged, in the empty head of the sliders' frame). Which one
// a pick takes, and a profile file chosen by hand, are set in that frame's context menu and kept
// across restarts; the default takes the screen value, as always.

#include "frmColorPicker.h"

#include "CaptureSession.h"
#include "ColorCodes.h"
#include "ManagedPick.h"
#include "SlotStore.h"
#include "Twips.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace {

const QString kPickTakesKey = QStringLiteral("ColorManagement/PickTakes");
const QString kProfileKey = QStringLiteral("ColorManagement/ProfileFile");

// Beside the slots' file, in a file of its own: the slot store rewrites its file line by line and
// keeps nothing of ours in it.
QSettings managementSettings()
{
    const QString folder = QFileInfo(slotstore::filePath()).absolutePath();
    return QSettings(folder + QStringLiteral("/ColorManagement.ini"), QSettings::IniFormat);
}

QString hex(std::int32_t color)
{
    return QString::fromStdString(modColor::HexCode(color));
}

} // namespace

void frmColorPicker::createColorManagement()
{
    lbManaged = new QLabel(Frame1);
    lbManaged->setGeometry(toolkit::twipsRect(90, 45, 2040, 255));
    lbManaged->setTextFormat(Qt::PlainText);
    QFont font = txCol[0]->font();
    font.setPointSizeF(7.5);
    lbManaged->setFont(font);
    lbManaged->setBackgroundRole(QPalette::Window);
    lbManaged->setAutoFillBackground(true);
    lbManaged->setAccessibleName(tr("The other value of the colour, through the monitor profile"));

    actPickTakesSrgb
        = new QAction(tr("A pick takes the &sRGB value (through the monitor profile)"), this);
    actPickTakesSrgb->setCheckable(true);
    actProfileFile = new QAction(tr("Monitor &profile from a file..."), this);
    actDesktopProfile = new QAction(tr("Monitor profile from the &desktop"), this);
    actDesktopProfile->setCheckable(true);
    // On the sliders' frame only: a right click on a slot stores a colour, and a menu of the whole
    // window would take that click.
    Frame1->addActions({ actPickTakesSrgb, actProfileFile, actDesktopProfile });
    Frame1->setContextMenuPolicy(Qt::ActionsContextMenu);

    QSettings settings = managementSettings();
    pickTakesSrgb_ = settings.value(kPickTakesKey).toString() == QLatin1String("srgb");
    profileFile_ = settings.value(kProfileKey).toString();
    actPickTakesSrgb->setChecked(pickTakesSrgb_);
    actDesktopProfile->setChecked(profileFile_.isEmpty());
    managedPick_.useProfileFile(profileFile_);
}

void frmColorPicker::wireColorManagement()
{
    connect(actPickTakesSrgb, &QAction::toggled, this, [this](bool on) { setPickTakesSrgb(on); });
    connect(actProfileFile, &QAction::triggered, this, [this] { chooseProfileFile(); });
    connect(actDesktopProfile, &QAction::triggered, this, [this] { setProfileFile({}); });
}

void frmColorPicker::setPickTakesSrgb(bool srgb)
{
    if (srgb == pickTakesSrgb_)
        return;
    pickTakesSrgb_ = srgb;
    actPickTakesSrgb->setChecked(srgb);
    managementSettings().setValue(
        kPickTakesKey, srgb ? QStringLiteral("srgb") : QStringLiteral("screen"));
}

void frmColorPicker::setProfileFile(const QString& path)
{
    profileFile_ = path;
    actDesktopProfile->setChecked(path.isEmpty());
    managementSettings().setValue(kProfileKey, path);
    // The sources are chosen again at the next capture; --profile still outranks the setting.
    managedPick_.useProfileFile(profileForRun_.isEmpty() ? path : profileForRun_);
}

void frmColorPicker::setProfileForThisRun(const QString& path)
{
    profileForRun_ = path;
    managedPick_.useProfileFile(path.isEmpty() ? profileFile_ : path);
}

void frmColorPicker::chooseProfileFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Monitor profile"),
        profileFile_.isEmpty() ? QStringLiteral("/usr/share/color/icc") : profileFile_,
        tr("ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)"));
    if (!path.isEmpty())
        setProfileFile(path);
}

void frmColorPicker::startProfileLookup()
{
    managedShown_ = -1;
    managedOther_ = -1;
    lbManaged->clear();
    lbManaged->setToolTip({});
    managedPick_.lookUp([this] { profilesFound(); });
}

void frmColorPicker::profilesFound()
{
    // Told only to whoever asked for a conversion; the default never converts and stays quiet.
    if (pickTakesSrgb_ || !profileFile_.isEmpty() || !profileForRun_.isEmpty()) {
        const QStringList untold = managedPick_.untold();
        if (!untold.isEmpty())
            lbManaged->setToolTip(untold.join(QLatin1Char('\n')));
    }
    // A pick made before the answer shows what it takes now.
    if (const auto held = managedPick_.takeHeld()) {
        ShowColors(capturedColor(*held));
        rememberColor(takenColor(*held));
    }
}

QString frmColorPicker::captureScreen() const
{
    const capture::ScreenPlace* screen = capture_ ? capture_->pickScreen() : nullptr;
    return screen ? screen->name : lastCaptureScreen_;
}

std::int32_t frmColorPicker::capturedColor(std::int32_t iCol)
{
    if (iCol < 0)
        return iCol;
    lastCaptureScreen_ = captureScreen();
    const auto value = managedPick_.convert(lastCaptureScreen_, iCol);
    if (!value) {
        const bool asked = pickTakesSrgb_ || !profileFile_.isEmpty() || !profileForRun_.isEmpty();
        lbManaged->setText(
            asked && managedPick_.ready() ? tr("sRGB: no conversion (see tip)") : QString());
        managedShown_ = -1;
        managedOther_ = -1;
        return iCol;
    }
    if (pickTakesSrgb_) {
        const QString mapped
            = value->mapped ? monitorprofile::ManagedPick::mappedMark() : QString();
        lbManaged->setText(tr("screen %1%2").arg(hex(iCol), mapped));
        managedShown_ = value->color;
        managedOther_ = iCol;
        return value->color;
    }
    lbManaged->setText(monitorprofile::ManagedPick::note(*value));
    managedShown_ = iCol;
    managedOther_ = value->color;
    return iCol;
}

std::int32_t frmColorPicker::takenColor(std::int32_t iCol) const
{
    if (!pickTakesSrgb_)
        return iCol;
    const auto value = managedPick_.convert(lastCaptureScreen_, iCol);
    return value ? value->color : iCol;
}

QString frmColorPicker::loupeNote(std::int32_t iCol) const
{
    const capture::ScreenPlace* screen = capture_ ? capture_->pickScreen() : nullptr;
    return screen ? managedPick_.note(screen->name, iCol) : QString();
}

void frmColorPicker::forgetManagedNote(std::int32_t iCol)
{
    // The note belongs to the colour a capture showed; any other colour shown makes it stale.
    if (managedShown_ >= 0 && iCol != managedShown_) {
        managedShown_ = -1;
        managedOther_ = -1;
        lbManaged->clear();
    }
}
