/*
 * Encodes ARGB32 frames into an animated WebP with libwebp's animation encoder. The constructor
 * sets up the encoder from the header. Each addFrame imports one frame at the running timestamp
 * and then moves the timestamp on by that frame's duration. finish closes the last frame at the
 * final timestamp and assembles the file. A failure in the constructor or in addFrame is kept in
 * the shared state, and from then on every addFrame and finish reports it without touching the
 * encoder.
 */
#include "output/webp_writer.h"

#include <algorithm>
#include <webp/encode.h>
#include <webp/mux.h>

namespace morlo {

struct WebpWriter::State {
    AnimationHeader header;
    // Clamped to 0..100 when set; unset means lossless.
    std::optional<int> quality;
    WebPAnimEncoder* encoder = nullptr;
    // Start of the next frame in milliseconds: the sum of the durations of the frames added so
    // far.
    int timestamp = 0;
    // Frames accepted; gives the 1-based number of a refused frame in its message, and lets finish
    // refuse an animation with no frames.
    int added = 0;
    QString error;

    ~State() {
        if (encoder)
            WebPAnimEncoderDelete(encoder);
    }

    QString encoderError() const {
        const char* message = encoder ? WebPAnimEncoderGetError(encoder) : nullptr;
        // A missing or empty message from libwebp falls back to a generic text.
        return message && *message ? QString::fromUtf8(message) : QStringLiteral("unknown error");
    }
};

int WebpFrameMilliseconds(int delayHundredths) {
    // Example: 0 hundredths gives 10 ms and 7 hundredths gives 70 ms.
    return std::max(10, delayHundredths * 10);
}

WebpWriter::WebpWriter(const AnimationHeader& header, std::optional<int> lossyQuality)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.header = header;
    if (lossyQuality)
        s.quality = std::clamp(*lossyQuality, 0, 100);
    WebPAnimEncoderOptions options;
    // A false result means the libwebp headers and the loaded library differ. The error is kept
    // and the encoder stays null, so addFrame never reaches it.
    if (!WebPAnimEncoderOptionsInit(&options)) {
        s.error = QStringLiteral("The WebP library does not match the one the program was built with.");
        return;
    }
    // In WebP a loop count of 0 repeats forever; 1 plays the animation once.
    options.anim_params.loop_count = header.loop ? 0 : 1;
    options.anim_params.bgcolor = 0x00000000; // transparent, for viewers that use it
    options.minimize_size = 1;
    // With mixing off, every frame uses the compression the config picks, lossless or lossy,
    // rather than a choice made per frame.
    options.allow_mixed = 0;
    s.encoder = WebPAnimEncoderNew(header.size.width(), header.size.height(), &options);
    if (!s.encoder)
        s.error = QStringLiteral("The WebP encoder could not start (%1 by %2 pixels).")
                      .arg(header.size.width())
                      .arg(header.size.height());
}

WebpWriter::~WebpWriter() = default;

bool WebpWriter::addFrame(const AnimationFrame& frame, QString* error) {
    State& s = *state_;
    if (!s.error.isEmpty()) {
        *error = s.error;
        return false;
    }
    // libwebp reads the raw pixel rows, so a frame of another size or pixel layout would be
    // misread. The refusal is also stored, so the writer stays failed.
    if (frame.picture.size() != s.header.size || frame.picture.format() != QImage::Format_ARGB32) {
        *error = s.error = QStringLiteral("The frame does not fit the animation.");
        return false;
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        *error = s.error = QStringLiteral("The WebP library could not be set up.");
        return false;
    }
    if (s.quality) {
        config.lossless = 0;
        config.quality = static_cast<float>(*s.quality);
        // The sharper conversion to YUV keeps coloured edges (texts, borders) crisp for a few bytes more.
        config.use_sharp_yuv = 1;
    } else {
        config.lossless = 1;
        config.quality = 75; // the effort of the lossless search
    }
    // libwebp's speed and size trade-off runs from 0 (fastest) to 6 (smallest).
    config.method = 4;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        *error = s.error = QStringLiteral("The WebP library could not be set up.");
        return false;
    }
    picture.use_argb = 1;
    picture.width = frame.picture.width();
    picture.height = frame.picture.height();
    // ARGB32 lies in memory as blue, green, red, alpha on the little-endian machines Qt runs on here.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "ARGB32 is imported as BGRA");
    // The stride is taken from the image rather than worked out from its width.
    const bool imported = WebPPictureImportBGRA(&picture, frame.picture.constBits(),
                                                static_cast<int>(frame.picture.bytesPerLine())) != 0;
    const bool encoded = imported && WebPAnimEncoderAdd(s.encoder, &picture, s.timestamp, &config) != 0;
    // Freed whether or not the frame was encoded.
    WebPPictureFree(&picture);
    // A failed import is reported as a lack of memory; a refusal by the encoder names the frame
    // and the encoder's reason.
    if (!encoded) {
        *error = s.error = imported ? QStringLiteral("The WebP encoder refused frame %1: %2.")
                                          .arg(s.added + 1)
                                          .arg(s.encoderError())
                                    : QStringLiteral("There is not enough memory to write the frames.");
        return false;
    }
    // Example: after frames with delays of 5 and 0 hundredths, the timestamp is 50 and then 60.
    s.timestamp += WebpFrameMilliseconds(frame.delayHundredths);
    ++s.added;
    return true;
}

QByteArray WebpWriter::finish(QString* error) {
    State& s = *state_;
    if (!s.error.isEmpty() || s.added == 0) {
        *error = s.error.isEmpty() ? QStringLiteral("The animation has no frames.") : s.error;
        return QByteArray();
    }
    // The last frame lasts until the end timestamp.
    WebPData data;
    WebPDataInit(&data);
    // The null frame marks the end of the input and must come before Assemble. A failure here is
    // not stored in the state.
    if (!WebPAnimEncoderAdd(s.encoder, nullptr, s.timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(s.encoder, &data)) {
        *error = QStringLiteral("The WebP encoder could not finish the animation: %1.").arg(s.encoderError());
        WebPDataClear(&data);
        return QByteArray();
    }
    // The bytes are copied into the QByteArray before libwebp's buffer is released.
    QByteArray bytes(reinterpret_cast<const char*>(data.bytes), static_cast<qsizetype>(data.size));
    WebPDataClear(&data);
    return bytes;
}

} // namespace morlo
