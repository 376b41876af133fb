#pragma once
// Colour values (0x00BBGGRR, or 0x800000nn for a system colour) to and from Qt colours.

#include <QColor>

#include <cstdint>
#include <optional>

namespace toolkit {

constexpr std::int32_t kSysWindowBackground = static_cast<std::int32_t>(0x80000005u);
constexpr std::int32_t kSysWindowText = static_cast<std::int32_t>(0x80000008u);

// The Qt colour a value shows as: system colours 5 (window background) and 8 (window text) from
// the application palette, plain colours from their low three bytes; nothing for anything else.
std::optional<QColor> toQColor(std::int32_t value);

} // namespace toolkit
