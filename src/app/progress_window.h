#pragma once
// The progress window of BMP export and GIF building: a small stay-on-top tool window with one bar, shown
// while the work runs on the user-interface thread.

#include <QString>
#include <QWidget>

class QProgressBar;

namespace morlo {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    // The bar's name for screen readers while the window has no caption.
    void setTexts(const QString& progressName);
    // Sets the bar to `percent` clamped to 0..100. While the window is shown it is repainted at once, so
    // the bar moves although the work keeps the event loop busy.
    void setPercent(int percent);
    int percent() const;

private:
    QProgressBar* bar_;
    QString progressName_ = QStringLiteral("Progress");
};

} // namespace morlo
