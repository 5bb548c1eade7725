#include "canvas/frame_strip.h"

#include "document/frame_layers.h"
#include "document/frame_rules.h"
#include "document/project.h"
#include "model/message_text.h"
#include "model/object_line.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace morlo {

namespace {

constexpr int kDelayRole = Qt::UserRole + 1;
constexpr int kShownRole = Qt::UserRole + 2;
constexpr int kPadding = 4;
// Changes come in bursts (a drag rewrites a line many times a second); the strip follows once they pause.
constexpr int kRefreshDelayMs = 120;

} // namespace

FrameStripTexts::FrameStripTexts(const ShownTexts& shown)
    : name(shown["accFrameStrip"]), delay(shown["lblStripDelay"]), frame(shown["accStripFrame"]) {}

// The frames as rows: number, delay, thumbnail, and whether the frame is the one on show.
class FrameStripModel : public QAbstractListModel {
public:
    FrameStripModel(const FrameThumbnails& thumbnails, const FrameStripTexts& texts, QObject* parent)
        : QAbstractListModel(parent), thumbnails_(thumbnails), texts_(texts) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_)
            return {};
        const int frame = index.row() + 1;
        switch (role) {
        case Qt::DisplayRole:
            return QString::number(frame);
        case kDelayRole:
            return FrameDelayMs(thumbnails_.lines(frame));
        case Qt::DecorationRole:
            return thumbnails_.thumbnail(frame);
        case kShownRole:
            return frame == shown_;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return ReplaceFirst(ReplaceFirst(texts_.frame, QStringLiteral("%n"), QString::number(frame)),
                                QStringLiteral("%d"),
                                QString::number(FrameDelayMs(thumbnails_.lines(frame))));
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    // The rows follow the frames: a new count resets the view, otherwise only changed rows repaint.
    void follow(const std::vector<int>& changed) {
        if (rows_ != thumbnails_.frameCount()) {
            beginResetModel();
            rows_ = thumbnails_.frameCount();
            endResetModel();
            return;
        }
        for (int frame : changed)
            repaintFrame(frame);
    }
    void clearRows() {
        beginResetModel();
        rows_ = 0;
        endResetModel();
    }
    void repaintFrame(int frame) {
        if (frame >= 1 && frame <= rows_)
            emit dataChanged(index(frame - 1), index(frame - 1));
    }
    void setShown(int frame) {
        if (frame == shown_)
            return;
        const int previous = shown_;
        shown_ = frame;
        repaintFrame(previous);
        repaintFrame(frame);
    }
    int shown() const { return shown_; }

private:
    const FrameThumbnails& thumbnails_;
    const FrameStripTexts& texts_;
    int rows_ = 0;
    int shown_ = 0;
};

namespace {

// A frame: its thumbnail in a box of fixed size, the number and the delay under it; the frame on show
// framed in the highlight colour, picked frames on the highlight background.
class FrameDelegate : public QStyledItemDelegate {
public:
    FrameDelegate(QSize box, const FrameStripTexts& texts, QObject* parent)
        : QStyledItemDelegate(parent), box_(box), texts_(texts) {}
    void setBox(QSize box) { box_ = box; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        (void)index;
        const QFontMetrics metrics(option.font);
        // Wide enough for the longest delay a frame can hold.
        static const int longest = FindFrameFieldRule(QStringLiteral("E_Delay0"))->range.max;
        const int textWidth = metrics.horizontalAdvance(delayText(longest));
        return {std::max(box_.width(), textWidth) + 4 * kPadding,
                box_.height() + 2 * metrics.height() + 4 * kPadding};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const QPalette& palette = option.palette;
        const bool picked = option.state & QStyle::State_Selected;
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        if (picked)
            painter->fillRect(cell, palette.color(QPalette::Highlight));
        const QRect box(cell.left() + (cell.width() - box_.width()) / 2, cell.top() + kPadding, box_.width(),
                        box_.height());
        const QImage thumbnail = index.data(Qt::DecorationRole).value<QImage>();
        QRect picture = box;
        if (!thumbnail.isNull()) {
            picture = QRect(QPoint(), thumbnail.size());
            picture.moveCenter(box.center());
            painter->drawImage(picture.topLeft(), thumbnail);
            // A hairline around the picture, so that a frame as light as the strip still shows its edges.
            painter->setPen(palette.color(QPalette::Mid));
            painter->drawRect(picture.adjusted(-1, -1, 0, 0));
        } else {
            painter->fillRect(box, palette.color(QPalette::Mid));
        }
        if (index.data(kShownRole).toBool()) {
            QPen pen(palette.color(picked ? QPalette::HighlightedText : QPalette::Highlight), 3);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->drawRect(picture.adjusted(-2, -2, 1, 1));
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(
                QPen(palette.color(picked ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        const QFontMetrics metrics(option.font);
        painter->setPen(palette.color(picked ? QPalette::HighlightedText : QPalette::Text));
        QFont number = option.font;
        number.setBold(index.data(kShownRole).toBool());
        painter->setFont(number);
        QRect text(cell.left(), box.bottom() + 1 + kPadding, cell.width(), metrics.height());
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        painter->setFont(option.font);
        text.translate(0, metrics.height());
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop, delayText(index.data(kDelayRole).toInt()));
        painter->restore();
    }

private:
    QString delayText(int delayMs) const {
        return ReplaceFirst(texts_.delay, QStringLiteral("%d"), QString::number(delayMs));
    }

    QSize box_;
    const FrameStripTexts& texts_;
};

} // namespace

FrameStrip::FrameStrip(Project& project, QWidget* parent)
    : QListView(parent), project_(project), model_(new FrameStripModel(thumbnails_, texts_, this)) {
    setObjectName(QStringLiteral("FrameStrip"));
    setAccessibleName(texts_.name);
    setModel(model_);
    setItemDelegate(new FrameDelegate(thumbnailBox({}), texts_, this));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(viewport()->mapToGlobal(at), false); });
    // The project's render context is set before its window builds the strip, and stays.
    builder_.setContext(project_.GetRenderContext());
    connect(&builder_, &ThumbnailBuilder::built, this, &FrameStrip::showThumbnail);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &FrameStrip::refresh);
    // Scrolling brings the frames on show to the front of the queue.
    priorityTimer_.setSingleShot(true);
    priorityTimer_.setInterval(kRefreshDelayMs);
    connect(&priorityTimer_, &QTimer::timeout, this, &FrameStrip::requestThumbnails);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { priorityTimer_.start(); });
}

FrameStrip::~FrameStrip() = default;

void FrameStrip::setTexts(const FrameStripTexts& texts) {
    texts_ = texts;
    setAccessibleName(texts_.name);
    viewport()->update();
    updateGeometry();
}

QSize FrameStrip::thumbnailBox(QSize frameSize) const {
    // As high as three lines of text; as wide as the frame's proportions ask, from square for tall frames
    // to three times the height for wide banners.
    const int height = std::max(QFontMetrics(font()).height() * 3, 40);
    const double aspect = frameSize.isEmpty() ? 2.0 : double(frameSize.width()) / frameSize.height();
    return {std::clamp(int(height * aspect + 0.5), height, 3 * height), height};
}

QSize FrameStrip::sizeHint() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize cell = itemDelegate()->sizeHint(option, QModelIndex());
    const int scrollBar = horizontalScrollBar()->sizeHint().height();
    return {cell.width() * 4, cell.height() + scrollBar + 2 * frameWidth()};
}

void FrameStrip::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        scheduleRefresh();
}

std::vector<int> FrameStrip::selectedFrames() {
    // The rows follow the project first, so that the pick never names frames that are gone.
    if (refreshTimer_.isActive())
        refresh();
    std::vector<int> frames;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        frames.push_back(index.row() + 1);
    std::sort(frames.begin(), frames.end());
    if (frames.empty() && project_.CurrentFrame() >= 1)
        frames.push_back(project_.CurrentFrame());
    return frames;
}

void FrameStrip::selectFrames(int first, int last) {
    if (first < 1 || last > model_->rowCount() || first > last)
        return;
    following_ = true;
    selectionModel()->select(QItemSelection(model_->index(first - 1), model_->index(last - 1)),
                             QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(model_->index(last - 1), QItemSelectionModel::NoUpdate);
    scrollTo(model_->index(last - 1));
    following_ = false;
}

void FrameStrip::markFrame(int frame) {
    model_->setShown(frame);
    if (frame >= 1 && frame <= model_->rowCount())
        scrollTo(model_->index(frame - 1));
}

void FrameStrip::scheduleRefresh() {
    refreshTimer_.start();
}

void FrameStrip::refresh() {
    refreshTimer_.stop();
    std::vector<QStringList> frames = project_.Frames();
    const int current = project_.CurrentFrame();
    QSize frameSize;
    if (current >= 1 && current < int(frames.size())) {
        // The shown frame's lines live on the canvas until the frame is left.
        frames[size_t(current)] = FrameLinesOf(project_.LiveFrame());
        const Layer& background = project_.LiveFrame().layer(0);
        frameSize = QSize(background.effectiveWidth(), background.effectiveHeight());
    }
    const QSize box = thumbnailBox(frameSize);
    const bool newBox = box != thumbnails_.box();
    thumbnails_.setGeometry(frameSize, box);
    const int rowsBefore = model_->rowCount();
    if (newBox) {
        // Cells of another size: the strip lays them out again.
        static_cast<FrameDelegate*>(itemDelegate())->setBox(box);
        model_->clearRows();
        updateGeometry();
    }
    model_->follow(thumbnails_.sync(frames));
    const bool reset = newBox || rowsBefore != model_->rowCount();
    const bool anotherFrame = model_->shown() != current;
    model_->setShown(current);
    // The shown frame is picked unless the user's pick holds it.
    const QModelIndex shown = model_->index(current - 1);
    if (shown.isValid() && (reset || !selectionModel()->isSelected(shown))) {
        following_ = true;
        selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
        following_ = false;
    }
    // The strip scrolls to the shown frame when another one is shown, not at every edit of it, so that a
    // user looking along the strip keeps the place.
    if (shown.isValid() && (reset || anotherFrame))
        scrollTo(shown);
    requestThumbnails();
}

void FrameStrip::requestThumbnails() {
    // The queue is ordered anew each time: the frames on show first, then the others by number.
    builder_.clearQueue();
    thumbnails_.forgetRequests();
    const QModelIndex first = indexAt(viewport()->rect().topLeft() + QPoint(1, 1));
    const QModelIndex last = indexAt(QPoint(viewport()->width() - 2, 1));
    const int firstFrame = first.isValid() ? first.row() + 1 : 1;
    const int lastFrame = last.isValid() ? last.row() + 1 : model_->rowCount();
    for (const ThumbnailRequest& request : thumbnails_.takeRequests(firstFrame, lastFrame))
        builder_.request(request.lines, thumbnails_.frameSize(), thumbnails_.box());
}

void FrameStrip::showThumbnail(const QStringList& lines, QSize frameSize, QSize box, const QImage& picture) {
    for (int frame : thumbnails_.store(lines, frameSize, box, picture))
        model_->repaintFrame(frame);
}

void FrameStrip::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (!following_ && current.isValid() && current.row() + 1 != project_.CurrentFrame())
        emit frameChosen(current.row() + 1);
}

void FrameStrip::keyPressEvent(QKeyEvent* event) {
    // The menu key and Shift+F10 open the strip's menu under the frame that has the focus.
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        const QRect cell = visualRect(currentIndex());
        emit menuRequested(viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()), true);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

int FrameStrip::dropTarget(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return position.x() < 0 ? 1 : model_->rowCount() + 1;
    const QRect cell = visualRect(index);
    return index.row() + 1 + (position.x() > cell.center().x() ? 1 : 0);
}

void FrameStrip::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QListView::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void FrameStrip::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The frames move through the project's editor; the rows follow the project afterwards. The drop is
    // reported as a copy so that the view removes no rows of its own.
    const std::vector<int> frames = selectedFrames();
    const int before = dropTarget(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    emit framesDropped(frames, before);
}

} // namespace morlo
