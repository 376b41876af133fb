#pragma once
// The screen snapshot: what the primary screen shows at this moment, as an image that a picture
// box can display one to one.
//
// makeScreenAPI() gives the real reader. On X11 it reads the root window straight from the X server
// (MIT-SHM when the server offers it, else a plain GetImage); on other platforms, or for visuals
// it does not know, it falls back to Qt's QScreen::grabWindow. FakeScreenAPI hands back a generated
// image for tests.

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

namespace capture {

class ScreenAPI
{
public:
    virtual ~ScreenAPI() = default;
    // The whole primary screen, one image pixel per device pixel, origin at the screen's top-left
    // corner, with devicePixelRatio set to the screen's so that it lies one to one on the screen
    // when shown at the logical origin. A null image if the screen cannot be read at all.
    virtual QImage SnapScreen() = 0;
};

std::unique_ptr<ScreenAPI> makeScreenAPI();

// Pixels as an X server hands them over: one Z-format image, rows bytesPerLine apart, each pixel
// bitsPerPixel wide in the server's byte order. With a release function the buffer is handed
// over and BitmapToPicture frees it in every case (release(releaseInfo)); without one it is only
// lent, and the picture gets a copy.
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
// buffer of 32-bit pixels becomes the image's own, without a copy; packed 24-bit pixels and lent
// buffers are copied. Any other visual gives a null image.
QImage BitmapToPicture(Bitmap bitmap);

// The X11 reader. SnapWindow copies a rectangle of a window: of its client area when bClient is
// true, else of its whole frame (the window manager's frame around a top-level window), from
// lLeft, lTop relative to that area. The rectangle must lie inside the area. A null image when the
// window cannot be read or its visual is not one BitmapToPicture knows.
//
// With MIT-SHM the server writes the pixels into a new shared segment that becomes the picture's
// buffer, without a copy, and goes with the last copy of the picture: nothing of a snapshot stays
// in memory once it is no longer shown. A segment is marked for removal as soon as it is mapped,
// so it cannot outlive the process.
//
// SnapScreen first gives a window manager up to half a second to take the frames of windows just
// closed (the instruction box) off the screen, so that the snapshot does not show them.
class X11ScreenAPI final : public ScreenAPI
{
public:
    X11ScreenAPI();
    ~X11ScreenAPI() override;
    X11ScreenAPI(const X11ScreenAPI&) = delete;
    X11ScreenAPI& operator=(const X11ScreenAPI&) = delete;

    static bool available(); // running on Qt's xcb platform

    QImage SnapScreen() override;
    QImage SnapWindow(
        std::uint32_t window, bool bClient, int lLeft, int lTop, int lWidth, int lHeight);

    // For tests and benchmarks: read without MIT-SHM even where the server offers it.
    void setUseShm(bool use) { shmAllowed_ = use; }
    bool shmInUse() const; // MIT-SHM allowed and offered by the server

    struct Segment; // a picture's shared segment (xcb types stay out of this header)

private:
    bool shmAllowed_ = true;
    mutable int shmState_ = -1; // -1 not yet asked, 0 absent or refused, 1 usable
};

// A snapshot that the X server shows in a native window, from the window's top-left corner, one
// image pixel per device pixel: the snapshot's shared segment becomes a server pixmap (no copy)
// that is copied into the window on each exposure, so the program keeps no second image of it.
// show() gives null, and changes nothing, when the picture is not (an unchanged copy of) a
// shared-memory snapshot or the window does not suit it: the caller then paints it itself.
// Ends before the window is destroyed.
class WindowPicture
{
public:
    static std::unique_ptr<WindowPicture> show(const QImage& picture, std::uint32_t window);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

private:
    WindowPicture();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Qt's own grab of the primary screen, the path for non-X11 platforms.
QImage grabPrimaryScreen();

// A generated picture: a width × height image (device pixels) whose pixel at (x, y) is
// colorAt(x, y), with the given devicePixelRatio.
class FakeScreenAPI final : public ScreenAPI
{
public:
    FakeScreenAPI(int width, int height, double devicePixelRatio = 1.0);
    QImage SnapScreen() override;
    static std::int32_t colorAt(int x, int y); // as a colour value 0x00BBGGRR
    int snapCount() const { return snapCount_; }
    std::function<void()> onSnap; // called as each snapshot is taken

private:
    QImage image_;
    int snapCount_ = 0;
};

} // namespace capture
