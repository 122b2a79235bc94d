#pragma once

#include <array>
#include <string>

#include "engine/display.h"

namespace quilbo::testing {

// Keeps only the latest text and text colour of every field: light enough for long plays.
class LatestFieldsSurface : public DisplaySurface {
public:
    void setFieldText(DisplayField field, std::string_view text) override {
        texts[fieldIndex(field)] = text;
    }
    void setFieldForeColor(DisplayField field, Colour colour) override {
        foreColours[fieldIndex(field)] = colour;
    }
    void setFieldBackColor(DisplayField, Colour) override {}
    void clearHistory() override {}
    void addHistoryLineAtTop(std::string_view) override {}
    bool isMinimized() const override { return false; }
    void setCaption(std::string_view) override {}
    void setSpinInterval(int) override {}

    const std::string& text(DisplayField field) const { return texts[fieldIndex(field)]; }
    Colour foreColour(DisplayField field) const { return foreColours[fieldIndex(field)]; }

    std::array<std::string, displayFieldCount> texts{};
    std::array<Colour, displayFieldCount> foreColours{};
};

} // namespace quilbo::testing
