#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace quilbo {

// Puts a tool window's frame over its owner's centre, kept on the owner's screen: a window
// manager left to place it may put it half off the screen.
void placeOver(QWidget& window, const QWidget& owner);

// Shows a modeless window of the owner's, creating and placing it on first use.
template <class Window, class... Arguments>
void showToolWindow(QPointer<Window>& window, const QWidget& owner, Arguments&&... arguments) {
    if (!window) {
        window = new Window(std::forward<Arguments>(arguments)...);
        placeOver(*window, owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quilbo
