// Paints the window icon and writes its pixels as a C++ header, at build time. The icon is drawn
// with gradients and antialiasing; painting it at every start-up cost some 0.25 MiB of resident
// painting code and gradient maths, so the program only wraps the finished pixels. The same
// drawing, at the sizes a desktop asks for, gives the icon files that are installed.
//
//   colvane_paint_icon <header to write>
//   colvane_paint_icon --png <size> <PNG file to write>

#include <QColor>
#include <QConicalGradient>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

constexpr int kIconSize = 32;

// Drawn on a 32-unit grid and scaled to size, so that 32 gives exactly the window icon's pixels.
QImage paintWindowIcon(int size)
{
    // A colour wheel with a white heart and a dark rim: the hue runs around it, saturation grows
    // outwards, as on the picker's own palettes.
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / double(kIconSize), size / double(kIconSize));
    const QPointF centre(16, 16);
    const QRectF disc(2.5, 2.5, 27, 27);
    QConicalGradient hues(centre, 90);
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawEllipse(disc);
    QRadialGradient whiteHeart(centre, 13.5);
    whiteHeart.setColorAt(0.0, Qt::white);
    whiteHeart.setColorAt(0.2, QColor(255, 255, 255, 220));
    whiteHeart.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(whiteHeart);
    painter.drawEllipse(disc);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(48, 48, 48), 1.5));
    painter.drawEllipse(disc);
    // A small picked-colour ring over the wheel, as the crosshair pointer marks its spot.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 40, 40));
    painter.drawEllipse(QPointF(21.5, 10.5), 3.5, 3.5);
    painter.end();
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--png") {
        const int size = QByteArray(argv[2]).toInt();
        if (size < 16 || size > 1024
            || !paintWindowIcon(size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
            std::fprintf(
                stderr, "%s: cannot write a %s-pixel icon to %s\n", argv[0], argv[2], argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <header to write>\n       %s --png <size> <file>\n",
            argv[0], argv[0]);
        return 2;
    }
    const QImage icon = paintWindowIcon(kIconSize);
    QByteArray text
        = "// Written by display/resources/tools/PaintWindowIcon.cpp at build time: do not edit.\n"
          "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
          "namespace resources {\n\n";
    text += "constexpr int kWindowIconSize = " + QByteArray::number(kIconSize) + ";\n";
    text += "// Premultiplied ARGB words, row by row (QImage::Format_ARGB32_Premultiplied).\n";
    text += "constexpr std::array<std::uint32_t, " + QByteArray::number(kIconSize * kIconSize)
        + "> kWindowIconPixels {";
    for (int y = 0; y < kIconSize; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        text += "\n   ";
        for (int x = 0; x < kIconSize; ++x)
            text += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
    }
    text += "\n};\n\n} // namespace resources\n";

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
