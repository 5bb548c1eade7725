#pragma once
// The GIF export dialog: a stay-on-top tool window with the project's output settings (colours per frame,
// looping, transparent colour, smaller file with its quality and its budget) and the commands "Create GIF"
// and "Save GIF...". What a setting does to the project is decided by the frame-level property rules: the
// dialog only reports which control changed and its value, and shows the values of a frame's background line.
// "Save GIF..." writes the animation on show, exactly as it is, through the safe save; "Save as WebP..." and
// "Save as APNG..." write the same frames and delays in those formats: losslessly, except the WebP of a
// smaller file, which is lossy at the quality that file was built at.

#include "preview/gif_window_services.h"
#include "preview/gif_window_texts.h"
#include "widgets/project_tool_window.h"

#include <QVariant>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace morlo {

class ColorButton;
struct GifOutput;

class GifExportDialog : public ProjectToolWindow {
    Q_OBJECT
public:
    explicit GifExportDialog(GifWindowServices services, QWidget* parent = nullptr);

    void setTexts(const GifWindowTexts& texts);
    // The animation "Save GIF..." writes and the name it proposes; null: nothing to save. Not owned; it
    // must outlive the dialog or be unset first.
    void setOutput(const GifOutput* output) { output_ = output; }

    // Fills the controls from a frame's background line (Loop, Transp, TrColor, MaxColors, SmallerFile,
    // Quality, MaxBytes) without reporting them as changes. The quality slider and the budget field are
    // enabled only with the smaller file, the slider only while there is no budget (a budget chooses the
    // quality).
    void ShowFrameFields(const QString& backgroundLine);
    bool InspectorFilling() const { return filling_; }

    // While a project is open the dialog refuses to close.
    // While the preview shows, "Create GIF" is unavailable and "Save GIF..." available; otherwise the
    // reverse. So the file saved is always the animation shown.
    void setPreviewShown(bool shown);
    bool createEnabled() const;

    // "Save GIF...": asks for a file name (proposing GIFFileName), writes the animation safely and tells
    // the user that the file was created, or why it was not.
    void btnSaveGIFClick();
    // "Save as WebP..." and "Save as APNG...": ask for a file name (proposing GIFFileName with the
    // format's suffix), build the file from the frames of the animation shown, write it safely and tell
    // the user that the file was created, or why it was not. Nothing is said when the build is cancelled.
    // When the animation shown is a smaller file, its WebP is lossy at the quality it was built at (the
    // one its budget chose, when it had one); otherwise the WebP is lossless.
    void saveAnimation(AnimationFormat format);
    // The transparent colour button: the colour dialog on its colour; after OK the button shows the
    // chosen colour and reports it.
    void BTN_TranspColor5Click();

signals:
    // A control the user changed, with the value the frame-level rules take: "CHB_Loop5", "CHB_Transp5"
    // and "CHB_SmallerFile5" with their ticked state (bool), "RB_256" .. "RB_8" with true when they become
    // selected (the button losing the choice says nothing), "BTN_TranspColor5" with the chosen colour
    // (int, red in the low byte), "TB_Quality5" with the quality (int, 0 to 100) when the slider is let go
    // or moved by keys, "UD_FitUnder5" with the budget in kilobytes (int, 0: off) when it is stepped or
    // its typing is finished. Never sent while filling or before the first show.
    void controlChanged(const QString& source, const QVariant& value);
    void createGifRequested();

protected:
private:
    void report(const QString& source, const QVariant& value);
    void relabel();
    void enableSmallerFileSettings(bool enabled);

    GifWindowTexts texts_; // before services_, whose default save dialog reads it
    GifWindowServices services_;
    const GifOutput* output_ = nullptr;
    bool filling_ = false;
    QGroupBox* colors_;
    QList<QRadioButton*> radios_;
    QCheckBox* loop_;
    QCheckBox* transparent_;
    QCheckBox* smallerFile_;
    QLabel* qualityLabel_;
    QSlider* quality_;
    QLabel* qualityValue_;
    QLabel* fitUnderLabel_;
    QSpinBox* fitUnder_;
    ColorButton* transparentColor_;
    QLabel* transparentLabel_;
    QPushButton* create_;
    QPushButton* save_;
    QPushButton* saveWebp_;
    QPushButton* saveApng_;
};

} // namespace morlo
