#pragma once
// The program's own title bar, for compositors that leave the title bars to their clients
// (Weston, GNOME): Qt's own there always offers maximise and narrows the title. And the one size
// of every window and box on every platform plugin.

#include <QPointer>
#include <QSize>
#include <QStyle>
#include <QWidget>
#include <vector>

class QToolButton;

namespace blitedit::qt {

// True where the windows draw their own title bar: on Wayland.
bool OwnTitleBars();

// A window's title bar: its icon, its whole title and exactly the window's buttons (close, and
// minimise where asked), across the top of the window; dragging it moves the window. It is drawn
// in the highlight colours while its window is active, in the window's own colours otherwise.
// Its object name is "titleBar".
class TitleBar : public QWidget {
 public:
  static constexpr int kHeight = 24;

  TitleBar(QWidget& window, bool minButton);

  // The room the title has between the icon and the buttons.
  QRect TitleRect() const;
  // The narrowest window whose bar shows the whole title.
  int WidthForWholeTitle() const;
  // Whether the bar is drawn as the active window's.
  bool ShownActive() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QFont TitleFont() const;
  // The title's colour, which the buttons' glyphs share, as the bar is now drawn.
  QColor TitleColor() const;
  // The buttons' glyphs redrawn in the title's colour, so that they stand out from the bar.
  void TintButtons();

  QWidget& window_;
  std::vector<QToolButton*> buttons_;
  std::vector<QStyle::StandardPixmap> glyphs_;  // each button's glyph, in the buttons' order
};

// Gives a box built by Qt (a message box, an input box) the program's own title bar where the
// windows have one: room for it above the box's contents, and a box wide enough for its title.
void AddTitleBar(QWidget& box);

// Keeps a top-level window at its one size, which it already has as its fixed size (minimum =
// maximum, which window managers and compositors read as a window that cannot be resized or
// maximised). On Wayland the compositor is told so for as long as the window is shown; a
// compositor may still ask for a maximised or full-screen window (Weston does, and ends a client
// whose maximised window keeps another size): the request is obeyed for as long as the protocol
// demands, then undone, and the window is back at its size.
void HoldFixedSize(QWidget& window);

}  // namespace blitedit::qt
