#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <functional>

namespace quilbo {

// Places a window by its frame when it is first shown, and again when the window manager's
// frame arrives: before the first showing the frame is not known, and a frame placed by its
// client area alone sits off by half the title bar. Later showings keep the window where the
// user left it.
void placeFrameOnShow(QWidget& window, std::function<void(QWidget&)> place);

// What a placement does next as the window manager frames and moves the window. The frame's
// margins may arrive with a move, after it without one, or only once the window stands
// elsewhere; the placement is done only when a report shows the framed window where placed.
class FrameArrival {
public:
    enum class Next { Wait, Place, Done };

    // After each placement: the margins it reckoned with, and the frame before and after.
    // A framed window that was already in place needs no report to be done.
    Next placed(QMargins margins, const QRect& before, const QRect& after);
    // The window manager reports the window at frame, with margins around it.
    Next reported(QMargins margins, const QRect& frame);
    // Between reports: the margins may change with no move at all.
    Next polled(QMargins margins) const;

private:
    QMargins margins_;
    QRect frame_;
    int retries_ = 0;
};

// The window's frame as the window manager has it now; a widget's own frame geometry is
// brought up to date only by the next move or resize.
QRect frameOf(const QWidget& window);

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
