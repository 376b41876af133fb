/*
 * Turns the program's arguments into a Request and runs the actions that need no display. parse
 * builds a fresh QCommandLineParser with every option, checks that at most one action is chosen
 * and that --format, --managed, --profile and positional colours fit that action, and reads colour
 * arguments; any mismatch becomes a UsageError request instead of an exception. runWithoutDisplay
 * then makes a QCoreApplication, installs the chosen language and parses again so every text comes
 * out translated, and dispatches to the printers and the slot loader. Each printer returns an exit
 * status, and a failing flush of stdout turns success into 1.
 */
#include "CommandLine.h"

#include "ColorCodes.h"
#include "Contrast.h"
#include "HistoryStore.h"
#include "PaletteFile.h"
#include "ProblemTexts.h"
#include "ReadColor.h"
#include "SlotStore.h"
#include "modColor.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef COLVANE_VERSION
// Used when the build passes no version.
#define COLVANE_VERSION "0.0.0"
#endif

namespace commandline {

namespace {

// A palette of eleven colours is a few hundred bytes; this only keeps a wrong file (a picture, a
// device) from being read whole into memory.
constexpr qint64 kMaxPaletteBytes = 1 << 20;

// The command line's texts; they are read once the language's table is in place (see
// runWithoutDisplay).
class Text
{
    // Gives Text a static tr() whose translation context is "commandline".
    Q_DECLARE_TR_FUNCTIONS(commandline)
};

// QCommandLineParser's own texts in --help and its errors. Qt keeps their translations in a
// package of its own that the program does not load; named here, they come into our table, which
// the parser's tr() then finds.
[[maybe_unused]] constexpr const char* kParserTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

// Every description is translated by Text::tr when an Options is constructed, so one built before
// the language is installed keeps untranslated texts; parse and usage each build their own for
// that reason.
struct Options
{
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
        Text::tr("Show this help and exit.") };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
        Text::tr("Show the program's version and exit.") };
    QCommandLineOption pick { QStringLiteral("pick"),
        Text::tr("Pick a colour from the screen and print its code; arrows move by one "
                 "pixel, Enter or a click takes the colour, Esc cancels (exit status 1).") };
    QCommandLineOption printSlots { QStringLiteral("slots"),
        Text::tr("Print the eleven colour slots.") };
    QCommandLineOption loadSlots { QStringLiteral("load-slots"),
        Text::tr("Store the colours of a palette file (GIMP palette, CSS custom properties or "
                 "a hex list; - for standard input) in the slots, from the first slot on. "
                 "A file that cannot be read changes no slot."),
        Text::tr("file", "value name in --help") };
    QCommandLineOption printHistory { QStringLiteral("history"),
        Text::tr("Print the colours last picked from the screen or copied, newest first, one a "
                 "line.") };
    QCommandLineOption contrast { QStringLiteral("contrast"),
        Text::tr("Print the contrast ratio of two colours and whether it passes WCAG AA for "
                 "large text, AA and AAA.") };
    QCommandLineOption convert { QStringLiteral("convert"),
        Text::tr("Print each colour in the notation --format names (hex by default), one a "
                 "line.") };
    QCommandLineOption managed { QStringLiteral("managed"),
        Text::tr("With --pick: print the colour as sRGB, converted through the monitor's ICC "
                 "profile (from the X root window, colord or --profile). Without a usable "
                 "profile the screen value is printed and stderr says why.") };
    QCommandLineOption profile { QStringLiteral("profile"),
        Text::tr("Use this ICC profile for every monitor instead of the desktop's: with "
                 "--pick it implies --managed; without options it is the window's profile "
                 "for this run."),
        Text::tr("file", "value name in --help") };
    QCommandLineOption format { QStringLiteral("format"),
        Text::tr("With --pick, --history and --convert, a colour notation: hex (#RRGGBB, the "
                 "default), rgb (r,g,b), long (the decimal value), name (of the name list), "
                 "css-rgb, hsl, hwb, hsv, cmyk, lab, lch, oklab, oklch, p3 (display-p3) or srgb; "
                 "with --pick and --convert also all (every notation, one \"name<TAB>text\" a "
                 "line). With --slots: hex (a #RRGGBB a line, the default), gpl (GIMP palette) "
                 "or css (custom properties in :root)."),
        Text::tr("format", "value name in --help") };
    QCommandLineOption lang { QStringLiteral("lang"),
        Text::tr("Show the program's texts in this language: zh (Chinese) or en (English). "
                 "Without it the environment variable COLVANE_LANG, then the desktop's "
                 "language decide."),
        Text::tr("language", "value name in --help") };
};

void setUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        Text::tr("A colour picker for web designers. Without options it opens its window."));
    // Reads -pick as --pick instead of as -p -i -c -k; -h and -v still match because those letters
    // are option names.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({ options.help, options.version, options.pick, options.printSlots,
        options.loadSlots, options.printHistory, options.contrast, options.convert, options.managed,
        options.profile, options.format, options.lang });
    parser.addPositionalArgument(Text::tr("colours", "the arguments' name in --help"),
        Text::tr("The two colours of --contrast, the colours of --convert. A colour is "
                 "#RRGGBB, r,g,b, a decimal colour value, a colour name or any CSS colour: "
                 "#RGB, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(), color(), also "
                 "hsv() and cmyk(). One outside sRGB is gamut-mapped into it."),
        Text::tr("[COLOUR...]"));
}

// A request whose only content is the error text; runWithoutDisplay prints it with the usage and
// exits 2.
Request usageError(QString error)
{
    Request request;
    request.action = Action::UsageError;
    request.error = std::move(error);
    return request;
}

// The options that print colours one by one, in any notation of notation::.
bool printsColorCodes(Action action)
{
    // --slots is left out on purpose: it has its own formats, hex, gpl and css.
    return action == Action::Pick || action == Action::PrintHistory || action == Action::Convert;
}

std::optional<Format> paletteFormatNamed(const QString& name)
{
    if (name == QLatin1String("hex"))
        return Format::Hex;
    if (name == QLatin1String("gpl"))
        return Format::Gimp;
    if (name == QLatin1String("css"))
        return Format::Css;
    return std::nullopt;
}

QString notationNames()
{
    // The names in kAllNotations order, joined by ", ", for the --format error text.
    QStringList names;
    for (const notation::Notation n : notation::kAllNotations)
        names << QString::fromLatin1(notation::nameOf(n));
    return names.join(QStringLiteral(", "));
}

// The message for a colour that cannot be read: what is wrong, and a caret under where.
QString badColourMessage(const QString& argument, const notation::ColorReading& reading)
{
    // reading.at counts UTF-8 bytes, clamped to the argument's length; decoding that prefix back
    // gives the number of characters to indent. For "#12g456" with at 3 the prefix is "#12", so
    // the caret sits under the g.
    const QByteArray bytes = argument.toUtf8();
    const QString before = QString::fromUtf8(
        bytes.left(static_cast<qsizetype>(std::min<std::size_t>(reading.at, bytes.size()))));
    return Text::tr("\"%1\" is not a colour: %2")
               .arg(argument, translations::colourProblem(reading.kind, reading.detail))
        + QStringLiteral("\n  %1\n  %2^\n").arg(argument, QString(before.size(), u' '));
}

// Reads every colour argument into request.colors, noting what reading changed; false with
// request made a BadColour at the first that cannot be read.
bool readColours(const QStringList& arguments, Request& request)
{
    // Colours are appended in argument order; one argument can add both a gamut note and an alpha
    // note. On failure the colours read so far stay in request.colors, but the action is
    // BadColour.
    for (const QString& argument : arguments) {
        const notation::ColorReading reading = notation::readColor(argument.toStdString());
        if (!reading.value) {
            request.action = Action::BadColour;
            request.error = badColourMessage(argument, reading);
            return false;
        }
        if (reading.mapped) {
            request.notes.append(
                Text::tr("%1 lies outside sRGB; its chroma was reduced to bring it in")
                    .arg(argument));
        }
        if (reading.alphaDropped) {
            request.notes.append(
                Text::tr("%1 is partly transparent; the alpha was dropped").arg(argument));
        }
        request.colors.push_back(*reading.value);
    }
    return true;
}

void print(std::FILE* stream, const QString& text)
{
    // Converts to the local 8-bit encoding; it adds no newline and does not flush.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QString usage()
{
    // A parser of its own, so the help shows the texts of the language installed at the time of
    // the call.
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    return parser.helpText();
}

palettefile::Format paletteFormat(Format format)
{
    switch (format) {
    case Format::Gimp:
        return palettefile::Format::Gimp;
    case Format::Css:
        return palettefile::Format::Css;
    // Hex leaves the switch and returns the hex format below.
    case Format::Hex:
        break;
    }
    return palettefile::Format::Hex;
}

int printHistory(const Request& request)
{
    const slotstore::LoadedHistory loaded = slotstore::loadHistory();
    // A history that cannot be loaded prints nothing on stdout, only the problem on stderr, and
    // exits 1.
    if (!loaded.canSave()) {
        print(stderr,
            QStringLiteral("colvane: %1\n").arg(slotstore::historyProblemText(loaded.problem)));
        return 1;
    }
    std::string text;
    for (const std::int32_t color : loaded.colors)
        text += notation::write(request.notation, color) + '\n';
    print(stdout, QString::fromStdString(text));
    // A stdout that cannot be flushed makes the status 1, so a script sees lost output.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int printSlots(const Request& request)
{
    // As the window shows them: a slot that cannot be read, or holds no plain colour, as white.
    std::vector<std::int32_t> list;
    // A slot that is not a plain colour value is printed as kMissing.
    for (const std::int32_t color : slotstore::load().colors)
        list.push_back(modColor::IsColorValue(color) ? color : slotstore::kMissing);
    print(stdout,
        QString::fromStdString(palettefile::WritePalette(list, paletteFormat(request.format))));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The whole file, or an error text naming it.
std::optional<QByteArray> readPaletteFile(const QString& name, QString& error)
{
    QFile file;
    bool opened = false;
    // "-" reads standard input through the same QFile, so the size limit and read errors below
    // apply to it too.
    if (name == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(name);
        // A folder gets its own message instead of whatever opening it would report.
        if (QFileInfo(name).isDir()) {
            error = Text::tr("%1 is a folder").arg(name);
            return std::nullopt;
        }
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        error = Text::tr("cannot open %1: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    // At most one byte past the limit, enough to tell a too-large file from one that fits.
    QByteArray bytes = file.read(kMaxPaletteBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = Text::tr("cannot read %1: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxPaletteBytes) {
        error = Text::tr("%1 is too large for a palette file").arg(name);
        return std::nullopt;
    }
    return bytes;
}

int loadSlots(const Request& request)
{
    QString error;
    const std::optional<QByteArray> bytes = readPaletteFile(request.file, error);
    if (!bytes) {
        print(stderr, QStringLiteral("colvane: %1\n").arg(error));
        return 1;
    }
    // ReadPalette gets kSlotCount as the number of colours the slots can take.
    const palettefile::Reading reading = palettefile::ReadPalette(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
        slotstore::kSlotCount);
    if (!reading.ok()) {
        // A line of 0 means the problem has no line, so only the file is named.
        const QString where = reading.line > 0
            ? Text::tr("%1, line %2").arg(request.file).arg(reading.line)
            : request.file;
        print(stderr,
            Text::tr("colvane: %1: %2; no slot was changed\n")
                .arg(where, translations::paletteProblem(reading)));
        return 1;
    }
    // All of the file's colours in one step under the store's lock, so that a window storing a
    // slot meanwhile neither loses its slot nor writes its old view of these over them. A script
    // can wait for another run's store longer than a click can.
    slotstore::Changes changes;
    // The file's colour i goes to slot i, so the slots after the last colour keep their values.
    for (std::size_t i = 0; i < reading.colors.size(); ++i)
        changes[static_cast<int>(i)] = reading.colors[i];
    slotstore::StoreOptions options;
    options.patience = std::chrono::seconds(2);
    if (const auto stored = slotstore::store(changes, options); !stored) {
        print(stderr,
            QStringLiteral("colvane: %1\n").arg(slotstore::slotsProblemText(stored.problem())));
        return 1;
    }
    return 0;
}

void printNotes(const Request& request)
{
    // Notes go to stderr, so stdout carries only the requested output.
    for (const QString& note : request.notes)
        print(stderr, QStringLiteral("colvane: note: %1\n").arg(note));
}

// Each colour in the chosen notation, one a line. A colour that has no name under --format name
// leaves its line empty, so that line n still belongs to colour n, and makes the status 1.
int convertColours(const Request& request)
{
    std::string out;
    int status = 0;
    bool first = true;
    for (const std::int32_t color : request.colors) {
        // With --format all each colour is a table ending in a newline; the newline added before
        // every table but the first leaves one empty line between colours.
        if (request.allNotations) {
            if (!first)
                out += '\n';
            out += notationTable(color);
        } else {
            const std::string text = notation::write(request.notation, color);
            if (text.empty()) {
                print(stderr,
                    QStringLiteral("colvane: %1\n")
                        .arg(Text::tr("%1 has no name in the name list")
                                 .arg(QString::fromStdString(modColor::HexCode(color)))));
                status = 1;
            }
            out += text + '\n';
        }
        first = false;
    }
    // All output is written at once at the end; the name messages above have already gone to
    // stderr.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? status : 1;
}

} // namespace

std::string notationTable(std::int32_t color)
{
    std::string out;
    // A notation that writes empty text, such as a colour without a name, gets no line at all.
    for (const notation::Notation n : notation::kAllNotations) {
        const std::string text = notation::write(n, color);
        if (text.empty())
            continue; // no name
        out += notation::nameOf(n);
        out += '\t';
        out += text;
        out += '\n';
    }
    return out;
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

Request parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    // Unknown options and missing values end here with the parser's own message.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    Request request;
    // --lang is checked before --help, so a wrong language is a usage error even with --help.
    if (parser.isSet(options.lang)) {
        const QString name = parser.value(options.lang);
        request.language = translations::languageNamed(name);
        if (!request.language)
            return usageError(Text::tr("--lang is zh or en, not \"%1\"").arg(name));
    }
    // --help wins over --version and both win over any action, without the checks below.
    if (parser.isSet(options.help)) {
        request.action = Action::Help;
        return request;
    }
    if (parser.isSet(options.version)) {
        request.action = Action::Version;
        return request;
    }

    int actions = 0;
    // Every action option is counted, so two of them is an error whichever they are; with one, it
    // is the action.
    const auto choose = [&](const QCommandLineOption& option, Action action) {
        if (parser.isSet(option)) {
            request.action = action;
            ++actions;
        }
    };
    choose(options.pick, Action::Pick);
    choose(options.printSlots, Action::PrintSlots);
    choose(options.loadSlots, Action::LoadSlots);
    choose(options.printHistory, Action::PrintHistory);
    choose(options.convert, Action::Convert);
    choose(options.contrast, Action::Contrast);
    if (actions > 1)
        return usageError(
            Text::tr("choose one of --pick, --slots, --load-slots, --history, --contrast and "
                     "--convert"));

    if (parser.isSet(options.format)) {
        // --format is rejected for the window, --load-slots and --contrast before its value is
        // looked at.
        if (!printsColorCodes(request.action) && request.action != Action::PrintSlots)
            return usageError(
                Text::tr("--format goes with --pick, --slots, --history or --convert"));
        const QString name = parser.value(options.format);
        if (printsColorCodes(request.action)) {
            const std::optional<notation::Notation> notation
                = notation::notationNamed(name.toStdString());
            // Every notation at once, "name<TAB>text" lines, for one colour at a time.
            const bool allAllowed = request.action != Action::PrintHistory;
            if (!notation && !(allAllowed && name == QLatin1String("all"))) {
                const QString option = request.action == Action::Pick ? QStringLiteral("--pick")
                    : request.action == Action::Convert               ? QStringLiteral("--convert")
                                                                      : QStringLiteral("--history");
                return usageError(
                    Text::tr("--format of %1 is one of %2; not \"%3\"")
                        .arg(option,
                            notationNames() + (allAllowed ? QStringLiteral(", all") : QString()),
                            name));
            }
            // Here notation is empty only when the name was "all", so allNotations is set and
            // notation stays hex.
            request.allNotations = !notation;
            request.notation = notation.value_or(notation::Notation::Hex);
        } else {
            const std::optional<Format> format = paletteFormatNamed(name);
            if (!format) {
                return usageError(
                    Text::tr("--format of --slots is hex, gpl or css, not \"%1\"").arg(name));
            }
            request.format = *format;
        }
    }

    if (parser.isSet(options.managed)) {
        if (request.action != Action::Pick)
            return usageError(Text::tr("--managed goes with --pick"));
        request.managed = true;
    }
    if (parser.isSet(options.profile)) {
        // Without an action option the action is still ShowWindow, so --profile alone applies to
        // the window.
        if (request.action != Action::Pick && request.action != Action::ShowWindow)
            return usageError(Text::tr("--profile goes with --pick or the window"));
        request.profile = parser.value(options.profile);
        if (request.profile.isEmpty())
            return usageError(Text::tr("--profile needs a file name"));
        // For --pick a profile turns on --managed; for the window it does not.
        request.managed = request.action == Action::Pick;
    }

    const QStringList positional = parser.positionalArguments();
    if (request.action == Action::Contrast) {
        // Exactly two; one or three colours are a usage error before any is read.
        if (positional.size() != 2)
            return usageError(Text::tr("--contrast takes two colours"));
        // An unreadable colour returns the BadColour request, not a usage error, so no usage is
        // printed.
        if (!readColours(positional, request))
            return request;
        // The pair moves into first and second; colors is emptied so it holds only --convert's
        // colours.
        request.first = request.colors[0];
        request.second = request.colors[1];
        request.colors.clear();
    } else if (request.action == Action::Convert) {
        if (positional.isEmpty())
            return usageError(Text::tr("--convert takes one colour or more"));
        if (!readColours(positional, request))
            return request;
    } else if (!positional.isEmpty()) {
        return usageError(Text::tr("unexpected argument \"%1\"").arg(positional.first()));
    }

    if (request.action == Action::LoadSlots) {
        request.file = parser.value(options.loadSlots);
        // An empty value, as from --load-slots=, is refused before any file is opened.
        if (request.file.isEmpty())
            return usageError(Text::tr("--load-slots needs a file name"));
    }
    return request;
}

bool needsDisplay(Action action)
{
    // Only these two need a QApplication; every other action runs in runWithoutDisplay.
    return action == Action::ShowWindow || action == Action::Pick;
}

void installLanguage(const Request& request)
{
    translations::install(translations::systemLanguage(request.language));
}

// The parsed request is used only for its language; the request acted on comes from parsing again
// below.
int runWithoutDisplay(int argc, char** argv, const Request& parsed)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("colvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COLVANE_VERSION));
    installLanguage(parsed);
    // Read again now that the texts can be translated; the request itself is the same.
    const Request request = parse(QCoreApplication::arguments());

    switch (request.action) {
    case Action::Help:
        print(stdout, usage());
        return 0;
    case Action::Version:
        print(stdout, QStringLiteral("Colvane %1\n").arg(QStringLiteral(COLVANE_VERSION)));
        return 0;
    case Action::PrintSlots:
        return printSlots(request);
    case Action::LoadSlots:
        return loadSlots(request);
    case Action::PrintHistory:
        return printHistory(request);
    case Action::Contrast:
        printNotes(request);
        // Data that scripts read, not a sentence: the same bytes in every language, so the
        // report stays the core's English and is not translated.
        print(stdout,
            QString::fromStdString(
                modColor::ContrastReport(modColor::ContrastRatio(request.first, request.second))
                + "\n"));
        return 0;
    case Action::Convert:
        printNotes(request);
        return convertColours(request);
    case Action::UsageError:
        // The error, a blank line, then the full usage, with status 2.
        print(stderr, QStringLiteral("colvane: %1\n\n%2").arg(request.error, usage()));
        return 2;
    case Action::BadColour:
        // The message already ends with the caret line's newline, so none is added.
        print(stderr, QStringLiteral("colvane: %1").arg(request.error));
        return 2;
    case Action::ShowWindow:
    // These belong to runWithDisplay; reaching here gives status 2.
    case Action::Pick:
        break;
    }
    return 2;
}

} // namespace commandline
