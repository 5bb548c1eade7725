#pragma once
// The colour dialog's hex entry field: at most 7 characters, and typing passes only what a colour text can
// hold (hex digits with "a" to "f" upper-cased, "#", backspace, copy and paste). Keys that type no
// character (arrows, Delete, Home, End) and the dialog's keys (Tab, Enter, Escape) work as usual.

#include <QLineEdit>

namespace morlo {

class HexField : public QLineEdit {
    Q_OBJECT

public:
    explicit HexField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace morlo
