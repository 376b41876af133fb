#pragma once
// GoogleTest printers for Qt's geometry types, so that a failing expectation shows the values.
// They live in Qt's namespace, where argument-dependent lookup finds them.

#include <QPoint>
#include <QRect>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << p.x() << "," << p.y();
}
QT_END_NAMESPACE
