// Which language the program shows, from --lang, COLVANE_LANG and the desktop's UI languages, and
// that the table built into the program is the one installed.

#include "Language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace {

using translations::Language;

// One row of the parameterised table. name becomes the test's name, forced stands for --lang,
// environment for COLVANE_LANG (empty when unset), ui for the desktop's UI languages, and expected
// for the language chooseLanguage must return.
struct Choice
{
    const char* name;
    std::optional<Language> forced;
    const char* environment;
    QStringList ui;
    Language expected;
};

class ChooseLanguage : public ::testing::TestWithParam<Choice>
{
};

// The rows fix the order. A forced language wins over everything. An environment value counts by
// its language part ("zh_CN.UTF-8" is Chinese), and an unknown one such as "fr" is passed over.
// Otherwise the first UI language that is English or Chinese decides. With none known (C, German
// only, an empty list) the result is Chinese.
TEST_P(ChooseLanguage, FollowsForcedThenEnvironmentThenFirstKnownUiLanguage)
{
    const Choice& c = GetParam();
    EXPECT_EQ(translations::chooseLanguage(c.forced, QString::fromLatin1(c.environment), c.ui),
        c.expected);
}

// uiLanguages as QLocale::system() gives them for LANG / LANGUAGE (Qt 6.4).
INSTANTIATE_TEST_SUITE_P(Cases, ChooseLanguage,
    ::testing::Values(Choice { "CLocale", {}, "", { "C" }, Language::Chinese },
        Choice { "NoLanguages", {}, "", {}, Language::Chinese },
        Choice { "English", {}, "", { "en-US", "en-Latn-US", "en" }, Language::English },
        Choice { "BritishEnglish", {}, "", { "en-GB", "en-Latn-GB" }, Language::English },
        Choice { "Chinese", {}, "", { "zh-CN", "zh-Hans-CN", "zh" }, Language::Chinese },
        Choice { "TaiwanChinese", {}, "", { "zh-TW" }, Language::Chinese },
        Choice { "GermanOnly", {}, "", { "de-DE", "de-Latn-DE", "de" }, Language::Chinese },
        Choice { "GermanThenEnglish", {}, "", { "de", "de-DE", "en", "en-US" }, Language::English },
        Choice { "EnglishBeforeChinese", {}, "", { "en", "zh" }, Language::English },
        Choice { "EnvironmentOverLocale", {}, "en", { "zh-CN" }, Language::English },
        Choice { "EnvironmentWithRegion", {}, "zh_CN.UTF-8", { "en-US" }, Language::Chinese },
        Choice { "EnvironmentUnknownIgnored", {}, "fr", { "en-US" }, Language::English },
        Choice { "ForcedOverAll", Language::Chinese, "en", { "en-US" }, Language::Chinese },
        Choice { "ForcedEnglishInC", Language::English, "", { "C" }, Language::English }),
    [](const ::testing::TestParamInfo<Choice>& row) { return std::string(row.param.name); });

TEST(LanguageNamed, TakesTheLanguagePartOfALocaleNameOnly)
{
    // Letter case and whatever follows the language part do not matter: "EN", "zh-Hans" and
    // "en@euro" are all recognised.
    EXPECT_EQ(translations::languageNamed(QStringLiteral("EN")), Language::English);
    EXPECT_EQ(translations::languageNamed(QStringLiteral("zh-Hans")), Language::Chinese);
    EXPECT_EQ(translations::languageNamed(QStringLiteral("en@euro")), Language::English);
    // Rejected: an empty name, C and POSIX, whole words and three-letter codes, a single letter, a
    // trailing digit, and a language other than English or Chinese even with a region.
    for (const char* name : { "", "C", "POSIX", "eng", "english", "e", "zh1", "fr_FR" })
        EXPECT_FALSE(translations::languageNamed(QString::fromLatin1(name))) << name;
}

TEST(Install, ChineseTableComesFromTheProgramAndEnglishRemovesIt)
{
    int argc = 1;
    char name[] = "translations_language";
    char* argv[] = { name, nullptr };
    // translate needs an application object; this one lives only for the length of this test.
    QCoreApplication app(argc, argv);
    const auto shown = [] { return QCoreApplication::translate("frmColorPicker", "Exit"); };
    EXPECT_EQ(shown(), QStringLiteral("Exit"));
    translations::install(Language::Chinese);
    EXPECT_EQ(shown(), QStringLiteral("退出"));
    // Installing the same language twice must not stack a second table; the count of the
    // application's children named "colvane.table" checks that.
    translations::install(Language::Chinese); // again: still one table
    EXPECT_EQ(app.findChildren<QObject*>(QStringLiteral("colvane.table")).size(), 1);
    // Installing English removes the table, so translate gives back the source text again.
    translations::install(Language::English);
    EXPECT_EQ(shown(), QStringLiteral("Exit"));
}

} // namespace
