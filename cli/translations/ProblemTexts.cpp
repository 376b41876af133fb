/*
 * Turns the core's problem kinds into sentences in the user's language. Each function looks up the
 * core's English sentence with QCoreApplication::translate under the sentence's context and fills
 * in the quoted parts. paletteProblem places a colour's problem inside a palette's by calling
 * colourProblem when the kind is NotAColour. profileProblem picks one of its own fixed sentences
 * under the "monitorprofile" context. With no table installed, translate returns the source text,
 * so the English output is the core's own sentence.
 */
#include "ProblemTexts.h"

#include <QCoreApplication>

namespace translations {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Most sentences quote nothing, and QString::arg warns of a missing marker.
QString withDetail(const QString& sentence, const std::string& detail)
{
    // The detail goes in only when the sentence has a %1 marker. arg does not scan the text it
    // inserts, so a detail such as "x%2" comes out unchanged.
    return sentence.contains(QLatin1String("%1")) ? sentence.arg(fromStd(detail)) : sentence;
}

} // namespace

QString colourProblem(notation::ReadProblem kind, const std::string& detail)
{
    return withDetail(
        QCoreApplication::translate(notation::kProblemContext, notation::sentenceOf(kind)), detail);
}

QString paletteProblem(const palettefile::Reading& reading)
{
    const QString sentence = QCoreApplication::translate(
        palettefile::kProblemContext, palettefile::sentenceOf(reading.kind));
    // NotAColour's sentence takes three parts at once: %1 the detail, %2 the colour's own problem
    // in the same language, and %3 the offending value. In the test these are "--a", the hex-digit
    // sentence and "#12345".
    if (reading.kind == palettefile::Problem::NotAColour) {
        return sentence.arg(fromStd(reading.detail),
            colourProblem(reading.colour, reading.colourDetail), fromStd(reading.value));
    }
    return withDetail(sentence, reading.detail);
}

QString profileProblem(colormanage::ProfileProblem kind)
{
    using colormanage::ProfileProblem;
    switch (kind) {
    // NotFound has no sentence of its own and ends at the generic "is not usable" below.
    case ProfileProblem::NotFound:
        break;
    case ProfileProblem::Empty:
        return QCoreApplication::translate("monitorprofile", "is empty");
    case ProfileProblem::TooLarge:
        return QCoreApplication::translate("monitorprofile", "is too large for a profile");
    case ProfileProblem::Truncated:
        return QCoreApplication::translate("monitorprofile", "is cut short");
    case ProfileProblem::NotIcc:
        return QCoreApplication::translate("monitorprofile", "is not an ICC profile");
    case ProfileProblem::NotDisplay:
        return QCoreApplication::translate("monitorprofile",
            "is not a display profile (but a printer's, a scanner's or another kind)");
    case ProfileProblem::NotRgb:
        return QCoreApplication::translate(
            "monitorprofile", "is a display profile, but not of RGB values");
    case ProfileProblem::BadTagTable:
        return QCoreApplication::translate("monitorprofile",
            "is damaged (its table of contents points outside it or lacks the colorants)");
    case ProfileProblem::Unusable:
        return QCoreApplication::translate(
            "monitorprofile", "cannot be used for a conversion into sRGB");
    }
    // Reached for NotFound and for any value outside the listed enumerators.
    return QCoreApplication::translate("monitorprofile", "is not usable");
}

} // namespace translations
