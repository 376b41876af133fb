#pragma once
// The magnifier beside the pick position: the snapshot around it enlarged, each snapshot pixel a
// sharp block of zoom × zoom device pixels with a thin grid between the blocks, the centre pixel
// outlined in black and white (visible on any colour), and its #RRGGBB code below.
//
// A small top-level window of its own, left alone by the window manager and transparent for
// input, so that it can follow the pointer over every surface without taking its events; it paints
// from the frozen snapshot, never from the screen. Where programs cannot place windows
// (Wayland) the capture puts it inside the surface of the pick position's screen instead.

#include "Snapshot.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

namespace capture {

class Loupe : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 168; // logical pixels, about; a whole number of blocks
    static constexpr int kGap = 24; // logical pixels between the pick position and the loupe
    static constexpr int kLabelHeight = 22; // logical pixels for the code below the blocks

    explicit Loupe(const DesktopSnapshot& snapshot);

    // Shows the snapshot around image pixel pick on screen s, whose colour is iCol (-1: none),
    // with note as a second line under the code where it is not empty.
    void showAt(int s, QPoint pick, int zoom, std::int32_t iCol, const QString& note = {});

    int cells() const { return cells_; } // snapshot pixels per side
    QPoint pick() const { return pick_; }
    int zoom() const { return zoom_; }

Q_SIGNALS:
    // The window manager or the compositor closed it (the capture deletes it without closing).
    void closedFromOutside();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void composeRow(int n, int z, int cy); // block row cy into blocks_
    void outlineCentre(int n, int z); // the centre block's rings into blocks_
    const QImage& codeImage(QSize size, qreal dpr);

    const DesktopSnapshot& snapshot_;
    int screen_ = -1;
    QPoint pick_;
    int zoom_ = 0;
    int cells_ = 0;
    QString code_;
    QString note_;
    // The blocks with their grid and the centre's rings, in device pixels.
    QImage blocks_;
    // The code's text drawn once per code: a pointer going back and forth over a few colours
    // shapes no text again.
    std::vector<std::pair<QString, QImage>> codeImages_;
};

} // namespace capture
