#pragma once
// A picture box with a kept drawing, in the manner of classic form toolkits.
//
// It shows two layers: a background (the back colour, with an optional picture laid unscaled at
// the top-left corner) and drawings on top. What is shown is kept in one QImage the size of the
// drawing area; drawing goes into that image and paintEvent only copies it out, so pixel reads
// never touch the screen and work on the offscreen platform too.
//
// Coordinates are in the box's scale (pixels, or twips for ScaleMode::Twip) and relative to the
// top-left corner of the drawing area, which lies inside the border.

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace toolkit {

enum class ScaleMode { Pixel, Twip };
enum class DrawMode { Invert = 6, CopyPen = 13 };
enum class BorderStyle {
    None,
    FixedSingle, // one-pixel flat line
    Sunken, // the standard two-pixel sunken border
};

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr, BorderStyle border = BorderStyle::Sunken);

    BorderStyle borderStyle() const { return border_; }
    int borderWidth() const; // 0, 1 or 2 pixels on each side
    QRect drawingArea() const; // in widget pixels

    // Layers. Setting the back colour fills the area and removes the drawings; a value that is no
    // colour (negative, or with a non-zero top byte) is refused and false returned.
    bool setBackColor(std::int32_t value);
    std::int32_t backColor() const { return backColor_; }
    // The picture lies under the drawings, unscaled, from the top-left corner; setting it removes
    // the drawings. A null image removes the picture. Its devicePixelRatio is honoured, so an image
    // of device pixels shows one to one on a scaled screen.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void Cls(); // removes the drawings and puts the text position at 0,0; the background stays

    void setForeColor(std::int32_t value) { foreColor_ = value; }
    std::int32_t foreColor() const { return foreColor_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    DrawMode drawMode() const { return drawMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    ScaleMode scaleMode() const { return scaleMode_; }
    double ScaleWidth() const; // drawing area in the box's scale
    double ScaleHeight() const;

    // Drawing in the box's scale; color -1 means the fore colour. Lines and boxes cover both end
    // points. In Invert mode each pixel drawn becomes its complement and the colour is ignored.
    void Line(double x1, double y1, double x2, double y2, std::int32_t color = -1);
    void Box(double x1, double y1, double x2, double y2, std::int32_t color = -1);
    void FilledBox(double x1, double y1, double x2, double y2, std::int32_t color = -1);

    // Text: position, font, and printing a number as a numeric print writes it (a blank in place
    // of the sign for a non-negative number), in the fore colour on a transparent background.
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setFontName(const QString& family);
    void setFontSize(double points);
    void PrintNumber(long long n);

    // Colour of the shown pixel at (x, y) in the box's scale, or -1 outside the drawing area.
    std::int32_t Point(double x, double y) const;

    // Keyboard use: the drawing area as columns x rows cells (none by default, and then the box
    // takes no focus). With cells it takes the focus by Tab and by click; the arrow keys move the
    // focus cell (with Shift ten cells; Home and End go to the row's ends, Page Up and Page Down
    // to the column's ends), a click puts it under the pointer, and a key that stands for a click
    // (keyClick) raises MouseDown and MouseUp at the cell's centre. The mark of the focus cell is
    // painted over the shown image, never into it, so pixel reads never see it; it takes the outer
    // three pixels of a cell (or lies around a cell too small for that), and a box of one cell
    // marks its border instead. It shows only while focusMarkShown says so (Keyboard.h).
    void setCells(int columns, int rows);
    int cellColumns() const { return columns_; }
    int cellRows() const { return rows_; }
    QPoint focusCell() const { return focusCell_; }
    void setFocusCell(QPoint cell); // clamped to the cells
    QPointF cellCentre(QPoint cell) const; // in the box's scale
    QRect cellRect(QPoint cell) const; // in widget pixels
    // A click of button with modifiers held at the cell's centre, which becomes the focus cell:
    // MouseDown then MouseUp, as a click of the mouse raises them.
    void clickCell(QPoint cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

    // Screen readers: each cell is an accessible child named by the namer (listed), or, where the
    // cells are too many to list, the focus cell is the one child. A box of one cell is a button.
    void setCellNamer(std::function<QString(QPoint cell)> namer) { namer_ = std::move(namer); }
    QString cellName(QPoint cell) const { return namer_ ? namer_(cell) : QString(); }
    void setCellsListed(bool listed) { cellsListed_ = listed; }
    bool cellsListed() const { return cellsListed_; }

    // What the drawing area shows, one image pixel per logical pixel (device pixels when the
    // picture has a devicePixelRatio above 1 — see Point).
    const QImage& image() const
    {
        syncImage();
        return shown_;
    }

signals:
    // Button: 1 left, 2 right, 4 middle. Shift: 1 Shift + 2 Ctrl + 4 Alt. x, y in the box's scale.
    void MouseDown(int Button, int Shift, double x, double y);
    void MouseMove(int Button, int Shift, double x, double y);
    void MouseUp(int Button, int Shift, double x, double y);
    void FocusCellChanged(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The kept images follow the drawing area lazily: a hidden widget gets no resize event until
    // it is shown, yet it is drawn on and read from before that.
    void syncImage() const;
    QImage makeBackground(QSize area) const;
    qreal deviceRatio() const;
    double pixelsX(double x) const; // box scale -> logical pixels of the drawing area
    double pixelsY(double y) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    std::optional<QRect> pixelRect(double x1, double y1, double x2, double y2) const;
    void fillPixelRects(const QRect* rects, int count, std::int32_t color);
    void updateArea(const QRect& dirty); // dirty in widget pixels
    void emitPointer(void (PictureBox::*signal)(int, int, double, double), QMouseEvent* event);
    QRect focusMarkRect() const; // widget pixels
    bool marksBorder() const; // a box of one cell marks its focus on its border

    BorderStyle border_;
    ScaleMode scaleMode_ = ScaleMode::Pixel;
    DrawMode drawMode_ = DrawMode::CopyPen;
    std::int32_t backColor_ = 0xFFFFFF;
    std::int32_t foreColor_ = 0; // black text, as the classic default
    double currentX_ = 0;
    double currentY_ = 0;
    QFont font_;
    QImage picture_;
    mutable QImage background_; // back colour + picture, the size of shown_; none without a picture
    mutable QImage shown_; // background_ + drawings
    mutable QSize imageArea_; // logical size the two images were made for
    QRect updatePending_; // asked for since the last paint, in widget pixels
    int columns_ = 0;
    int rows_ = 0;
    QPoint focusCell_;
    std::function<QString(QPoint)> namer_;
    bool cellsListed_ = true;
    void tellFocusCell(); // to screen readers, while the box has the focus
};

} // namespace toolkit
