#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quilbo {

enum class FieldGroup : std::uint8_t {
    lblKaiten,
    lblTime,
    lblTousi,
    lblKankin,
    lblSyusi,
    lblTama,
    lblMode,
    lblNor,
    lblKak,
};

// One display field of the main window, named after its label; the two statistics
// columns are indexed 0 to 15.
struct DisplayField {
    FieldGroup group;
    int index = 0;
    friend constexpr bool operator==(DisplayField, DisplayField) = default;
};

inline constexpr int statisticsRows = 16;
inline constexpr int displayFieldCount = 7 + 2 * statisticsRows;

// The rows of the statistics table, top to bottom, each with a cell in both columns; the
// spins-to-hit histogram fills the rows from firstGapBucketRow down, 100 spins a row.
enum StatisticsRow : int {
    hitCountRow = 0,
    firstHitCountRow = 1,
    oddsRow = 2,
    longestGapRow = 3,
    longestChainRow = 4,
    averageChainRow = 5,
    firstGapBucketRow = 6,
};

inline constexpr DisplayField lblKaiten{FieldGroup::lblKaiten};
inline constexpr DisplayField lblTime{FieldGroup::lblTime};
inline constexpr DisplayField lblTousi{FieldGroup::lblTousi};
inline constexpr DisplayField lblKankin{FieldGroup::lblKankin};
inline constexpr DisplayField lblSyusi{FieldGroup::lblSyusi};
inline constexpr DisplayField lblTama{FieldGroup::lblTama};
inline constexpr DisplayField lblMode{FieldGroup::lblMode};
constexpr DisplayField lblNor(int row) {
    return {FieldGroup::lblNor, row};
}
constexpr DisplayField lblKak(int row) {
    return {FieldGroup::lblKak, row};
}

// 0 to displayFieldCount - 1: the seven single fields, then lblNor(0..15), then lblKak(0..15).
constexpr int fieldIndex(DisplayField field) {
    switch (field.group) {
    case FieldGroup::lblNor:
        return 7 + field.index;
    case FieldGroup::lblKak:
        return 7 + statisticsRows + field.index;
    default:
        return static_cast<int>(field.group);
    }
}

// "lblKaiten", "lblNor(3)": the label's name, for tests and diagnostics.
std::string fieldName(DisplayField field);

// A colour as 0xBBGGRR, or the system's current window background.
struct Colour {
    std::uint32_t bgr = 0;
    bool isSystemWindowBackground = false;
    friend constexpr bool operator==(Colour, Colour) = default;
    constexpr int red() const { return static_cast<int>(bgr & 0xFF); }
    constexpr int green() const { return static_cast<int>((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((bgr >> 16) & 0xFF); }
};

inline constexpr Colour darkBlue{0xC00000};
inline constexpr Colour red{0x0000FF};
inline constexpr Colour green{0x00FF00};
inline constexpr Colour systemWindowBackground{0, true};

// Everything the engine does to the main window goes through here. Texts are UTF-8.
class DisplaySurface {
public:
    virtual ~DisplaySurface() = default;
    virtual void setFieldText(DisplayField field, std::string_view text) = 0;
    virtual void setFieldForeColor(DisplayField field, Colour colour) = 0;
    virtual void setFieldBackColor(DisplayField field, Colour colour) = 0;
    virtual void clearHistory() = 0;
    virtual void addHistoryLineAtTop(std::string_view text) = 0;
    virtual bool isMinimized() const = 0;
    virtual void setCaption(std::string_view text) = 0;
    virtual void setSpinInterval(int milliseconds) = 0;
};

} // namespace quilbo
