/*
 * Converts object lines into one plain struct per kind and back into whole lines. Each decoder
 * asks the codec for every key of its kind's layout, so a missing key comes back as 0 or empty
 * text. Each builder starts from the kind word and appends the same keys in a fixed order through
 * LineWriter, so decoding and then rebuilding gives the layout's keys in that order and drops any
 * others. Three background keys are read only when present and written only when set, so a line
 * that lacked them still lacks them after a rebuild.
 */
#include "model/line_builder.h"

#include "model/object_line.h"

namespace morlo {
namespace {

// Appends ",Key=Value" fields to a kind word.
class LineWriter {
public:
    // The kind word becomes the start of the line, and every field follows it after a comma. For
    // example, LineWriter("Text").add(u"X", 5) gives "Text,X=5".
    explicit LineWriter(const QString& kindWord) : line_(kindWord) {}
    LineWriter& add(QStringView key, int value) { return add(key, QString::number(value)); }
    // The value is inserted unchanged, so any comma in it splits the field for later readers.
    // Callers clean text values first (FieldSafeText, EscapeText) or pass names they already chose
    // without commas.
    LineWriter& add(QStringView key, const QString& value) {
        line_ += u',';
        line_ += key;
        line_ += u'=';
        line_ += value;
        return *this;
    }
    QString line() const { return line_; }

private:
    QString line_;
};

// The codec takes the key without "=" as a QString, so these helpers only convert the UTF-16
// literal. Absent keys and unreadable numbers therefore become 0, and absent text becomes empty.
int Int(const QString& line, const char16_t* key) {
    return DecodeInt(line, QString::fromUtf16(key));
}
QString Str(const QString& line, const char16_t* key) {
    return DecodeStr(line, QString::fromUtf16(key));
}

} // namespace

// The comparison is exact and includes the "=", so "Quality" without it returns false. The three
// keys are the ones DecodeBackgroundValues reads only when present and BuildBackgroundLine writes
// only when set.
bool IsOptionalBackgroundKey(QStringView keyWithEquals) {
    return keyWithEquals == u"SmallerFile=" || keyWithEquals == u"Quality=" || keyWithEquals == u"MaxBytes=";
}

// Lookup finds the first "Key=" anywhere in the line, and "BorderW=" ends in "W=". W must
// therefore come before BorderW in the line, and BuildShapeLine's order keeps it there.
ShapeValues DecodeShapeValues(const QString& line) {
    ShapeValues v;
    v.x = Int(line, u"X");
    v.y = Int(line, u"Y");
    v.w = Int(line, u"W");
    v.h = Int(line, u"H");
    v.transp = Int(line, u"Transp");
    v.backgrColor = Int(line, u"BackgrColor");
    v.borderColor = Int(line, u"BorderColor");
    v.borderW = Int(line, u"BorderW");
    v.fillType = Int(line, u"FillType");
    v.radius = Int(line, u"Radius");
    v.angle = Int(line, u"Angle");
    v.gradColor1 = Int(line, u"GradColor1");
    v.gradColor2 = Int(line, u"GradColor2");
    v.visible = Int(line, u"Visible");
    return v;
}

// Txt is read raw and stays in its escaped form, so a rebuild writes the comma markers back
// unchanged instead of escaping them twice.
TextValues DecodeTextValues(const QString& line) {
    TextValues v;
    v.x = Int(line, u"X");
    v.y = Int(line, u"Y");
    v.w = Int(line, u"W");
    v.h = Int(line, u"H");
    v.transp = Int(line, u"Transp");
    v.fName = Str(line, u"FName");
    v.fSize = Int(line, u"FSize");
    v.fColor = Int(line, u"FColor");
    v.fBold = Int(line, u"FBold");
    v.fItalic = Int(line, u"FItalic");
    v.fUnderline = Int(line, u"FUnderline");
    v.fStrikeout = Int(line, u"FStrikeout");
    v.borderColor = Int(line, u"BorderColor");
    v.borderW = Int(line, u"BorderW");
    v.autoSize = Int(line, u"AutoSize");
    v.fill = Int(line, u"Fill");
    v.gradColor1 = Int(line, u"GradColor1");
    v.gradColor2 = Int(line, u"GradColor2");
    v.angle = Int(line, u"Angle");
    v.antialiasing = Int(line, u"Antialiasing");
    v.visible = Int(line, u"Visible");
    v.spacing = Int(line, u"Spacing");
    v.escapedTxt = Str(line, u"Txt");
    return v;
}

PictureValues DecodePictureValues(const QString& line) {
    PictureValues v;
    v.x = Int(line, u"X");
    v.y = Int(line, u"Y");
    v.w0 = Int(line, u"W0");
    v.h0 = Int(line, u"H0");
    v.w = Int(line, u"W");
    v.h = Int(line, u"H");
    v.autoSize = Int(line, u"AutoSize");
    v.angle = Int(line, u"Angle");
    v.transp = Int(line, u"Transp");
    v.visible = Int(line, u"Visible");
    v.fileName = Str(line, u"FileName");
    return v;
}

BackgroundValues DecodeBackgroundValues(const QString& line) {
    BackgroundValues v;
    v.deskTopColor = Int(line, u"DeskTopColor");
    v.w = Int(line, u"W");
    v.h = Int(line, u"H");
    v.delay = Int(line, u"Delay");
    v.backgrColor = Int(line, u"BackgrColor");
    v.addGrad = Int(line, u"AddGrad");
    v.gradient = Int(line, u"Gradient");
    v.gradColor1 = Int(line, u"GradColor1");
    v.gradColor2 = Int(line, u"GradColor2");
    v.loop = Int(line, u"Loop");
    v.transp = Int(line, u"Transp");
    v.trColor = Int(line, u"TrColor");
    v.maxColors = Int(line, u"MaxColors");
    // Checking for "Key=" first keeps the optional empty when the key is missing, where DecodeInt
    // alone would give 0. For example, a line without "Quality=" leaves quality unset, and
    // BuildBackgroundLine then writes no Quality field.
    if (line.contains(u"SmallerFile="))
        v.smallerFile = Int(line, u"SmallerFile");
    if (line.contains(u"Quality="))
        v.quality = Int(line, u"Quality");
    if (line.contains(u"MaxBytes="))
        v.maxBytes = Int(line, u"MaxBytes");
    return v;
}

BorderValues DecodeBorderValues(const QString& line) {
    BorderValues v;
    v.w1 = Int(line, u"W1");
    v.w2 = Int(line, u"W2");
    v.addBorders = Int(line, u"AddBorders");
    v.outerStyle = Int(line, u"OuterStyle");
    v.innerStyle = Int(line, u"InnerStyle");
    v.col1 = Int(line, u"Col1");
    v.col2 = Int(line, u"Col2");
    v.col3 = Int(line, u"Col3");
    return v;
}

QString BuildShapeLine(ObjectKind shapeKind, const ShapeValues& v) {
    // The caller picks one of the four shape kinds, and that kind supplies only the kind word.
    // Every shape kind has the same fields in the same order.
    return LineWriter(KindName(shapeKind))
        .add(u"X", v.x)
        .add(u"Y", v.y)
        .add(u"W", v.w)
        .add(u"H", v.h)
        .add(u"Transp", v.transp)
        .add(u"BackgrColor", v.backgrColor)
        .add(u"BorderColor", v.borderColor)
        .add(u"BorderW", v.borderW)
        .add(u"FillType", v.fillType)
        .add(u"Radius", v.radius)
        .add(u"Angle", v.angle)
        .add(u"GradColor1", v.gradColor1)
        .add(u"GradColor2", v.gradColor2)
        .add(u"Visible", v.visible)
        .line();
}

QString BuildTextLine(const TextValues& v) {
    // FName passes through FieldSafeText, so a font name "Arial, Bold" is written as "Arial  Bold"
    // and cannot split the field. Txt comes last, so readers find every earlier key before any
    // "Key=" that the text itself may contain.
    return LineWriter(KindName(ObjectKind::Text))
        .add(u"X", v.x)
        .add(u"Y", v.y)
        .add(u"W", v.w)
        .add(u"H", v.h)
        .add(u"Transp", v.transp)
        .add(u"FName", FieldSafeText(v.fName))
        .add(u"FSize", v.fSize)
        .add(u"FColor", v.fColor)
        .add(u"FBold", v.fBold)
        .add(u"FItalic", v.fItalic)
        .add(u"FUnderline", v.fUnderline)
        .add(u"FStrikeout", v.fStrikeout)
        .add(u"BorderColor", v.borderColor)
        .add(u"BorderW", v.borderW)
        .add(u"AutoSize", v.autoSize)
        .add(u"Fill", v.fill)
        .add(u"GradColor1", v.gradColor1)
        .add(u"GradColor2", v.gradColor2)
        .add(u"Angle", v.angle)
        .add(u"Antialiasing", v.antialiasing)
        .add(u"Visible", v.visible)
        .add(u"Spacing", v.spacing)
        .add(u"Txt", v.escapedTxt)
        .line();
}

// FileName is written raw, so a comma in it would cut the field when it is read back.
QString BuildPictureLine(const PictureValues& v) {
    return LineWriter(KindName(ObjectKind::Picture))
        .add(u"X", v.x)
        .add(u"Y", v.y)
        .add(u"W0", v.w0)
        .add(u"H0", v.h0)
        .add(u"W", v.w)
        .add(u"H", v.h)
        .add(u"AutoSize", v.autoSize)
        .add(u"Angle", v.angle)
        .add(u"Transp", v.transp)
        .add(u"Visible", v.visible)
        .add(u"FileName", v.fileName)
        .line();
}

QString BuildBackgroundLine(const BackgroundValues& v) {
    // A named writer instead of one chain, because the three optional fields are appended only
    // when present.
    LineWriter writer(KindName(ObjectKind::MainBackground));
    writer.add(u"DeskTopColor", v.deskTopColor)
        .add(u"W", v.w)
        .add(u"H", v.h)
        .add(u"Delay", v.delay)
        .add(u"BackgrColor", v.backgrColor)
        .add(u"AddGrad", v.addGrad)
        .add(u"Gradient", v.gradient)
        .add(u"GradColor1", v.gradColor1)
        .add(u"GradColor2", v.gradColor2)
        .add(u"Loop", v.loop)
        .add(u"Transp", v.transp)
        .add(u"TrColor", v.trColor)
        .add(u"MaxColors", v.maxColors);
    // Optional fields always follow MaxColors, in the order SmallerFile, Quality, MaxBytes. A set
    // value of 0 is still written.
    if (v.smallerFile)
        writer.add(u"SmallerFile", *v.smallerFile);
    if (v.quality)
        writer.add(u"Quality", *v.quality);
    if (v.maxBytes)
        writer.add(u"MaxBytes", *v.maxBytes);
    return writer.line();
}

QString BuildBorderLine(const BorderValues& v) {
    // The eight border fields are written in the same order DecodeBorderValues reads them.
    return LineWriter(KindName(ObjectKind::Border))
        .add(u"W1", v.w1)
        .add(u"W2", v.w2)
        .add(u"AddBorders", v.addBorders)
        .add(u"OuterStyle", v.outerStyle)
        .add(u"InnerStyle", v.innerStyle)
        .add(u"Col1", v.col1)
        .add(u"Col2", v.col2)
        .add(u"Col3", v.col3)
        .line();
}

} // namespace morlo
