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
    if (reading.kind == palettefile::Problem::NotAColour) {
        return sentence.arg(fromStd(reading.detail),
            colourProblem(reading.colour, reading.colourDetail), fromStd(reading.value));
    }
    return withDetail(sentence, reading.detail);
}

} // namespace translations
