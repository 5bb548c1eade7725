#include "document/color_rules.h"

#include "render/color_ref.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace morlo {

namespace {

// The palette role that holds each system colour, by the index in the colour value's low byte.
constexpr QPalette::ColorRole kSystemColorRoles[] = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window background
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Window,          // 10 active border
    QPalette::Window,          // 11 inactive border
    QPalette::Mid,             // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlighted text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 dark shadow
    QPalette::Midlight,        // 22 light
    QPalette::ToolTipText,     // 23 tool tip text
    QPalette::ToolTipBase,     // 24 tool tip background
};

constexpr unsigned kSystemColorMark = 0x80000000u;

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

int HexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return c.toUpper().unicode() - u'A' + 10;
}

} // namespace

int ResolveColor(int color) {
    const auto value = static_cast<unsigned>(color);
    if ((value & 0xff000000u) != kSystemColorMark)
        return static_cast<int>(value & 0xffffffu);
    const unsigned index = value & 0xffu;
    if (index >= std::size(kSystemColorRoles))
        return 0; // an unknown system colour has no RGB value: black
    const QColor rgb = QGuiApplication::palette().color(QPalette::Active, kSystemColorRoles[index]);
    return ColorRefFromRgb(rgb.rgb());
}

QString ColorToHTMLColor(int color) {
    const QRgb rgb = RgbFromColorRef(ResolveColor(color));
    return QStringLiteral("#%1").arg(rgb & 0xffffffu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QChar> HexFieldKey(QChar typed) {
    constexpr char16_t kBackspace = 0x08, kCopy = 0x03, kPaste = 0x16;
    if (typed >= u'a' && typed <= u'f')
        return typed.toUpper();
    if (IsHexDigit(typed) || typed == u'#' || typed == kBackspace || typed == kCopy || typed == kPaste)
        return typed;
    return std::nullopt;
}

std::optional<int> ParseHexColor(const QString& text) {
    QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    if (digits.size() < 7)
        digits = (digits + QStringLiteral("000000")).left(6);
    int color = 0;
    for (int pair = 0; pair < 3; ++pair) {
        const QChar high = digits[2 * pair], low = digits[2 * pair + 1];
        if (!IsHexDigit(high) || !IsHexDigit(low))
            return std::nullopt;
        color |= (HexValue(high) * 16 + HexValue(low)) << (8 * pair);
    }
    return color;
}

double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::array<int, 50> CalcGradient(int start, int end) {
    std::array<int, 50> cells{};
    cells.front() = start;
    cells.back() = end;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = (start >> shift) & 0xff;
        const int to = (end >> shift) & 0xff;
        // The step is held in single precision; the sum is exact in double, so rounding sees the same value
        // whatever precision the compiler would otherwise pick.
        const float step = static_cast<float>(to - from) / 49.0f;
        for (int x = 1; x <= 48; ++x) {
            const double value = RoundHalfEven(from + x * static_cast<double>(step));
            cells[x] |= std::clamp(static_cast<int>(value), 0, 255) << shift;
        }
    }
    return cells;
}

const std::array<int, kFixedColorCount>& FixedColors() {
    static const std::array<int, kFixedColorCount> colors = [] {
        constexpr unsigned kRows[kFixedColorCount] = {
            0x000000, 0x442222, 0x444400, 0x004400, 0x224444, 0x000088, 0x004488, 0x444444, //
            0x880000, 0xDD6600, 0x888800, 0x008800, 0x006666, 0x0000FF, 0x8888CC, 0x888888, //
            0xFF0000, 0xFF8822, 0x00FF00, 0x00AAAA, 0x00DDDD, 0x0088FF, 0x880088, 0xAAAAAA, //
            0xFF0088, 0xFFBB00, 0xFFFF00, 0x22FF22, 0x66FFFF, 0x44AAFF, 0x880044, 0xCCCCCC, //
            0xFFAAAA, 0xFFCCAA, 0xFFFF88, 0xAAFFAA, 0xAAFFFF, 0xBBBBFF, 0xCC88FF, 0xFFFFFF,
        };
        std::array<int, kFixedColorCount> result{};
        for (int i = 0; i < kFixedColorCount; ++i)
            result[i] = ColorFromRgbHex(kRows[i]);
        return result;
    }();
    return colors;
}

} // namespace morlo
