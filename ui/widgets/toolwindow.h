#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

#include "ui/widgets/framedplacement.h"

namespace quilbo {

// Puts a tool window's frame over its owner's centre, kept on the owner's screen: a window
// manager left to place it may put it half off the screen.
void placeOver(QWidget& window, const QWidget& owner);

// Moves the window's contents, laid out by its box layout, into a scroll area, so that the
// window can be smaller than its contents: they keep their smallest size and scroll. The
// window's smallest size is then set by fitSmallestSize. Returns the widget holding them.
QWidget& scrollWhenCramped(QWidget& window);

// The largest client area that, framed by a window manager, fits the screen the window is on.
QSize roomOnScreen(const QWidget& window);

// Sets the window's smallest size to that of its contents, but no larger than fits a screen
// of 1280 × 720 pixels at 150 % nor the screen the window is on.
void fitSmallestSize(QWidget& window, QSize contents);

// Esc and the platform's close keys (Ctrl+W) close the window.
void addCloseKeys(QWidget& window);

// Shows a modeless window of the owner's, creating it on first use and placing it over the
// owner when it is first shown.
template <class Window, class... Arguments>
void showToolWindow(QPointer<Window>& window, const QWidget& owner, Arguments&&... arguments) {
    if (!window) {
        window = new Window(std::forward<Arguments>(arguments)...);
        addCloseKeys(*window);
        placeFrameOnShow(*window, [&owner](QWidget& shown) { placeOver(shown, owner); });
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quilbo
