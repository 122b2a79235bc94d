#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "engine/display.h"

namespace quilbo::testing {

// Keeps the latest text and colours of every field, the history, and every call in order.
class RecordingSurface : public DisplaySurface {
public:
    void setFieldText(DisplayField field, std::string_view text) override {
        texts[fieldIndex(field)] = std::string(text);
        calls.push_back("text " + fieldName(field) + " " + std::string(text));
    }
    void setFieldForeColor(DisplayField field, Colour colour) override {
        foreColours[fieldIndex(field)] = colour;
        calls.push_back("fore " + fieldName(field) + " " + colourName(colour));
    }
    void setFieldBackColor(DisplayField field, Colour colour) override {
        backColours[fieldIndex(field)] = colour;
        calls.push_back("back " + fieldName(field) + " " + colourName(colour));
    }
    void clearHistory() override {
        history.clear();
        calls.push_back("clearHistory");
    }
    void addHistoryLineAtTop(std::string_view text) override {
        history.emplace_front(text);
        calls.push_back("history " + std::string(text));
    }
    bool isMinimized() const override { return minimized; }
    void setCaption(std::string_view text) override {
        caption = std::string(text);
        calls.push_back("caption " + caption);
    }
    void setSpinInterval(int milliseconds) override {
        spinInterval = milliseconds;
        calls.push_back("interval " + std::to_string(milliseconds));
    }

    const std::string& text(DisplayField field) const { return texts[fieldIndex(field)]; }
    Colour foreColour(DisplayField field) const { return foreColours[fieldIndex(field)]; }
    Colour backColour(DisplayField field) const { return backColours[fieldIndex(field)]; }

    static std::string colourName(Colour colour) {
        if (colour.isSystemWindowBackground)
            return "systemWindowBackground";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(colour.bgr));
        return buffer;
    }

    std::array<std::string, displayFieldCount> texts{};
    std::array<Colour, displayFieldCount> foreColours{};
    std::array<Colour, displayFieldCount> backColours{};
    std::deque<std::string> history;
    std::vector<std::string> calls;
    bool minimized = false;
    std::string caption;
    int spinInterval = 0;
};

} // namespace quilbo::testing
