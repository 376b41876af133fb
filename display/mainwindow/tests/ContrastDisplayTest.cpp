// The contrast shown below the name list: against white and black for every colour shown, live
// while a capture runs, and between a gradient's two colours until the next colour is shown.
// And the slots saved as a palette file (Ctrl+S).

#include "CaptureSession.h"
#include "ColorValue.h"
#include "Contrast.h"
#include "FakeSnapshot.h"
#include "FormFixture.h"
#include "frmScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

using modColor::RGB;

std::string shown(const frmColorPicker& form)
{
    return form.lbContrast->text().toStdString();
}

using ContrastDisplay = FormTest;

TEST_F(ContrastDisplay, FollowsEveryColourShown)
{
    struct Case
    {
        std::int32_t color;
        const char* text;
    };
    const Case cases[] = {
        { RGB(255, 255, 255), "白 1.00:1   黑 21.00:1" },
        { RGB(0x77, 0x77, 0x77), "白 4.48:1   黑 4.69:1" },
        { 0, "白 21.00:1   黑 1.00:1" },
        { RGB(255, 0, 0), "白 4.00:1   黑 5.25:1" },
    };
    for (const Case& c : cases) {
        form->ShowColors(c.color);
        EXPECT_EQ(shown(*form), c.text);
    }
    // Typed in a code box, at the web depth: the colour as the bar shows it, reduced.
    form->opModify[2]->click();
    form->txCol[1]->setText(QStringLiteral("#777777"));
    form->SetColors(1);
    EXPECT_EQ(shown(*form), "白 5.74:1   黑 3.66:1"); // #666666
}

TEST_F(ContrastDisplay, GradientShowsItsEndsContrastUntilTheNextColour)
{
    form->ShowColors(RGB(0x77, 0x77, 0x77));
    form->pcSmall_MouseDown(2, 1, 1, 0, 0); // Shift-click on the white swatch
    EXPECT_EQ(shown(*form), "白 1.00:1   黑 21.00:1\n渐变 4.48:1\n大字AA ✓  AA ✗  AAA ✗");
    EXPECT_TRUE(form->lbContrast->toolTip().contains(
        QStringLiteral("#777777 与 #FFFFFF：4.48:1  大字AA：通过  AA：未通过  AAA：未通过")));

    // At the web depth the ends are drawn reduced, and so measured.
    form->opModify[2]->click();
    form->ShowGradient(RGB(0x77, 0x77, 0x77), 0);
    EXPECT_EQ(shown(*form), "白 21.00:1   黑 1.00:1\n渐变 3.66:1\n大字AA ✓  AA ✗  AAA ✗");

    form->ShowColors(RGB(0x66, 0x66, 0x66));
    EXPECT_EQ(shown(*form), "白 5.74:1   黑 3.66:1");
}

TEST_F(ContrastDisplay, FollowsThePointerDuringACapture)
{
    form->setSnapshotBackend(std::make_unique<testsupport::FakeSnapshot>());
    form->btPick->click();
    capture::CaptureSession* session = form->captureSession();
    ASSERT_TRUE(session && session->surfaces().size() == 1);
    capture::frmScreen* surface = session->surfaces()[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    for (const QPoint point : { QPoint(255, 0), QPoint(17, 590), QPoint(611, 333) }) {
        QTest::mouseMove(surface->Picture1, point);
        const std::int32_t color = testsupport::FakeSnapshot::colorAt(point);
        const std::string expected = "白 "
            + modColor::RatioText(modColor::ContrastRatio(color, 0xFFFFFF)) + "   黑 "
            + modColor::RatioText(modColor::ContrastRatio(color, 0));
        // Moves in a run show once per frame.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(*form) == expected; }, 1000))
            << shown(*form) << " for " << expected;
    }
}

using PaletteExport = FormTest;

TEST_F(PaletteExport, SavesTheSlotsWholeOrNotAtAll)
{
    QTemporaryDir dir;
    form->lbSlot[0]->setBackColor(RGB(255, 128, 0));
    form->lbSlot[10]->setBackColor(toolkit::kSysWindowBackground); // shows as white
    QString error;
    ASSERT_TRUE(form->savePaletteFile(dir.filePath(QStringLiteral("slots.css")), error))
        << error.toStdString();
    QFile css(dir.filePath(QStringLiteral("slots.css")));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const QByteArray text = css.readAll();
    EXPECT_TRUE(text.startsWith(":root {\n  --slot-1: #FF8000;\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("  --slot-11: #FFFFFF;\n}\n")) << text.toStdString();

    // A name without a known suffix, or a folder that cannot be written, leaves no file.
    for (const QString& name : { dir.filePath(QStringLiteral("slots.png")),
             dir.filePath(QStringLiteral("missing/slots.gpl")) }) {
        error.clear();
        EXPECT_FALSE(form->savePaletteFile(name, error));
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(name));
    }
}

} // namespace
