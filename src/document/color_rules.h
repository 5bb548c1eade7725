#pragma once
// Colour rules of the colour dialog and of every place that shows a colour as text: the text form
// "#RRGGBB", system colours, the hex field's keys and parsing, the gradient of the calculator and the fixed
// colours. A colour is an int with red in the low byte, green in the middle byte and blue in the high byte.

#include <QChar>
#include <QString>
#include <array>
#include <optional>

namespace morlo {

// A colour value whose high byte is 0x80 is a system colour: its low byte names the system colour
// (15 is the button face), and its RGB value is the present one of the user's palette.
inline constexpr int kSystemButtonFace = static_cast<int>(0x8000000Fu);

// The colour of a hex literal written as red, green, blue (0xRRGGBB).
constexpr int ColorFromRgbHex(unsigned rrggbb) {
    return static_cast<int>(((rrggbb >> 16) & 0xffu) | (rrggbb & 0xff00u) | ((rrggbb & 0xffu) << 16));
}

// The plain RGB colour of `color`: system colours take their present palette colour; any other value keeps
// its low 24 bits.
int ResolveColor(int color);

// The colour resolved to RGB and written as "#" and six upper-case hexadecimal digits, red first.
QString ColorToHTMLColor(int color);

// Typing into the hex field: the character the field receives for a typed character, or nothing when the
// key is dropped. "a" to "f" become upper case; hex digits, "#", backspace and the control characters of
// copy (Ctrl+C) and paste (Ctrl+V) pass; everything else is dropped.
std::optional<QChar> HexFieldKey(QChar typed);

// The colour of the hex field's text, or nothing when it is not a colour. One leading "#" is skipped; a
// shorter text is completed with zeros on the right ("#F" is #F00000, "" black); characters after the
// sixth are ignored. Each of the three pairs must be two hexadecimal digits.
std::optional<int> ParseHexColor(const QString& text);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);

// The 50 cells of a gradient: [0] is `start`, [49] is `end`, and cell x between them has per channel
// start + x * step rounded halves to even, where step = (end - start) / 49 held in single precision.
std::array<int, 50> CalcGradient(int start, int end);

// The 40 fixed colours, row by row of an 8-column grid.
inline constexpr int kFixedColorCount = 40;
const std::array<int, kFixedColorCount>& FixedColors();

} // namespace morlo
