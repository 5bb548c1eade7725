#pragma once
// The progress window of BMP export and GIF building: a small stay-on-top tool window with a line saying what
// the run is doing (when the bar alone says too little), one bar and a Cancel button, centred on the window
// that owns it and modal to it while a run goes on a worker thread.

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace morlo {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    // The bar's name for screen readers while the window has no caption, and the Cancel button's caption.
    void setTexts(const QString& progressName, const QString& cancelCaption);
    // Sets the bar to `percent` clamped to 0..100.
    void setPercent(int percent);
    int percent() const;
    // The line above the bar: what the run is doing now ("Trying quality 60 (3 of 10)"); empty: nothing.
    void setStatus(const QString& status);
    QString status() const;

    // Shows the window with the bar at 0, no status and Cancel available, centred on its parent (on the
    // screen without one). While it shows, the parent and the windows it owns take no input.
    void start(const QString& caption);
    // Hides the window at the end of a run.
    void finish();
    // Between start and finish.
    bool running() const { return running_; }

signals:
    // Cancel was pressed, Escape typed or the window's close box used while a run goes on; the button is
    // then disabled until the next start.
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void requestCancel();

    QLabel* status_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QString progressName_ = QStringLiteral("Progress");
    bool running_ = false;
};

} // namespace morlo
