#pragma once
// The quality setting of the smaller animation: one number from 0 to 100 that moves the encoder along its
// size/quality curve. The default gives the smaller animation as it was before the setting existed.

namespace morlo::gif {

constexpr int kLowestQuality = 0;
constexpr int kHighestQuality = 100;
// The quality of a project that never chose one: exactly the smaller animation without loss.
constexpr int kDefaultQuality = 70;

// What one quality asks of the stages of the smaller animation.
struct QualityStages {
    // Entries of the shared table, 2 to 256 (the transparent one included).
    int colours = 256;
    // The strength of the stable dithering: the error carried on is divided by this (0: no dithering).
    int ditherDivisor = 4;
    // How far, in units of one colour channel, a pixel that the LZW strings may change takes another
    // table entry than the lossless one (0: none; see LossyIndicesForLzw).
    int lossBound = 0;
    // Local tables for frames that the shared table serves badly: the error a frame's table must save per
    // byte it adds (LocalTableOptions::errorPerByte); 0: none.
    double localTables = 0;

    friend bool operator==(const QualityStages&, const QualityStages&) = default;
};

// The stages of `quality` (clamped to 0..100) for a project of `maxColours` colours per frame (2 to 256):
// - at the default: maxColours, quarter-strength dithering, no loss;
// - above it the table grows towards 256 entries (doubling every 10 steps), for projects whose colour
//   count is below that, and from 80 on frames take local tables where they pay, the price of a byte
//   halving every 3 steps down to 2 at 100;
// - below it the LZW strings may change pixels by a bound that grows by one channel unit per step below the
//   default, dithering stops, and below 20 the table halves every 10 steps (never below 8 entries).
QualityStages StagesForQuality(int quality, int maxColours);

} // namespace morlo::gif
