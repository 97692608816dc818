#pragma once

class QWidget;

namespace bench {

// Quits the application once the window is on screen and painted: at its
// first expose event, once the event loop is back from painting it. Both
// start-up programs end this way, so they time the same thing.
void QuitWhenExposed(QWidget &window);

} // namespace bench
