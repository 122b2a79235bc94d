#pragma once

#include <QWidget>
#include <functional>

namespace quilbo {

// Places a window by its frame when it is first shown, and once more when the window
// manager's frame arrives: before the first showing the frame is not known, and a frame
// placed by its client area alone sits off by half the title bar. Later showings keep the
// window where the user left it.
void placeFrameOnShow(QWidget& window, std::function<void(QWidget&)> place);

// Where a placement puts the frame: in the middle of the owner's screen, or over the owner.
void centreOnScreen(QWidget& window);
void centreOverOwner(QWidget& window);

} // namespace quilbo
