// Fuzz target of the inspector's rules: any control name (those of the object inspector, the frames
// inspector and the apply-to-all arrows, or anything), over any lines (the inspected object, the
// background, the border) and any values of the controls. A rule never faults, a change it makes is a whole
// line of the kind it targets, and every spin range that follows from the lines keeps its minimum at or below
// its maximum.

#include "document/property_rules.h"
#include "fuzzers/fuzz_input.h"
#include "model/object_kind.h"

using morlo::fuzz::FuzzInput;
using namespace morlo;

extern "C" int MORLO_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    // A few bytes of numbers and flags, then lines of text: the control's name, the inspected line, the
    // background and border lines, the control's text, the width and height texts, a font and a picture
    // name.
    FuzzInput input(data, size);
    ControlValues values;
    values.checked = input.flag();
    values.index = input.upTo(20) - 5;
    values.color = input.upTo(0xFFFF) << 8 | input.byte();
    values.layerPosition = QPoint(input.upTo(20000) - 10000, input.upTo(20000) - 10000);
    values.layerSize = QSize(input.upTo(5000), input.upTo(5000));
    values.font.size = input.upTo(400) - 10;
    values.font.color = input.upTo(0xFFFF);
    values.font.bold = input.flag();
    values.font.italic = input.flag();
    values.picture.naturalSize = QSize(input.upTo(5000), input.upTo(5000));
    values.picture.frameSize = QSize(input.upTo(5000), input.upTo(5000));
    const QStringList texts = QString::fromUtf8(input.rest()).split(u'\n');
    const QString source = texts.value(0);
    FrameLinesView lines;
    lines.inspected = texts.value(1);
    lines.background = texts.value(2);
    lines.border = texts.value(3);
    values.text = texts.value(4);
    values.widthText = texts.value(5);
    values.heightText = texts.value(6);
    values.font.name = texts.value(7);
    values.picture.fileName = texts.value(8);

    const PropertyChange change = ApplyControl(source, lines, values);
    const ObjectKind kind = KindForInspector(lines.inspected);
    if (change.handled && change.target == TargetLine::Inspected && kind != ObjectKind::None) {
        // A rewritten line keeps the kind of the line it replaces.
        FUZZ_CHECK(!change.line.isEmpty());
        FUZZ_CHECK(KindForInspector(change.line) == kind);
    }
    for (const QString& line : {lines.inspected, change.line}) {
        for (const SpinRange range : {ShapeBorderRange(line), RadiusRange(line)})
            FUZZ_CHECK(range.min <= range.max);
    }
    for (const SpinRange range :
         {BevelRange(lines.background, lines.border), BorderBandRange(lines.background, lines.border)})
        FUZZ_CHECK(range.min <= range.max);
    IsMoveOnly(lines.inspected);
    BorderHighlight(values.color);
    BorderShadow(values.color);
    return 0;
}
