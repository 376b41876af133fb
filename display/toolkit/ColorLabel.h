#pragma once
// A label with a settable back colour that reports pointer presses, as classic labels do.
// Given a focus policy it is used by the keyboard as well: it marks its focus, and a key that
// stands for a click (keyClick) raises MouseDown at its centre, and Click for the left button.

#include <QLabel>

#include <cstdint>

namespace toolkit {

class ColorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ColorLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Until a colour is set the label shows the platform's own label colours, and the getters
    // report the system colours kSysWindowBackground and kSysWindowText. System colours follow
    // the application palette.
    // A value that is no colour (see toQColor) is refused: false, and the old colour stays.
    bool setBackColor(std::int32_t value);
    std::int32_t backColor() const { return backColor_; }
    bool setForeColor(std::int32_t value);
    std::int32_t foreColor() const { return foreColor_; }
    void setFixedSingleBorder(bool on);
    // A click of button with modifiers held at the label's centre: MouseDown, and Click for the
    // left button, as from the mouse.
    void click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});

signals:
    void MouseDown(int Button, int Shift, double x, double y); // x, y in pixels
    void Click(); // a left press and release over the label
    void BackColorChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    std::int32_t backColor_;
    std::int32_t foreColor_;
    bool backSet_ = false;
    bool foreSet_ = false;
    bool pressed_ = false;
};

} // namespace toolkit
