#pragma once
// The about box of the Help menu: product, version, maker and the Qt version the program runs on.

#include <QDialog>

namespace morlo {

class ShownTexts;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void setTexts(const ShownTexts& texts);
};

} // namespace morlo
