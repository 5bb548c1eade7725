/*
 * Builds the export tool window's controls in code and wires each one so that a user change is
 * emitted once, as controlChanged with the control's object name and its value. ShowFrameFields
 * fills the same controls from a frame's background line with the filling_ flag set, and report
 * drops everything while that flag is set or before the first show. setPreviewShown toggles
 * between "Create GIF" and the save buttons. "Save GIF..." serialises the shown GifImage with
 * WriteGIF. WebP and APNG are built by the services from the output's source. Both paths write
 * through SaveFileSafely and tell the user how it went.
 */
#include "preview/gif_export_dialog.h"

#include "color/color_button.h"
#include "document/frame_rules.h"
#include "gif/gif_writer.h"
#include "gif/quality_curve.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "model/safe_save.h"
#include "output/create_gif.h"
#include "widgets/value_label.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace morlo {
namespace {

// The colour-count choices: object name, colour count, place in the group (row, column).
struct RadioSpec {
    const char* name;
    int colors;
    int row;
    int column;
};
// Same order as the captions in relabel, index by index; the first entry, 256 colours, is the
// default choice.
constexpr RadioSpec kRadios[] = {
    {"RB_256", 256, 0, 0}, {"RB_128", 128, 1, 0}, {"RB_64", 64, 2, 0},
    {"RB_32", 32, 0, 1},   {"RB_16", 16, 1, 1},   {"RB_8", 8, 2, 1},
};

// The dialog is laid out for its texts, but never smaller than this.
constexpr QSize kSmallest(182, 226);

} // namespace

GifExportDialog::GifExportDialog(GifWindowServices services, QWidget* parent)
    : ProjectToolWindow(parent), services_(WithDefaultDialogs(std::move(services), this, texts_)) {
    setObjectName(QStringLiteral("frmGIFexport"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->setSpacing(6);

    colors_ = new QGroupBox(this);
    colors_->setObjectName(QStringLiteral("grColors"));
    auto* grid = new QGridLayout(colors_);
    grid->setContentsMargins(8, 6, 4, 6);
    grid->setHorizontalSpacing(8);
    for (const RadioSpec& choice : kRadios) {
        auto* radio = new QRadioButton(colors_);
        radio->setObjectName(QLatin1String(choice.name));
        // The count is kept on the button so that ShowFrameFields can find the radio matching a
        // stored MaxColors value.
        radio->setProperty("colors", choice.colors);
        grid->addWidget(radio, choice.row, choice.column);
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool selected) {
            // Only the choice made counts; the button that lost the choice says nothing.
            if (selected)
                report(radio->objectName(), true);
        });
        radios_ << radio;
    }
    // Set during construction, before the first show, so report drops the toggle it causes.
    radios_.first()->setChecked(true);
    layout->addWidget(colors_);

    loop_ = new QCheckBox(this);
    loop_->setObjectName(QStringLiteral("CHB_Loop5"));
    transparent_ = new QCheckBox(this);
    transparent_->setObjectName(QStringLiteral("CHB_Transp5"));
    smallerFile_ = new QCheckBox(this);
    smallerFile_->setObjectName(QStringLiteral("CHB_SmallerFile5"));
    // Loop and Transparent only report their state; the smaller-file box is wired on its own
    // because it also enables its settings.
    for (QCheckBox* box : {loop_, transparent_}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(10, 0, 0, 0);
        row->addWidget(box);
        layout->addLayout(row);
        connect(box, &QCheckBox::toggled, this,
                [this, box](bool ticked) { report(box->objectName(), ticked); });
    }

    transparentColor_ = new ColorButton(this);
    transparentColor_->setObjectName(QStringLiteral("BTN_TranspColor5"));
    transparentColor_->setFixedSize(25, 21);
    connect(transparentColor_, &QPushButton::clicked, this, &GifExportDialog::BTN_TranspColor5Click);
    transparentLabel_ = new QLabel(this);
    transparentLabel_->setObjectName(QStringLiteral("L_TranspColor5"));
    transparentLabel_->setTextFormat(Qt::PlainText);
    transparentLabel_->setBuddy(transparentColor_);
    auto* colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(10, 0, 0, 0);
    colorRow->setSpacing(5);
    colorRow->addWidget(transparentColor_);
    colorRow->addWidget(transparentLabel_, 1);
    layout->addLayout(colorRow);
    auto* smallerRow = new QHBoxLayout;
    smallerRow->setContentsMargins(10, 0, 0, 0);
    smallerRow->addWidget(smallerFile_);
    layout->addLayout(smallerRow);
    // The enabling happens even while filling, because only report is held back.
    connect(smallerFile_, &QCheckBox::toggled, this, [this](bool ticked) {
        enableSmallerFileSettings(ticked);
        report(smallerFile_->objectName(), ticked);
    });

    // The smaller file's quality: a slider with its number beside it. Dragging shows the number; the
    // value is reported once the slider is let go, so that a drag is one change.
    qualityLabel_ = new QLabel(this);
    qualityLabel_->setObjectName(QStringLiteral("L_Quality5"));
    qualityLabel_->setTextFormat(Qt::PlainText);
    quality_ = new QSlider(Qt::Horizontal, this);
    quality_->setObjectName(QStringLiteral("TB_Quality5"));
    quality_->setRange(gif::kLowestQuality, gif::kHighestQuality);
    quality_->setSingleStep(1);
    quality_->setPageStep(10);
    // With tracking off, valueChanged comes only when the slider is let go or moved by keys;
    // sliderMoved still fires during a drag.
    quality_->setTracking(false);
    qualityLabel_->setBuddy(quality_);
    qualityValue_ = new QLabel(this);
    qualityValue_->setObjectName(QStringLiteral("L_QualityValue5"));
    qualityValue_->setTextFormat(Qt::PlainText);
    qualityValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for "100", the widest value, so the row does not shift as the number changes.
    qualityValue_->setMinimumWidth(qualityValue_->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 2);
    auto* qualityRow = new QHBoxLayout;
    qualityRow->setContentsMargins(28, 0, 0, 0);
    qualityRow->setSpacing(5);
    qualityRow->addWidget(qualityLabel_);
    qualityRow->addWidget(quality_, 1);
    qualityRow->addWidget(qualityValue_);
    layout->addLayout(qualityRow);
    connect(quality_, &QSlider::sliderMoved, this,
            [this](int value) { qualityValue_->setText(QString::number(value)); });
    connect(quality_, &QSlider::valueChanged, this, [this](int value) {
        qualityValue_->setText(QString::number(value));
        report(quality_->objectName(), value);
    });

    // The budget: kilobytes of 1000 bytes, 0 shown as "off".
    fitUnderLabel_ = new QLabel(this);
    fitUnderLabel_->setObjectName(QStringLiteral("L_FitUnder5"));
    fitUnderLabel_->setTextFormat(Qt::PlainText);
    fitUnder_ = new QSpinBox(this);
    fitUnder_->setObjectName(QStringLiteral("UD_FitUnder5"));
    // The minimum 0 is the "off" value that relabel gives its special text.
    fitUnder_->setRange(0, kMaxFitUnderKilobytes);
    fitUnder_->setSingleStep(10);
    fitUnder_->setSuffix(QStringLiteral(" kB"));
    // Typed digits send valueChanged only when the typing is confirmed or focus leaves, so a typed
    // budget counts as one change.
    fitUnder_->setKeyboardTracking(false);
    fitUnder_->setAccelerated(true);
    fitUnderLabel_->setBuddy(fitUnder_);
    auto* fitRow = new QHBoxLayout;
    fitRow->setContentsMargins(28, 0, 0, 0);
    fitRow->setSpacing(5);
    fitRow->addWidget(fitUnderLabel_);
    fitRow->addWidget(fitUnder_, 1);
    layout->addLayout(fitRow);
    connect(fitUnder_, &QSpinBox::valueChanged, this, [this](int kilobytes) {
        // Turning the budget on or off changes whether the slider may be used, so the enabling is
        // worked out again with the current smaller-file state.
        enableSmallerFileSettings(smallerFile_->isChecked());
        report(fitUnder_->objectName(), kilobytes);
    });
    layout->addStretch(1);

    create_ = new QPushButton(this);
    create_->setObjectName(QStringLiteral("btnCreateGIF"));
    connect(create_, &QPushButton::clicked, this, &GifExportDialog::createGifRequested);
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("btnSaveGIF"));
    connect(save_, &QPushButton::clicked, this, &GifExportDialog::btnSaveGIFClick);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    for (QPushButton* button : {create_, save_}) {
        button->setMinimumSize(84, 25);
        buttons->addWidget(button, 1);
    }
    layout->addLayout(buttons);
    // The other animation formats, below "Save GIF...", available with it.
    saveWebp_ = new QPushButton(this);
    saveWebp_->setObjectName(QStringLiteral("btnSaveWebP"));
    connect(saveWebp_, &QPushButton::clicked, this, [this] { saveAnimation(AnimationFormat::WebP); });
    saveApng_ = new QPushButton(this);
    saveApng_->setObjectName(QStringLiteral("btnSaveAPNG"));
    connect(saveApng_, &QPushButton::clicked, this, [this] { saveAnimation(AnimationFormat::Apng); });
    auto* otherFormats = new QHBoxLayout;
    otherFormats->setSpacing(5);
    for (QPushButton* button : {saveWebp_, saveApng_}) {
        button->setMinimumSize(84, 25);
        otherFormats->addWidget(button, 1);
    }
    layout->addLayout(otherFormats);

    // Starts with "Create GIF" available and the save buttons disabled, then fills the controls
    // from an empty line and sets every text.
    setPreviewShown(false);
    ShowFrameFields(QString());
    relabel();
}

void GifExportDialog::setTexts(const GifWindowTexts& texts) {
    texts_ = texts;
    relabel();
}

void GifExportDialog::relabel() {
    setWindowTitle(texts_.frmGIFExport);
    colors_->setTitle(texts_.grColors);
    // The same order as kRadios, which is the order in which radios_ was filled.
    const QString* captions[] = {&texts_.rb256, &texts_.rb128, &texts_.rb64,
                                 &texts_.rb32,  &texts_.rb16,  &texts_.rb8};
    for (int i = 0; i < radios_.size(); ++i)
        radios_[i]->setText(*captions[i]);
    loop_->setText(texts_.lblLoop);
    transparent_->setText(texts_.lblTransp);
    smallerFile_->setText(texts_.lblSmallerFile);
    qualityLabel_->setText(texts_.lblQuality);
    ShowValueTo(qualityValue_, texts_.lblQuality);
    fitUnderLabel_->setText(texts_.lblFitUnder);
    // A spin box shows this text instead of "0 kB" at its minimum, so the off budget reads as a
    // word.
    fitUnder_->setSpecialValueText(texts_.lblFitUnderOff);
    transparentLabel_->setText(texts_.lblTranspCol);
    transparentColor_->setAccessibleName(texts_.lblTranspCol);
    create_->setText(texts_.mnuCreateGIF);
    save_->setText(texts_.btnSaveGIF);
    saveWebp_->setText(texts_.btnSaveWebP);
    saveApng_->setText(texts_.btnSaveAPNG);
    // The two share their row evenly: each as wide as the wider caption needs.
    const int formatWidth = std::max({84, saveWebp_->sizeHint().width(), saveApng_->sizeHint().width()});
    saveWebp_->setMinimumWidth(formatWidth);
    saveApng_->setMinimumWidth(formatWidth);
    // Longer texts of another language widen the dialog instead of being cut.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    // Each side takes the larger of the hint and kSmallest: a hint of 170 by 240 becomes 182 by
    // 240. The result is fixed, so the user cannot resize the dialog.
    setFixedSize(layout()->sizeHint().expandedTo(kSmallest));
}

void GifExportDialog::ShowFrameFields(const QString& backgroundLine) {
    // The previous flag is restored at the end instead of cleared, so a call made while already
    // filling keeps the dialog silent until the outer fill ends.
    const bool wasFilling = filling_;
    filling_ = true;
    // Only a stored 1 ticks the box; any other value leaves it unticked.
    loop_->setChecked(DecodeInt(backgroundLine, QStringLiteral("Loop")) == 1);
    const bool smaller = DecodeInt(backgroundLine, QStringLiteral("SmallerFile")) == 1;
    smallerFile_->setChecked(smaller);
    // Any signal from this setValue reaches report while filling_ is set, so it is not sent.
    quality_->setValue(StoredQuality(backgroundLine));
    qualityValue_->setText(QString::number(quality_->value()));
    // Bytes become whole kilobytes of 1000, rounded down: 45500 bytes show as 45 kB.
    fitUnder_->setValue(StoredBudgetBytes(backgroundLine) / 1000);
    // Called directly because the toggled and valueChanged handlers, which also do this, fire only
    // when a value actually changes.
    enableSmallerFileSettings(smaller);
    const bool transparent = DecodeInt(backgroundLine, QStringLiteral("Transp")) == 1;
    transparent_->setChecked(transparent);
    transparentLabel_->setEnabled(transparent);
    transparentColor_->setEnabled(transparent);
    if (transparent)
        transparentColor_->setColor(DecodeInt(backgroundLine, QStringLiteral("TrColor")));
    else
        transparentColor_->clearColor();
    // Any other count leaves the choice as it is.
    const int colors = DecodeInt(backgroundLine, QStringLiteral("MaxColors"));
    // Checking one radio unchecks its neighbours in the group; the toggle reports this causes are
    // held back by filling_.
    for (QRadioButton* radio : radios_) {
        if (radio->property("colors").toInt() == colors)
            radio->setChecked(true);
    }
    filling_ = wasFilling;
}

void GifExportDialog::enableSmallerFileSettings(bool enabled) {
    // A budget chooses the quality itself: the slider rests while there is one.
    for (QWidget* control : std::initializer_list<QWidget*>{qualityLabel_, quality_, qualityValue_})
        control->setEnabled(enabled && fitUnder_->value() == 0);
    for (QWidget* control : std::initializer_list<QWidget*>{fitUnderLabel_, fitUnder_})
        control->setEnabled(enabled);
}

void GifExportDialog::report(const QString& source, const QVariant& value) {
    // Every control handler goes through here, so changes the code makes itself are never emitted
    // as user changes.
    if (filling_ || NotShownYet())
        return;
    emit controlChanged(source, value);
}

void GifExportDialog::setPreviewShown(bool shown) {
    create_->setEnabled(!shown);
    save_->setEnabled(shown);
    saveWebp_->setEnabled(shown);
    saveApng_->setEnabled(shown);
}

bool GifExportDialog::createEnabled() const {
    return create_->isEnabled();
}

void GifExportDialog::BTN_TranspColor5Click() {
    // With no colour on the button, the colour dialog opens on 0.
    const std::optional<int> chosen = services_.pickColor(transparentColor_->color().value_or(0));
    if (!chosen)
        return;
    transparentColor_->setColor(*chosen);
    // Reported only after OK; a cancelled dialog leaves both the button and the project unchanged.
    report(transparentColor_->objectName(), *chosen);
}

void GifExportDialog::btnSaveGIFClick() {
    // With no output, or with an animation that has no frames, the button does nothing.
    if (!output_ || output_->OutputGIF.frameCount() == 0)
        return;
    const QString path = services_.saveGifPath(output_->GIFFileName);
    // An empty path ends the save with no message.
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // One failure message serves both steps below, with the file name for %f1; the detail goes as
    // the second argument.
    const QString failed = ReplaceFirst(texts_.msgCouldNotSaveGIF, QStringLiteral("%f1"), name);
    QByteArray bytes;
    // WriteGIF signals failure by throwing GIFError; the error is then shown and nothing is
    // written to disk.
    try {
        const std::vector<std::uint8_t> written = gif::WriteGIF(output_->OutputGIF);
        bytes =
            QByteArray(reinterpret_cast<const char*>(written.data()), static_cast<qsizetype>(written.size()));
    } catch (const gif::GIFError& error) {
        services_.error(failed, QString::fromStdString(error.what()));
        return;
    }
    QString why;
    if (!SaveFileSafely(path, bytes, &why)) {
        services_.error(failed, why);
        return;
    }
    // The success note appears only when the file is found after the save.
    if (QFileInfo::exists(path))
        services_.information(ReplaceFirst(texts_.msgFileCreated, QStringLiteral("%f1"), name));
}

void GifExportDialog::saveAnimation(AnimationFormat format) {
    // WebP and APNG are built from output_->source rather than from the GIF, so an output without
    // a source cannot be saved in these formats.
    if (!output_ || !output_->source || output_->OutputGIF.frameCount() == 0)
        return;
    const QString path =
        services_.saveAnimationPath(AnimationFileNameFor(output_->GIFFileName, format), format);
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    const QString failed = ReplaceFirst(texts_.msgCouldNotSaveGIF, QStringLiteral("%f1"), name);
    // Refused before the frames are built: a folder, a pipe or a device.
    QString why = OutputFileRefusal(path);
    if (!why.isEmpty()) {
        services_.error(failed, why);
        return;
    }
    AnimationFileRequest request;
    request.format = format;
    // The smaller file's quality makes the WebP lossy, as --quality does on the command line; the exact
    // animation's WebP is lossless.
    if (format == AnimationFormat::WebP && output_->quality >= 0)
        request.quality = output_->quality;
    const AnimationFileResult built = services_.buildAnimation(*output_->source, request);
    // A cancelled build ends silently, with neither an error nor a confirmation.
    if (built.cancelled)
        return;
    if (!built.ok) {
        services_.error(failed, built.error);
        return;
    }
    // why is reused here; the refusal check above left it empty.
    if (!SaveFileSafely(path, built.bytes, &why)) {
        services_.error(failed, why);
        return;
    }
    services_.information(ReplaceFirst(texts_.msgFileCreated, QStringLiteral("%f1"), name));
}

} // namespace morlo
