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
// Either way the whole frame stays inside the screen's available area.
void centreOnScreen(QWidget& window);
void centreOverOwner(QWidget& window);

// Puts the window's frame with its centre at centre, moved and, where it is larger than the
// area, shrunk as far as the window's smallest size allows, so that all of it lies in area.
void placeFrameInside(QWidget& window, QPoint centre, const QRect& area);

// The frame of that placement: frame's size, at most area's and at least smallest, centred on
// centre and moved inside area.
QRect frameInside(QSize frame, QSize smallest, QPoint centre, const QRect& area);

} // namespace quilbo
