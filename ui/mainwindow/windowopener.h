#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace quilbo {

class SlumpSeries;

// Opens the windows the main window's menus ask for, over the main window as their owner. The
// main window knows none of them; it is given this, by the program or by a test.
class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Modal: the options. `saved` runs once OK has stored them, before the dialog closes.
    virtual void openOptions(QWidget& owner, std::function<void()> saved) = 0;
    // Modal.
    virtual void openAbout(QWidget& owner) = 0;
    // Modeless, made on first use and shown again after.
    virtual void openSlumpGraph(QWidget& owner, std::shared_ptr<const SlumpSeries> series) = 0;
    virtual void openAnalysis(QWidget& owner) = 0;
};

} // namespace quilbo
