/*
 * Shows the first frame of a chosen project file in the file dialogs' preview panel, with its size
 * in a label below. showFile reads the file through OpenDialog1PreviewFile into the panel's own
 * LayerStack and its own holder of the temp folder. It then cuts the frame out of the flattened
 * layer and passes it to the inner Picture widget, which draws it scaled into its area. The panel
 * remembers the file's path, size and time of change, so a reselected file is not read twice;
 * clear() forgets them.
 */
#include "app/project_preview.h"

#include "lang/shown_texts.h"

#include "document/project_io.h"
#include "widgets/value_label.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace morlo {

// The frame, scaled down (or up, with crisp pixels) to fit the area while keeping its aspect, centred.
class ProjectPreview::Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("imgProjectPreview"));
        setObjectName(QStringLiteral("imgPreview"));
        setMinimumSize(180, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setImage(const QImage& image) {
        image_ = image;
        update();
    }

protected:
    // Draws the base colour, a one-pixel border, then the image inside a 4-pixel inset.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        painter.setPen(palette().mid().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (image_.isNull())
            return;
        const QRect area = rect().adjusted(4, 4, -4, -4);
        // At the 180 x 120 minimum, the area is 172 x 112. A 468 x 60 frame then scales to 172 x
        // 22, the width bounding it. expandedTo keeps a very thin frame at least one pixel on each
        // side.
        QSize shown = image_.size().scaled(area.size(), Qt::KeepAspectRatio);
        shown = shown.expandedTo(QSize(1, 1));
        const QRect target(area.center().x() - shown.width() / 2 + 1,
                           area.center().y() - shown.height() / 2 + 1, shown.width(), shown.height());
        // Smooth filtering is used only when shrinking; an enlarged frame keeps hard pixel edges.
        const bool down = shown.width() < image_.width();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, down);
        painter.drawImage(target, image_);
    }

private:
    QImage image_;
};

ProjectPreview::ProjectPreview(TempFolder& temp, const RenderContext& context, QWidget* parent)
    : QWidget(parent), temp_(temp.NewHolder()), context_(context) {
    setObjectName(QStringLiteral("ProjectPreview"));
    picture_ = new Picture(this);
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("lblPreviewSize"));
    size_->setTextFormat(Qt::PlainText);
    size_->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_, 1);
    layout->addWidget(size_);
    // English names apply until the owner calls setTexts with another language.
    setTexts(EnglishTexts());
}

void ProjectPreview::setTexts(const ShownTexts& texts) {
    setAccessibleName(texts["accProjectPreview"]);
    picture_->setAccessibleName(texts["accFirstFramePreview"]);
    ShowValueTo(size_, texts["accFrameSize"]);
}

void ProjectPreview::showFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        clear();
        return;
    }
    // The same path with the same byte size and the same modification time is taken as unchanged,
    // and nothing is read.
    if (path == shownPath_ && info.size() == shownSize_ && info.lastModified() == shownModified_)
        return;
    const std::optional<QSize> size = OpenDialog1PreviewFile(view_, path, temp_, context_);
    if (!size) {
        clear();
        return;
    }
    shownPath_ = path;
    shownSize_ = info.size();
    shownModified_ = info.lastModified();
    // The flattened view keeps its origin at the frame's top-left corner and may reach beyond the frame.
    const QImage& flat = view_.layer(0).bitmap;
    // Cutting at the returned size drops whatever the flattened layer holds beyond the frame's
    // right and bottom edges.
    frame_ = flat.copy(QRect(QPoint(0, 0), *size));
    picture_->setImage(frame_);
    size_->setText(QStringLiteral("%1 x %2").arg(size->width()).arg(size->height()));
    size_->setAccessibleDescription(size_->text());
}

void ProjectPreview::clear() {
    // Forgetting the path makes the next showFile read the file again, even when it is the same
    // file.
    shownPath_.clear();
    frame_ = QImage();
    picture_->setImage(frame_);
    size_->clear();
    size_->setAccessibleDescription(QString());
}

QString ProjectPreview::sizeText() const {
    return size_->text();
}

} // namespace morlo
