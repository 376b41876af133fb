// Helper for the capture end-to-end tests, with pictures in which every pixel's colour encodes
// its own position (red x & 0xFF, green y & 0xFF, blue the high bits of both), so that every
// colour read back says exactly which device pixel it came from.
//   desktop_picture make WIDTH HEIGHT OUT.png      the picture, to lay over the whole desktop
//   desktop_picture code X Y                        the #RRGGBB of pixel X,Y of it
//   desktop_picture find SHOT.png RRGGBB [X Y [L T W H]]
//       count and bounding box of that colour in SHOT, leaving out pixel X,Y and the rectangle
//       L,T W×H (the main window, which shows the colour too)

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTextStream>

#include <climits>
#include <cstdio>

namespace {

QRgb encoded(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
}

int usage()
{
    std::fprintf(stderr,
        "usage: desktop_picture make W H OUT.png | code X Y | find SHOT.png RRGGBB [X Y [L T W "
        "H]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() == 5 && args[1] == QLatin1String("make")) {
        QImage image(args[2].toInt(), args[3].toInt(), QImage::Format_RGB32);
        if (image.isNull())
            return usage();
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = encoded(x, y);
        }
        return image.save(args[4]) ? 0 : 1;
    }
    if (args.size() == 4 && args[1] == QLatin1String("code")) {
        const QRgb c = encoded(args[2].toInt(), args[3].toInt());
        out << QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper() << '\n';
        return 0;
    }
    if ((args.size() == 4 || args.size() == 6 || args.size() == 10)
        && args[1] == QLatin1String("find")) {
        const QPoint skip
            = args.size() >= 6 ? QPoint(args[4].toInt(), args[5].toInt()) : QPoint(-1, -1);
        const QRect skipRect = args.size() == 10
            ? QRect(args[6].toInt(), args[7].toInt(), args[8].toInt(), args[9].toInt())
            : QRect();
        const QImage shot = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
        bool ok = false;
        const QRgb wanted = args[3].toUInt(&ok, 16) | 0xFF000000u;
        if (shot.isNull() || !ok)
            return usage();
        int count = 0, left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if ((row[x] | 0xFF000000u) != wanted || QPoint(x, y) == skip
                    || skipRect.contains(x, y))
                    continue;
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        out << count << ' ' << left << ' ' << top << ' ' << right << ' ' << bottom << '\n';
        return 0;
    }
    return usage();
}
