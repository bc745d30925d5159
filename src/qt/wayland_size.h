#pragma once
// What a Wayland compositor is told of a window's limits beyond what Qt tells it: Qt's Wayland
// plugin sends the window's own limits (min and max size) whenever they change, and where those
// must stay open for Qt's sake the compositor can still be told the window's one size.

#include <QSize>

class QWindow;

namespace blitedit::qt {

// The window's size as the compositor measures it (its window geometry: the platform window's
// size with any frame Qt draws around it); an invalid size while it has no platform window.
QSize CompositorSize(const QWindow& window);

// Tells the compositor that the shown top-level `window` has one size: min = max = `size`, in
// the compositor's measure. It holds from the window's next commit on, until Qt sends limits of
// its own again (as it does whenever the window's limits change), so it is said after each such
// change. False where it cannot be said: not on Wayland, or the window has no xdg toplevel.
bool TellCompositorOneSize(QWindow& window, QSize size);

}  // namespace blitedit::qt
