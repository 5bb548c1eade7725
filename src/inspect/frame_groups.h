#pragma once
// The two groups shown for the frame background and the frame border: the background's colour or
// gradient (line 0), and the border's bands, colours and bevel styles (the last line).

#include "inspect/inspector_group.h"
#include "inspect/inspector_texts.h"

class QCheckBox;
class QComboBox;

namespace morlo {

class ColorButton;
class NumberField;

class BackgroundGroup : public InspectorGroup {
public:
    BackgroundGroup(const InspectorTexts& texts, QWidget* parent);
    void fill(const QString& backgroundLine);

private:
    ColorButton *backgrCol_, *startCol_, *endCol_;
    QCheckBox* addGradient_;
    QComboBox* gradient_;
};

class BordersGroup : public InspectorGroup {
public:
    BordersGroup(const InspectorTexts& texts, QWidget* parent);
    // The band limits follow the frame size and the border, as they do when the border is edited.
    void fill(const QString& backgroundLine, const QString& borderLine);

private:
    NumberField *bevel_, *border_;
    ColorButton *color_, *highlight_, *shadow_;
    QComboBox *innerStyle_, *outerStyle_;
    QCheckBox* addBorders_;
};

} // namespace morlo
