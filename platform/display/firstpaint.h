#pragma once

#include <QWidget>
#include <functional>

namespace quilbo {

// Runs `then` once, from the event loop, after `window` has been painted for the first time.
void afterFirstPaint(QWidget& window, std::function<void()> then);

} // namespace quilbo
