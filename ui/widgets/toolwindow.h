#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

#include "ui/widgets/framedplacement.h"

namespace quilbo {

// Puts a tool window's frame over its owner's centre, kept on the owner's screen: a window
// manager left to place it may put it half off the screen.
void placeOver(QWidget& window, const QWidget& owner);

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
