#include "ColorValue.h"

#include "modColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

std::optional<QColor> toQColor(std::int32_t value)
{
    // Only the two system colours the program uses are known; the application palette stands in
    // for the platform's colour settings, so a palette change is followed on the next lookup.
    if (value == kSysWindowBackground)
        return QGuiApplication::palette().color(QPalette::Base);
    if (value == kSysWindowText)
        return QGuiApplication::palette().color(QPalette::Text);
    if (!modColor::IsColorValue(value))
        return std::nullopt;
    return QColor::fromRgb(modColor::ToQRgb(value));
}

} // namespace toolkit
