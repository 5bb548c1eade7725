#pragma once
// The base of the window test classes: the editors they start keep their settings in a folder of the test
// class's own, and each test function starts with a fresh folder `dir_` for StartEditor.

#include <QObject>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace morlo::test {

class EditorTestCase : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

private:
    QTemporaryDir settingsDir_;
};

} // namespace morlo::test
