#pragma once
// Pixels as an X server hands them over, made into a picture.

#include <QImage>

#include <cstdint>

namespace capture {

// One Z-format image, rows bytesPerLine apart, each pixel bitsPerPixel wide in the server's byte
// order. With a release function the buffer is handed over and BitmapToPicture frees it in every
// case (release(releaseInfo)); without one it is only lent, and the picture gets a copy.
struct Bitmap
{
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    int depth = 0;
    int bitsPerPixel = 0;
    bool msbFirst = false; // the server's image byte order
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    bool trueColor = false; // TrueColor or DirectColor visual
    void (*release)(void*) = nullptr;
    void* releaseInfo = nullptr;
};

// A Format_RGB32 image of a bitmap of 24 or 32 bit depth with 8 bits per channel: a handed-over
// buffer of 32-bit pixels becomes the image's own, without a copy (one of depth 24 in the host's
// byte order without being read at all, so its pixels may still be on their way); packed 24-bit
// pixels and lent buffers are copied. Any other visual gives a null image.
QImage BitmapToPicture(Bitmap bitmap);

} // namespace capture
