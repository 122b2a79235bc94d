#pragma once

namespace quilbo {

// On X11, Qt hands paints to the display server in shared memory and, before painting over a
// part it has just handed over, waits for the server to have read it: two round trips a frame.
// This program's frames are a few small labels many times a second, which cost less sent in
// the request stream. Called before the application object is made; a user's own choice of
// QT_XCB_NO_MITSHM stands.
void sendPaintsInTheRequestStream();

} // namespace quilbo
