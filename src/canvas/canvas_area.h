#pragma once
// The canvas with its scroll bars: a bar shows along an axis on which the zoomed frame does not fit, and
// the bars and the canvas's scroll position follow each other.

#include <QWidget>

class QScrollBar;

namespace morlo {

class CanvasWidget;

class CanvasArea : public QWidget {
    Q_OBJECT
public:
    // Takes `canvas` as its child.
    explicit CanvasArea(CanvasWidget* canvas, QWidget* parent = nullptr);

    QScrollBar* horizontalBar() const { return horizontal_; }
    QScrollBar* verticalBar() const { return vertical_; }
    QSize sizeHint() const override;
    // The accessible names of the bars, in the present language.
    void setBarNames(const QString& sideways, const QString& upDown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the bars the present zoom needs, places the canvas beside them and sets their ranges.
    void layOut();

    CanvasWidget* canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    bool updating_ = false;
};

} // namespace morlo
