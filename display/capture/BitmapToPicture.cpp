#include "BitmapToPicture.h"

#include <QSysInfo>

#include <cstddef>

namespace capture {

QImage BitmapToPicture(Bitmap bitmap)
{
    // Hands the buffer to the image, or frees it when no image is made of it.
    auto dropBuffer = [&bitmap] {
        if (bitmap.release)
            bitmap.release(bitmap.releaseInfo);
        bitmap.release = nullptr;
    };
    const bool eightBitChannels
        = bitmap.redMask == 0xFF0000 && bitmap.greenMask == 0x00FF00 && bitmap.blueMask == 0x0000FF;
    if (!bitmap.data || bitmap.width <= 0 || bitmap.height <= 0 || !bitmap.trueColor
        || !eightBitChannels || (bitmap.depth != 24 && bitmap.depth != 32)) {
        dropBuffer();
        return {};
    }

    const bool hostMsbFirst = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    if (bitmap.bitsPerPixel == 32) {
        const bool swap = bitmap.msbFirst != hostMsbFirst;
        if (bitmap.release && !swap && bitmap.depth == 24) {
            // Already what Format_RGB32 holds: taken as it is, without reading a pixel (8 MB at
            // 1920x1080). The byte above the colour stays as the server left it; Format_RGB32
            // leaves that byte undefined (QImage::pixel and comparisons mask it, and so does
            // every reader of a snapshot).
            QImage image(bitmap.data, bitmap.width, bitmap.height, bitmap.bytesPerLine,
                QImage::Format_RGB32, bitmap.release, bitmap.releaseInfo);
            bitmap.release = nullptr;
            return image;
        }
        // Pixels into host order, and the top byte made opaque (that of 32-bit depth is alpha,
        // which the picture must not keep): in place in a buffer handed over, while copying from
        // a lent one.
        QImage image;
        if (bitmap.release) {
            image = QImage(bitmap.data, bitmap.width, bitmap.height, bitmap.bytesPerLine,
                QImage::Format_RGB32, bitmap.release, bitmap.releaseInfo);
            bitmap.release = nullptr; // the image owns the buffer now
        } else {
            image = QImage(bitmap.width, bitmap.height, QImage::Format_RGB32);
            if (image.isNull())
                return {};
        }
        for (int y = 0; y < bitmap.height; ++y) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(
                bitmap.data + static_cast<std::ptrdiff_t>(y) * bitmap.bytesPerLine);
            auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            if (swap) {
                for (int x = 0; x < bitmap.width; ++x) {
                    const std::uint32_t p = from[x];
                    to[x] = 0xFF000000u | ((p & 0xFF) << 24) | ((p & 0xFF00) << 8)
                        | ((p >> 8) & 0xFF00) | (p >> 24);
                }
            } else {
                for (int x = 0; x < bitmap.width; ++x)
                    to[x] = from[x] | 0xFF000000u;
            }
        }
        return image;
    }
    if (bitmap.bitsPerPixel == 24) {
        // Packed pixels: blue, green, red in memory for a least-significant-byte-first server.
        const QImage packed(bitmap.data, bitmap.width, bitmap.height, bitmap.bytesPerLine,
            bitmap.msbFirst ? QImage::Format_RGB888 : QImage::Format_BGR888);
        QImage image = packed.convertToFormat(QImage::Format_RGB32);
        dropBuffer();
        return image;
    }
    dropBuffer();
    return {};
}

} // namespace capture
