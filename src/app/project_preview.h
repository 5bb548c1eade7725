#pragma once
// The preview panel of the project file dialogs: the first frame of the selected project file, scaled to
// fit, with its size "W x H" below.

#include "model/temp_folder.h"
#include "render/layer_stack.h"
#include "render/render_context.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

class QLabel;

namespace morlo {

class ShownTexts;

class ProjectPreview : public QWidget {
    Q_OBJECT
public:
    // The pictures of previewed files go into the folder of `temp`, as opening does, but are held by the
    // panel alone: they are let go when the panel (its dialog) closes, unless an open project holds them.
    ProjectPreview(TempFolder& temp, const RenderContext& context, QWidget* parent = nullptr);

    // The names for screen readers in the texts of a language.
    void setTexts(const ShownTexts& texts);

    // Shows the first frame of the project file at `path`; clears the panel when it is not a project file
    // (or is a folder, or cannot be read). The file is read again only when it changed since it was shown.
    void showFile(const QString& path);
    void clear();

    // The frame shown, at its own size (null when empty), and the size text ("468 x 60", empty when empty).
    const QImage& frame() const { return frame_; }
    QString sizeText() const;

private:
    class Picture;
    TempFolder temp_; // a holder of its own (TempFolder::NewHolder)
    RenderContext context_;
    LayerStack view_;
    QImage frame_;
    QString shownPath_; // the file shown, with its size and time of change, to skip reading it twice
    qint64 shownSize_ = -1;
    QDateTime shownModified_;
    Picture* picture_;
    QLabel* size_;
};

} // namespace morlo
