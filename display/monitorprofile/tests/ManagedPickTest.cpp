// A managed pick's conversion by screen and the note it gives: the sRGB code, marked where the
// colour lay outside sRGB, and the reason where a screen has no conversion.

#include "ManagedPick.h"
#include "ColorCodes.h"
#include "ProfileBytes.h"

#include <gtest/gtest.h>

namespace monitorprofile {
namespace {

TEST(ManagedPick, ConvertsOnTheScreenPickedOnAndNotesWhatItDid)
{
    colormanage::TransformCache cache;
    const std::string adobe = colormanage::testing::adobeRgbProfile();
    ScreenProfile wide;
    wide.screen = QStringLiteral("A");
    const auto built = cache.transformFor(adobe);
    ASSERT_TRUE(built);
    wide.transform = *built;
    ScreenProfile none; // no source had a profile for it
    none.screen = QStringLiteral("B");

    ManagedPick pick;
    EXPECT_FALSE(pick.ready());
    pick.hold(0x336699);
    pick.setProfiles({ wide, none });
    EXPECT_TRUE(pick.ready());
    EXPECT_EQ(pick.takeHeld(), 0x336699);
    EXPECT_EQ(pick.takeHeld(), std::nullopt);

    // Grey stays grey through any RGB profile with a D65 white: inside sRGB, no mark.
    const auto grey = pick.convert(QStringLiteral("A"), 0x808080);
    ASSERT_TRUE(grey);
    EXPECT_FALSE(grey->mapped);
    EXPECT_EQ(pick.note(QStringLiteral("A"), 0x808080),
        QStringLiteral("sRGB ") + QString::fromStdString(modColor::HexCode(grey->color)));
    // Adobe RGB's pure green lies beyond sRGB.
    const auto green = pick.convert(QStringLiteral("A"), 0x00FF00);
    ASSERT_TRUE(green);
    EXPECT_TRUE(green->mapped);
    EXPECT_TRUE(pick.note(QStringLiteral("A"), 0x00FF00).endsWith(ManagedPick::mappedMark()));
    EXPECT_EQ(pick.whyNot(QStringLiteral("A")), QString());

    for (const QString& screen : { QStringLiteral("B"), QStringLiteral("C") }) {
        SCOPED_TRACE(screen.toStdString());
        EXPECT_EQ(pick.convert(screen, 0x808080), std::nullopt);
        EXPECT_EQ(pick.note(screen, 0x808080), QString());
    }
    EXPECT_EQ(pick.whyNot(QStringLiteral("B")), whyUnconverted(none));
    EXPECT_FALSE(pick.whyNot(QStringLiteral("B")).isEmpty());
    EXPECT_EQ(pick.convert(QStringLiteral("A"), -1), std::nullopt);
}

} // namespace
} // namespace monitorprofile
