// The program's command line as a user meets it: exit status, what is printed where, and what
// the slot store holds afterwards. Every run has no display to connect to, so an option that
// needed one would fail here.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include "Notation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What one run of the program left: its exit status and everything it wrote to stdout and stderr,
// read in full after it ended.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Each test gets its own empty config folder and file folder. The slot store and history therefore
// start absent, and the files that file() writes stay apart from the store.
class CommandLine : public ::testing::Test
{
protected:
    // locale: the locale variables of the run, "NAME=value" each; without them the C locale with
    // the English texts, which most cases compare.
    Outcome run(const QStringList& arguments, const QByteArray& input = {},
        const QStringList& locale
        = { QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("COLVANE_LANG=en") })
    {
        // Every variable that could give the run a display or a language is stripped. Only
        // `locale` then decides the language. For example, a LANG=zh_CN.UTF-8 in the tester's
        // shell would otherwise turn the English texts the cases compare into Chinese.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG",
                 "LANGUAGE", "LC_ALL", "LC_MESSAGES", "COLVANE_LANG" })
            env.remove(QString::fromLatin1(name));
        // The program's slot store and history go into this test's temporary folder, which is
        // where storeBytes and the history test look for them.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        // Each entry is split at its first '='. For example, "LANG=zh_CN.UTF-8" sets LANG to
        // zh_CN.UTF-8; everything after that first '=' is kept as the value.
        for (const QString& variable : locale)
            env.insert(
                variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(COLVANE_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted());
        // Input is written and the channel closed before waiting. A run that reads standard input
        // (--load-slots -) then sees the end of input instead of waiting until the 30-second
        // limit.
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        // A crash is reported as such here, apart from the checks on the exit code.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return { process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError() };
    }

    // Writes `content` to `name` in the file folder, replacing any earlier file of that name, and
    // returns the full path to pass as an argument.
    QString file(const char* name, const QByteArray& content)
    {
        const QString path = files_.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }

    // Raw bytes of the slot store, or empty when it cannot be opened, for example before the first
    // save. Comparing these bytes before and after a failed load shows that no slot changed.
    QByteArray storeBytes()
    {
        QFile f(config_.filePath(QStringLiteral("QelvoColorPicker/QelvoColorPicker.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir config_;
    QTemporaryDir files_;
};

// Eleven distinct colours, one for each slot, written as --slots prints them (uppercase #RRGGBB),
// so a round trip can be compared byte for byte. Adding one more line makes twelve, one more than
// the slots hold.
const QByteArray kEleven = "#FF8000\n#000000\n#FFFFFF\n#010203\n#8FBC8B\n#0A00AB\n#FF0000\n"
                           "#00FF00\n#0000FF\n#777777\n#FE0180\n";

// One case is one run: its exit status, its exact stdout, and either an empty stderr or a fragment
// of it.
TEST_F(CommandLine, OptionTable)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QByteArray out; // exact
        QByteArray err; // contained; empty means stderr must be empty
    };
    // Every case that expects text on stderr is a usage error, so the usage must appear in each of
    // them.
    const QByteArray usage = "Usage: ";
    const Case cases[] = {
        { { "--version" }, 0, "Colvane 1.0.0\n", "" },
        { { "-v" }, 0, "Colvane 1.0.0\n", "" },
        { { "--contrast", "#777777", "white" }, 0,
            "4.48:1  AA large text: pass  AA: fail  AAA: fail\n", "" },
        { { "--contrast", "black", "255,255,255" }, 0,
            "21.00:1  AA large text: pass  AA: pass  AAA: pass\n", "" },
        { { "--contrast", "7763574", "#FFFFFF" }, 0, // 7763574 is #767676
            "4.54:1  AA large text: pass  AA: pass  AAA: fail\n", "" },
        { { "--contrast", "Navy", "navy" }, 0, "1.00:1  AA large text: fail  AA: fail  AAA: fail\n",
            "" },
        // Usage errors: the usage on stderr, nothing on stdout, status 2.
        { { "--bogus" }, 2, "", "Unknown option 'bogus'" },
        { { "-platform", "xcb" }, 2, "", "Unknown option 'platform'" },
        { { "stray" }, 2, "", "unexpected argument \"stray\"" },
        { { "--contrast", "white" }, 2, "", "--contrast takes two colours" },
        { { "--contrast", "a", "b", "c" }, 2, "", "--contrast takes two colours" },
        { { "--pick", "--slots" }, 2, "", "choose one of" },
        { { "--pick", "--format", "gpl" }, 2, "",
            "--format of --pick is one of hex, rgb, long, name" },
        { { "--convert", "red", "--format", "css" }, 2, "",
            "--format of --convert is one of hex, rgb, long, name, css-rgb, hsl, hwb, hsv, cmyk, "
            "lab, lch, oklab, oklch, p3, srgb, all; not \"css\"" },
        { { "--history", "--format", "all" }, 2, "", "--format of --history is one of hex" },
        { { "--convert" }, 2, "", "--convert takes one colour or more" },
        { { "--convert", "red", "--contrast" }, 2, "", "choose one of" },
        { { "--slots", "--format", "rgb" }, 2, "", "--format of --slots is hex, gpl or css" },
        { { "--format", "hex" }, 2, "",
            "--format goes with --pick, --slots, --history or --convert" },
        { { "--history", "--format", "css" }, 2, "",
            "--format of --history is one of hex, rgb, long, name" },
        { { "--history", "--slots" }, 2, "", "choose one of" },
        { { "--slots", "--format" }, 2, "", "Missing value after '--format'" },
        { { "--load-slots" }, 2, "", "Missing value after '--load-slots'" },
        { { "--load-slots", "" }, 2, "", "--load-slots needs a file name" },
        { { "--managed" }, 2, "", "--managed goes with --pick" },
        { { "--slots", "--managed" }, 2, "", "--managed goes with --pick" },
        { { "--convert", "red", "--managed" }, 2, "", "--managed goes with --pick" },
        { { "--convert", "red", "--profile", "x.icc" }, 2, "",
            "--profile goes with --pick or the window" },
        { { "--contrast", "red", "blue", "--profile", "x.icc" }, 2, "",
            "--profile goes with --pick or the window" },
        { { "--pick", "--profile", "" }, 2, "", "--profile needs a file name" },
        { { "--lang", "fr", "--version" }, 2, "", "--lang is zh or en, not \"fr\"" },
        { { "--lang" }, 2, "", "Missing value after '--lang'" },
    };
    for (const Case& c : cases) {
        // All cases share one test, so each failure is labelled with its arguments joined by
        // spaces, for example "--contrast white".
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out.toStdString(), c.out.toStdString());
        // An empty expectation requires stderr to be empty. Otherwise both the fragment and
        // "Usage: " must be contained in it.
        if (c.err.isEmpty()) {
            EXPECT_EQ(r.err.toStdString(), "");
        } else {
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(usage)) << "no usage in: " << r.err.toStdString();
        }
    }
    // Help goes to stdout with status 0 and names each option.
    const Outcome help = run({ QStringLiteral("--help") });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err.toStdString(), "");
    for (const char* option : { "--pick", "--slots", "--load-slots", "--history", "--contrast",
             "--convert", "--format", "--managed", "--profile" })
        EXPECT_TRUE(help.out.contains(option)) << option;

    // --format's help is written out for its translation's sake; it names every notation of the
    // table, in the table's order.
    qsizetype at = help.out.indexOf("a colour notation:");
    // Stops the test when the heading is missing, because the search for the notations starts from
    // where the heading is.
    ASSERT_GE(at, 0) << help.out.toStdString();
    for (const notation::NotationRow& row : notation::kNotations) {
        // The leading space keeps a name from being matched inside a longer one: " lab" is not
        // found inside "oklab".
        const QByteArray word = ' ' + QByteArray(row.name.data(), row.name.size());
        const qsizetype found = help.out.indexOf(word, at);
        // The match must come after the previous one. If a name is missing, found is -1 and this
        // check fails. The std::max below keeps `at` where it was, so the names after it are still
        // looked for from the last match.
        EXPECT_GT(found, at) << row.name << " not in --format's help, or out of order";
        at = std::max(at, found);
    }
}

// --convert and the colours of --contrast: every notation in, any notation out; a colour that
// cannot be read is pointed at (status 2, no usage), one without a name under --format name
// leaves its line empty (status 1); what reading changed is noted on stderr.
TEST_F(CommandLine, ConvertAndContrastReadEveryNotation)
{
    // Here stderr is compared exactly, unlike in the option table. This also checks the echoed
    // argument and the column of the caret under it.
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QByteArray out; // exact
        QByteArray err; // exact
    };
    const Case cases[] = {
        { { "--convert", "#FF8000" }, 0, "#FF8000\n", "" },
        { { "--convert", "hsl(210 40% 50%)", "oklch(63.7% 0.237 25.331)", "255,128,0", "--format",
              "hex" },
            0, "#4D80B3\n#FB2C36\n#FF8000\n", "" },
        { { "--convert", "red", "lime", "--format", "oklch" }, 0,
            "oklch(0.628 0.25768 29.23)\noklch(0.8664 0.29483 142.5)\n", "" },
        { { "--convert", "--format", "p3", "#FF0000" }, 0,
            "color(display-p3 0.9175 0.2003 0.1386)\n", "" },
        { { "--convert", "grey", "--format", "lch" }, 0, "lch(53.59 0 none)\n", "" },
        { { "--convert", "#123456", "aqua", "--format", "name" }, 1, "\naqua\n",
            "colvane: #123456 has no name in the name list\n" },
        { { "--convert", "oklch(70% 0.4 150)", "--format", "css-rgb" }, 0, "rgb(0 194 72)\n",
            "colvane: note: oklch(70% 0.4 150) lies outside sRGB; its chroma was reduced to bring "
            "it in\n" },
        { { "--convert", "#FF800080", "--format", "rgb" }, 0, "255,128,0\n",
            "colvane: note: #FF800080 is partly transparent; the alpha was dropped\n" },
        { { "--convert", "#01020304", "--format", "all" }, 0,
            "hex\t#010203\nrgb\t1,2,3\nlong\t197121\ncss-rgb\trgb(1 2 3)\n"
            "hsl\thsl(210 50% 0.8%)\nhwb\thwb(210 0.4% 98.8%)\nhsv\thsv(210 66.7% 1.2%)\n"
            "cmyk\tcmyk(66.7% 33.3% 0% 98.8%)\nlab\tlab(0.5 -0.17 -0.48)\n"
            "lch\tlch(0.5 0.51 250.65)\noklab\toklab(0.0823 -0.00393 -0.00701)\n"
            "oklch\toklch(0.0823 0.00804 240.75)\np3\tcolor(display-p3 0.0046 0.0077 0.0113)\n"
            "srgb\tcolor(srgb 0.004 0.008 0.012)\n",
            "colvane: note: #01020304 is partly transparent; the alpha was dropped\n" },
        { { "--convert", "hsl(30 100% 5x%)" }, 2, "",
            "colvane: \"hsl(30 100% 5x%)\" is not a colour: unexpected character \"%\"\n"
            "  hsl(30 100% 5x%)\n"
            "                ^\n" },
        { { "--convert", "white", "var(--brand)" }, 2, "",
            "colvane: \"var(--brand)\" is not a colour: var() is computed where it is used, not "
            "one fixed colour\n  var(--brand)\n  ^\n" },
        { { "--contrast", "hsl(0 0% 45%)", "white" }, 0,
            "4.74:1  AA large text: pass  AA: pass  AAA: fail\n", "" },
        { { "--contrast", "oklch(0 0 none)", "color(srgb 1 1 1)" }, 0,
            "21.00:1  AA large text: pass  AA: pass  AAA: pass\n", "" },
        { { "--contrast", "#GG0000", "white" }, 2, "",
            "colvane: \"#GG0000\" is not a colour: \"g\" is not a hex digit\n  #GG0000\n   ^\n" },
        { { "--contrast", "256,0,0", "white" }, 2, "",
            "colvane: \"256,0,0\" is not a colour: an r,g,b code is three whole numbers 0..255 "
            "separated by commas\n  256,0,0\n  ^\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out.toStdString(), c.out.toStdString());
        EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
    }
}

// The store's path is made a folder, so every run fails in the same way (status 1) with a message
// that has a Chinese translation; only the language varies. The cases expect Chinese for C, POSIX,
// no locale, zh and de, and English only where en is chosen. LANGUAGE beats LANG, LC_MESSAGES
// beats LANG, COLVANE_LANG beats both, and --lang beats COLVANE_LANG.
TEST_F(CommandLine, LanguageFromTheLocaleTheEnvironmentAndTheOption)
{
    // A store that is a folder: --load-slots tells the slot store's message, which the Chinese
    // table translates.
    ASSERT_TRUE(
        QDir(config_.path()).mkpath(QStringLiteral("QelvoColorPicker/QelvoColorPicker.ini")));
    // The palette's content does not matter: the failure comes from the store before any slot is
    // written.
    const QString palette = file("one.hex", "#FF0000\n");
    const char* const chinese = "不是普通文件";
    const char* const english = "is not a regular file";
    const struct
    {
        QStringList locale;
        QStringList options;
        const char* expected;
    } cases[] = {
        { { "LC_ALL=C.UTF-8" }, {}, chinese },
        { {}, {}, chinese },
        { { "LANG=POSIX" }, {}, chinese },
        { { "LANG=zh_CN.UTF-8" }, {}, chinese },
        { { "LANG=de_DE.UTF-8" }, {}, chinese },
        { { "LANG=en_US.UTF-8" }, {}, english },
        { { "LANG=de_DE.UTF-8", "LANGUAGE=de:en" }, {}, english },
        { { "LANG=C.UTF-8", "LC_MESSAGES=en_GB.UTF-8" }, {}, english },
        { { "LANG=C.UTF-8", "COLVANE_LANG=en" }, {}, english },
        { { "LANG=en_US.UTF-8", "COLVANE_LANG=zh" }, {}, chinese },
        { { "LANG=en_US.UTF-8", "COLVANE_LANG=zh" }, { "--lang", "en" }, english },
        { { "LANG=en_US.UTF-8" }, { "--lang", "zh" }, chinese },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.locale + c.options).join(QLatin1Char(' ')).toStdString());
        // `locale` replaces run's default, so an empty list runs with no locale variable at all.
        // The options come before --load-slots.
        const Outcome r = run(
            c.options + QStringList { QStringLiteral("--load-slots"), palette }, {}, c.locale);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.expected)) << r.err.toStdString();
    }
}

// In Chinese every message is Chinese, the core's reasons and the parser's own texts included, but
// the contrast report on stdout is data: the same bytes in every language.
TEST_F(CommandLine, ChineseMessagesAndTheSameContrastReport)
{
    // Only LANG is set; run has removed every other language variable.
    const QStringList chinese { QStringLiteral("LANG=zh_CN.UTF-8") };
    const QStringList english { QStringLiteral("LANG=en_US.UTF-8") };
    const struct
    {
        QStringList arguments;
        const char* err; // contained
    } cases[] = {
        { { "--convert", "rgb(1 2 3" }, "“rgb(1 2 3”不是颜色：缺少“)”\n  rgb(1 2 3\n           ^" },
        { { "--convert", "var(--x)" }, "var() 在使用处才计算，不是一个固定的颜色" },
        { { "--contrast", "#12", "white" }, "hex 颜色是 3、4、6 或 8 位" },
        { { "--load-slots", file("bad.css", ":root {\n  --a: #12345;\n}\n") },
            "bad.css，第 2 行：--a 不是颜色（hex 颜色是 3、4、6 或 8 "
            "位）：“#12345”；没有改动任何记录" },
        { { "--load-slots", file("many.hex", kEleven + "#123456\n") },
            "颜色超过 11 个（只有 11 个记录）" },
        { { "--bogus" }, "colvane: 未知选项“bogus”。" },
    };
    // Only a status other than 0 is required, since these cases mix reading errors (2) and file
    // problems (1). The files are written when the cases are built, before any run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.arguments, {}, chinese);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }

    // The parser's own headings are translated too.
    const Outcome help = run({ QStringLiteral("--help") }, {}, chinese);
    for (const char* word : { "用法：", "选项：", "参数：", "显示本帮助并退出。" })
        EXPECT_TRUE(help.out.contains(word)) << word << " not in:\n" << help.out.toStdString();

    const QStringList contrast { QStringLiteral("--contrast"), QStringLiteral("#777777"),
        QStringLiteral("white") };
    const QByteArray report = "4.48:1  AA large text: pass  AA: fail  AAA: fail\n";
    // The report is the same bytes in Chinese and English, so scripts can read it in any locale.
    EXPECT_EQ(run(contrast, {}, chinese).out, report);
    EXPECT_EQ(run(contrast, {}, english).out, report);
}

// On a first start the store holds eleven white slots.
TEST_F(CommandLine, SlotsRoundTripThroughLoadSlotsInEveryFormat)
{
    // A first start: eleven white slots.
    EXPECT_EQ(run({ QStringLiteral("--slots") }).out, QByteArray("#FFFFFF\n").repeated(11));

    ASSERT_EQ(run({ QStringLiteral("--load-slots"), file("slots.hex", kEleven) }).exitCode, 0);
    EXPECT_EQ(run({ QStringLiteral("--slots") }).out, kEleven);
    // For each format: print the slots, clear them by loading eleven whites, load the printed text
    // back through standard input, and expect kEleven again. This shows that each format reads
    // back exactly.
    for (const char* format : { "hex", "gpl", "css" }) {
        SCOPED_TRACE(format);
        const Outcome printed = run(
            { QStringLiteral("--slots"), QStringLiteral("--format"), QString::fromLatin1(format) });
        ASSERT_EQ(printed.exitCode, 0);
        // Through a cleared store and back, here through standard input.
        ASSERT_EQ(run({ QStringLiteral("--load-slots"),
                          file("white.hex", QByteArray("#FFFFFF\n").repeated(11)) })
                      .exitCode,
            0);
        // "-" names standard input; the printed output is fed to it.
        const Outcome loaded
            = run({ QStringLiteral("--load-slots"), QStringLiteral("-") }, printed.out);
        EXPECT_EQ(loaded.exitCode, 0) << loaded.err.toStdString();
        EXPECT_EQ(run({ QStringLiteral("--slots") }).out, kEleven);
    }

    // Fewer than eleven colours fill the first slots and keep the others.
    ASSERT_EQ(
        run({ QStringLiteral("--load-slots"), file("two.gpl", "GIMP Palette\n1 2 3\n4 5 6\n") })
            .exitCode,
        0);
    // Two colours fill slots 1 and 2. Slot 3 keeps #FFFFFF and slot 4 keeps #010203, both left by
    // the last load of kEleven.
    EXPECT_TRUE(
        run({ QStringLiteral("--slots") }).out.startsWith("#010203\n#040506\n#FFFFFF\n#010203\n"));
}

TEST_F(CommandLine, HistoryPrintsNewestFirstInEachNotation)
{
    // Nothing picked yet: nothing printed, and nothing written.
    Outcome r = run({ QStringLiteral("--history") });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    // Neither the history file nor its folder is created by only reading it.
    EXPECT_FALSE(QFile::exists(config_.filePath(QStringLiteral("QelvoColorPicker"))));

    // As the window and --pick leave it, with a line damaged by hand.
    QDir().mkpath(config_.filePath(QStringLiteral("QelvoColorPicker")));
    const QString history = config_.filePath(QStringLiteral("QelvoColorPicker/history.txt"));
    QFile f(history);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The output keeps the file's order. "#0a00ab" comes out uppercase, and the "garbage" line
    // gives no output line.
    f.write("#FF8000\n#0a00ab\ngarbage\n#000000\n");
    f.close();
    // The long form here is R + 256·G + 65536·B. For example, #FF8000 is 255 + 128·256 = 33023,
    // and #0A00AB is 10 + 171·65536 = 11206666.
    const struct
    {
        const char* format;
        QByteArray out;
    } formats[] = {
        { nullptr, "#FF8000\n#0A00AB\n#000000\n" },
        { "hex", "#FF8000\n#0A00AB\n#000000\n" },
        { "rgb", "255,128,0\n10,0,171\n0,0,0\n" },
        { "long", "33023\n11206666\n0\n" },
        { "name", "\n\nblack\n" }, // a line for each entry, empty where it has no name
        { "css-rgb", "rgb(255 128 0)\nrgb(10 0 171)\nrgb(0 0 0)\n" },
    };
    for (const auto& c : formats) {
        // With no --format, the history prints as hex.
        SCOPED_TRACE(c.format ? c.format : "default");
        QStringList arguments { QStringLiteral("--history") };
        if (c.format)
            arguments << QStringLiteral("--format") << QString::fromLatin1(c.format);
        r = run(arguments);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out.toStdString(), c.out.toStdString());
        EXPECT_EQ(r.err.toStdString(), "");
    }

    // A file that is not text: said on stderr, status 1, and the file stays as it is.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is given because the bytes hold NULs, which would end a char* string early.
    f.write(QByteArray("#FF8000\n\0\0\0", 11));
    f.close();
    r = run({ QStringLiteral("--history"), QStringLiteral("--lang"), QStringLiteral("en") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.contains("history.txt is not a text file")) << r.err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is not rewritten by a failed read.
    EXPECT_EQ(f.readAll(), QByteArray("#FF8000\n\0\0\0", 11));
}

TEST_F(CommandLine, MalformedPaletteChangesNoSlot)
{
    // A full store is loaded first, so every later comparison is against known, non-empty bytes.
    ASSERT_EQ(run({ QStringLiteral("--load-slots"), file("slots.hex", kEleven) }).exitCode, 0);
    const QByteArray before = storeBytes();
    ASSERT_FALSE(before.isEmpty());

    struct Case
    {
        const char* name;
        QByteArray content;
        QByteArray err;
    };
    // Each case fails at a different point: a bad hex digit, a twelfth colour, a channel over 255,
    // an unclosed rule, an empty file, and binary bytes (eleven bytes given with their length
    // because of the NULs).
    const Case cases[] = {
        { "bad-digit.hex", "#FF0000\n#00FF00\n#GG0000\n",
            "bad-digit.hex, line 3: expected a colour #RRGGBB" },
        { "twelve.hex", kEleven + "#123456\n", "twelve.hex, line 12: more than 11 colours" },
        { "channel.gpl", "GIMP Palette\nName: x\n0 0 0\n0 300 0\n", "channel.gpl, line 4:" },
        { "open.css", ":root {\n  --a: #FF0000;\n",
            "open.css, line 3: the :root rule is not closed" },
        { "empty.txt", "", "empty.txt: the file holds no colour" },
        { "binary.hex", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "binary data" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({ QStringLiteral("--load-slots"), file(c.name, c.content) });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out.toStdString(), "");
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // Every failure must also say that nothing was changed, and the store's bytes must be
        // identical.
        EXPECT_TRUE(r.err.contains("no slot was changed")) << r.err.toStdString();
        EXPECT_EQ(storeBytes(), before);
    }

    // Files that cannot be read at all.
    for (const QString& path : { files_.filePath(QStringLiteral("missing.gpl")), files_.path() }) {
        SCOPED_TRACE(path.toStdString());
        const Outcome r = run({ QStringLiteral("--load-slots"), path });
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(path.toUtf8())) << r.err.toStdString();
        EXPECT_EQ(storeBytes(), before);
    }
}

} // namespace
