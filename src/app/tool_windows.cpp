#include "app/tool_windows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace morlo {

struct ToolWindows::Windows {
    QWidget* mainWindow = nullptr;
    std::unique_ptr<QProgressDialog> progress;
};

ToolWindows::ToolWindows(QWidget* mainWindow) : windows_(std::make_unique<Windows>()) {
    windows_->mainWindow = mainWindow;
}

ToolWindows::~ToolWindows() = default;

void ToolWindows::showHelp() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("help/index.html")));
}

void ToolWindows::showAbout() {
    QMessageBox::about(windows_->mainWindow, QStringLiteral("About Morlo GIF Creator"),
                       QStringLiteral("Morlo GIF Creator v.2.1\nVelmoran"));
}

void ToolWindows::startProgress(const QString& caption) {
    windows_->progress = std::make_unique<QProgressDialog>(windows_->mainWindow);
    windows_->progress->setWindowTitle(caption);
    windows_->progress->setCancelButton(nullptr);
    windows_->progress->setValue(0);
    windows_->progress->show();
}

void ToolWindows::setProgress(int percent) {
    if (windows_->progress)
        windows_->progress->setValue(percent);
}

void ToolWindows::closeProgress() {
    windows_->progress.reset();
}

} // namespace morlo
