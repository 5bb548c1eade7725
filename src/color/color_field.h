#pragma once
// The two painted parts of the colour picker: the field of saturation (left to right) and brightness (top
// to bottom) of one hue, and the vertical hue strip. Both follow the mouse and the keyboard and report only
// what the user does; the values set by the program are shown silently.

#include <QWidget>

namespace morlo {

class SaturationValueField : public QWidget {
    Q_OBJECT

public:
    explicit SaturationValueField(QWidget* parent = nullptr);

    void setHue(int hue);                      // 0 to 359
    void setValues(int saturation, int value); // 0 to 255 each
    int saturation() const { return saturation_; }
    int value() const { return value_; }

    QSize sizeHint() const override { return {100, 100}; }
    QSize minimumSizeHint() const override { return {64, 64}; }

signals:
    void changed(int saturation, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userSets(int saturation, int value);
    void pickAt(QPoint position);

    int hue_ = 0;
    int saturation_ = 0;
    int value_ = 0;
};

class HueStrip : public QWidget {
    Q_OBJECT

public:
    explicit HueStrip(QWidget* parent = nullptr);

    void setHue(int hue); // 0 to 359
    int hue() const { return hue_; }

    QSize sizeHint() const override { return {16, 100}; }
    QSize minimumSizeHint() const override { return {16, 64}; }

signals:
    void hueChanged(int hue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userSets(int hue);

    int hue_ = 0;
};

} // namespace morlo
