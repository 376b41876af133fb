// How the sources' answers become a conversion or a reason: the first source with a profile for a
// monitor wins, later sources are asked only for the monitors still without one, a bad profile
// is named with what is wrong with it, and each reason is told once.

#include "ColorManager.h"
#include "ProfileBytes.h"

#include <gtest/gtest.h>

#include <map>

namespace monitorprofile {
namespace {

// Answers from a table by monitor name; records who was asked.
class TableSource : public ProfileSource
{
public:
    TableSource(QString name, std::map<QString, Found> answers, QStringList* asked)
        : name_(std::move(name))
        , answers_(std::move(answers))
        , asked_(asked)
    { }
    QString name() const override { return name_; }
    void lookUp(
        const std::vector<Monitor>& monitors, std::function<void(std::vector<Found>)> done) override
    {
        std::vector<Found> found;
        for (const Monitor& m : monitors) {
            *asked_ << name_ + QLatin1Char(':') + m.name;
            const auto it = answers_.find(m.name);
            found.push_back(it != answers_.end() ? it->second : Found::none(name_));
        }
        done(std::move(found));
    }

private:
    QString name_;
    std::map<QString, Found> answers_;
    QStringList* asked_;
};

Found profile(const std::string& bytes, QString origin)
{
    return Found::profile(std::move(origin), QByteArray::fromStdString(bytes));
}

std::vector<ScreenProfile> lookUpNow(ColorManager& manager, const std::vector<Monitor>& monitors)
{
    std::vector<ScreenProfile> answer;
    int calls = 0;
    manager.lookUp(monitors, [&](std::vector<ScreenProfile> p) {
        answer = std::move(p);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    return answer;
}

TEST(ColorManager, FirstSourceWithAProfileWinsPerMonitor)
{
    using colormanage::testing::adobeRgbProfile;
    using colormanage::testing::grayProfile;
    using colormanage::testing::srgbProfile;
    QStringList asked;
    std::vector<std::unique_ptr<ProfileSource>> sources;
    sources.push_back(std::make_unique<TableSource>(QStringLiteral("x11"),
        std::map<QString, Found> {
            { QStringLiteral("A"), profile(srgbProfile(), QStringLiteral("root A")) },
            { QStringLiteral("C"), profile(grayProfile(), QStringLiteral("root C")) } },
        &asked));
    sources.push_back(std::make_unique<TableSource>(QStringLiteral("colord"),
        std::map<QString, Found> {
            { QStringLiteral("B"), profile(adobeRgbProfile(), QStringLiteral("colord B")) },
            { QStringLiteral("D"),
                Found::timedOut(QStringLiteral("colord D"), QStringLiteral("no answer")) } },
        &asked));
    ColorManager manager(std::move(sources));

    const auto profiles = lookUpNow(manager,
        { { 0, QStringLiteral("A") }, { 1, QStringLiteral("B") }, { 2, QStringLiteral("C") },
            { 3, QStringLiteral("D") } });
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(
        asked.join(QLatin1Char(' ')).toStdString(), "x11:A x11:B x11:C x11:D colord:B colord:D");

    EXPECT_TRUE(profiles[0].transform);
    EXPECT_EQ(profiles[0].origin, QStringLiteral("root A"));
    EXPECT_TRUE(profiles[1].transform);
    EXPECT_EQ(profiles[1].origin, QStringLiteral("colord B"));
    // A bad profile is not passed over for the next source's: the user is told what is wrong.
    ASSERT_FALSE(profiles[2].transform);
    EXPECT_EQ(profiles[2].transform.problem().kind, colormanage::ProfileProblem::NotRgb);
    EXPECT_EQ(whyUnconverted(profiles[2]).toStdString(),
        "No colour conversion for screen C: the profile in root C is a display profile, but not "
        "of RGB values.");
    ASSERT_FALSE(profiles[3].transform);
    EXPECT_EQ(profiles[3].transform.problem().kind, colormanage::ProfileProblem::NotFound);
    EXPECT_EQ(whyUnconverted(profiles[3]).toStdString(),
        "No colour conversion for screen D: no monitor profile found (nothing in x11; colord D: "
        "no answer).");

    // Told once per run, whatever the number of captures.
    EXPECT_EQ(manager.untold(profiles).size(), 2);
    EXPECT_TRUE(manager.untold(lookUpNow(manager, { { 2, QStringLiteral("C") } })).isEmpty());
}

TEST(ColorManager, NoSourceIsAReasonToo)
{
    ColorManager manager({});
    const auto profiles = lookUpNow(manager, { { 0, QStringLiteral("A") } });
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_FALSE(profiles[0].transform);
    EXPECT_EQ(whyUnconverted(profiles[0]).toStdString(),
        "No colour conversion for screen A: no monitor profile found (no profile source runs "
        "here).");
}

} // namespace
} // namespace monitorprofile
