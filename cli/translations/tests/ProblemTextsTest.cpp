// The core's problems in the user's language: in English exactly the core's own sentences, in
// Chinese translated down to a colour's problem inside a palette's.

#include "ProblemTexts.h"
#include "Language.h"
#include "PaletteFile.h"
#include "ReadColor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using notation::ReadProblem;
using palettefile::Problem;
using translations::Language;

TEST(ProblemTexts, EnglishIsTheCoresSentenceAndChineseItsTranslation)
{
    int argc = 1;
    char name[] = "translations_problems";
    char* argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);

    // Every kind, with a detail that holds a marker of its own: the Qt tier puts it in as the
    // core does.
    for (int k = 1; k <= static_cast<int>(ReadProblem::NotCssColour); ++k) {
        const auto kind = static_cast<ReadProblem>(k);
        SCOPED_TRACE(notation::sentenceOf(kind));
        ASSERT_STRNE(notation::sentenceOf(kind), "");
        EXPECT_EQ(translations::colourProblem(kind, "x%2").toStdString(),
            notation::problemText(kind, "x%2"));
    }
    const std::string_view css = ":root {\n  --a: #12345;\n}\n";
    const palettefile::Reading palette = palettefile::ReadPalette(css, 11);
    ASSERT_EQ(palette.kind, Problem::NotAColour);
    EXPECT_EQ(
        palette.problem, "--a is not a colour (a hex colour has 3, 4, 6 or 8 digits): \"#12345\"");
    EXPECT_EQ(translations::paletteProblem(palette).toStdString(), palette.problem);
    const palettefile::Reading tooMany = palettefile::ReadPalette("#000000\n#FFFFFF\n", 1);
    EXPECT_EQ(translations::paletteProblem(tooMany).toStdString(), tooMany.problem);

    translations::install(Language::Chinese);
    EXPECT_EQ(translations::colourProblem(ReadProblem::UnexpectedCharacter, "%"),
        QStringLiteral("意外的字符“%”"));
    EXPECT_EQ(translations::paletteProblem(palette),
        QStringLiteral("--a 不是颜色（hex 颜色是 3、4、6 或 8 位）：“#12345”"));
    EXPECT_EQ(
        translations::paletteProblem(tooMany), QStringLiteral("颜色超过 1 个（只有 1 个记录）"));
    translations::install(Language::English);
}

} // namespace
