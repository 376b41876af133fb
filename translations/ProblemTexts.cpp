/*
 * Turns reading problems into translated sentences. sentenceOf picks the source sentence,
 * QCoreApplication::translate looks it up in the module's context, and the placeholders are filled
 * with the detail.
 */
#include "ProblemTexts.h"

#include <QCoreApplication>

namespace translations {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

QString colourProblem(notation::ReadProblem kind, const std::string& detail)
{
    return QCoreApplication::translate(notation::kProblemContext, notation::sentenceOf(kind))
        .arg(fromStd(detail));
}

QString paletteProblem(const palettefile::Reading& reading)
{
    const QString sentence = QCoreApplication::translate(
        palettefile::kProblemContext, palettefile::sentenceOf(reading.kind));
    // This sentence takes three arguments: the detail, the nested colour problem's own sentence,
    // and the value. Every other problem takes only the detail.
    if (reading.kind == palettefile::Problem::NotAColour) {
        return sentence.arg(fromStd(reading.detail),
            colourProblem(reading.colour, reading.colourDetail), fromStd(reading.value));
    }
    return sentence.arg(fromStd(reading.detail));
}

} // namespace translations
