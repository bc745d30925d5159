#pragma once
// The threads that Qt waits for, started while the program starts.

namespace blitedit::qt {

// Qt waits for threads of its own that it may start only later, and waits for ever when one
// cannot be created (memory or threads running out; Qt only warns "QThread::start: Thread
// creation error"): the raster engine hands each large fill to the global thread pool in parts
// and waits for them all, and the first accessibility event starts the D-Bus connection's
// thread and waits until it runs. So both are started here, first thing: the pool gets its one
// thread for good (one thread, never expiring, so none is created for drawing later), and the
// D-Bus thread starts right after a thread of the same size has been made and ended, so that
// it will start too. When a thread cannot be made, nothing could be drawn, not even a message
// box: "blitedit: Error 12: Cannot allocate memory" goes to standard error and the program
// ends with status 1, at once (what was started may never end).
void StartQtThreads();

// Ends the program at once with "blitedit: Error 12: Cannot allocate memory" on standard error
// and status 1: memory ran out before the window could show an error, and what Qt has started
// may not end, or end well, without it.
[[noreturn]] void EndOutOfMemory();

}  // namespace blitedit::qt
