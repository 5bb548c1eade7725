#pragma once
// The tool windows that the main window owns for the life of the program and only shows and hides: the
// help window, the about box and the progress window.

#include <QString>
#include <memory>

class QWidget;

namespace morlo {

class ProgressWindow;
class ShownTexts;

class ToolWindows {
public:
    explicit ToolWindows(QWidget* mainWindow);
    ~ToolWindows();

    // Relabels the help window, the about box and the progress window.
    void setTexts(const ShownTexts& texts);

    void showHelp();
    void showAbout();

    // The progress window of BMP export and GIF building (see RunOutput).
    ProgressWindow& progressWindow() const;

private:
    struct Windows;
    std::unique_ptr<Windows> windows_;
};

} // namespace morlo
