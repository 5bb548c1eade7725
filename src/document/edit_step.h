#pragma once
// What an edit of a project is called in the history, and which edits join into one step. Every edit goes
// through ProjectEditor, which makes it a step named after the command or the field that made it.

#include <QString>

namespace morlo {

// Edits with equal keys that follow each other join into one step: the keystrokes typed into one field of
// one object, or the mouse moves of one drag. A step without a key joins nothing.
struct MergeKey {
    enum class Kind { None, Field, Drag };
    Kind kind = Kind::None;
    QString control; // the field's object name ("E_Left1"); empty for a drag
    int layer = -1;  // the object the field or the drag edits

    static MergeKey Field(const QString& control, int layer) { return {Kind::Field, control, layer}; }
    static MergeKey Drag(int layer) { return {Kind::Drag, QString(), layer}; }
    bool IsNone() const { return kind == Kind::None; }
    bool operator==(const MergeKey&) const = default;
};

// The name of a step (the command's caption, "Add new Ellipse", or the field's, "Angle") and its key.
struct EditStep {
    QString name;
    MergeKey mergeKey;
};

} // namespace morlo
