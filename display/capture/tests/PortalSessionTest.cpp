// The portal client against the real desktop portal of a headless sway session
// (with_wayland.sh), whose background pixel (x, y) encodes its own position. What the session
// offers comes in COLVANE_TEST_PORTAL: "shot" (the portal works), "none" (no portal runs),
// "refused" (the portal cannot take screenshots).

#include "ScreenshotPortalClient.h"

#include <QDBusConnection>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

QRgb positionColor(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
}

capture::ScreenshotPortalClient::Result takeScreenshot()
{
    capture::ScreenshotPortalClient portal(QDBusConnection::sessionBus());
    std::optional<capture::ScreenshotPortalClient::Result> result;
    portal.request([&result](capture::ScreenshotPortalClient::Result r) { result = std::move(r); });
    EXPECT_TRUE(
        QTest::qWaitFor([&result] { return result.has_value(); }, portal.callTimeout() + 20000));
    return result.value_or(capture::ScreenshotPortalClient::Result {
        {}, capture::ResultKind::Failed, QStringLiteral("no answer at all") });
}

TEST(PortalSession, ScreenshotOrTheMessageForWhatIsMissing)
{
    const QByteArray expect = qgetenv("COLVANE_TEST_PORTAL");
    const auto result = takeScreenshot();
    if (expect == "none") {
        EXPECT_EQ(result.kind, capture::ResultKind::NoPortal);
        return;
    }
    if (expect == "refused") {
        EXPECT_EQ(result.kind, capture::ResultKind::Refused);
        // The session says it is sway's: its portal's remedy.
        EXPECT_EQ(result.error,
            capture::ScreenshotPortalClient::refusedMessage(capture::Desktop::Wlroots));
        return;
    }
    ASSERT_EQ(result.kind, capture::ResultKind::Taken) << result.error.toStdString();
    // The output's device pixels, whatever its scale.
    ASSERT_EQ(result.image.size(), QSize(1280, 1024));
    for (int y = 0; y < 1024; y += 31) {
        for (int x = 0; x < 1280; x += 37)
            ASSERT_EQ(result.image.pixel(x, y), positionColor(x, y)) << x << "," << y;
    }
    EXPECT_EQ(result.image.pixel(1279, 1023), positionColor(1279, 1023));
}

} // namespace
