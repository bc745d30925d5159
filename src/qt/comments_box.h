#pragma once
// The comments box: a multi-line plain-text editor that holds its text once, as one string with
// an index of where each line starts, and lays out only the lines it shows. It looks and acts
// as Qt's plain text edit does in this window (no wrapping, both scroll bars, the window's font
// and palette), but its cost does not grow with the number of lines beyond that index: a text
// document keeps a block, a format and a layout for every line, several hundred bytes and
// microseconds each, which at ten million lines is gigabytes and minutes.
//
// Positions are offsets into the text, in UTF-16 units; a line break is one '\n'. Every break
// that comes in (set, typed, pasted or dropped: CR LF, CR, LF, U+2028, U+2029) is stored as '\n'.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <unordered_map>
#include <vector>

class QMimeData;

namespace blitedit::qt {

class CommentsBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit CommentsBox(QWidget* parent = nullptr);
  ~CommentsBox() override;

  // The whole text; setting it forgets the undo history and puts the caret at the start.
  void setPlainText(const QString& text);
  QString toPlainText() const { return text_; }
  const QString& text() const { return text_; }

  // Read-only, the text can still be selected with the mouse and copied; the keys scroll.
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

  qsizetype lineCount() const { return static_cast<qsizetype>(starts_.size()); }
  QString lineText(qsizetype line) const;
  qsizetype lineStart(qsizetype line) const { return starts_[static_cast<std::size_t>(line)]; }
  qsizetype lineEnd(qsizetype line) const;  // before its line break
  qsizetype lineOf(qsizetype position) const;

  qsizetype cursorPosition() const { return caret_; }
  qsizetype anchorPosition() const { return anchor_; }
  void setCursorPosition(qsizetype position, bool keepAnchor = false);
  QString selectedText() const;  // line breaks as '\n'
  void selectAll();

  // The user's editing, as the keys and the context menu do it.
  void insertPlainText(const QString& text);  // over the selection
  void replaceRange(qsizetype from, qsizetype to, const QString& text);
  void cut();
  void copy() const;
  void paste();
  void undo();
  void redo();
  bool isUndoAvailable() const { return !undo_.empty(); }
  bool isRedoAvailable() const { return !redo_.empty(); }

  // Where the caret is drawn, in the viewport's coordinates; the same for any position, as wide
  // as `width` or (-1) as the character there.
  QRect cursorRect() const;
  QRect positionRect(qsizetype position, int width) const;
  // The position nearest a point of the viewport.
  qsizetype positionAt(const QPoint& point) const;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // The first line shown at the top of the viewport.
  qsizetype firstVisibleLine() const;

 signals:
  void textChanged();  // after each edit by the user (not after setPlainText)

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  struct Edit {
    qsizetype at;
    QString removed, inserted;
    qsizetype caretBefore, anchorBefore;
    bool typing;  // typed characters, which the next ones typed just after join
  };

  // The one change of the text: `length` units at `at` become `text` (breaks already '\n').
  void Replace(qsizetype at, qsizetype length, const QString& text);
  // An edit by the user: recorded for undo, then the text changes and textChanged is emitted.
  void UserReplace(qsizetype at, qsizetype length, const QString& text, bool typing = false);
  void StepHistory(bool undoing);  // undo (true) or redo
  // After the text changed: the scroll bars, the caret, and textChanged.
  void ShowEdited();
  void InsertOverSelection(const QString& text, bool typing = false);
  void DeleteSelection();
  // Whether a drag or drop over the box is of text it takes (plain text, the box not read-only);
  // ignores it where not.
  bool TakesDrop(QDropEvent* e) const;
  void InsertFromMimeData(const QMimeData* source);
  void IndexLines();
  static void InstallAccessible();

  // The laid-out line (with the input method's text on the caret's line), made on demand and
  // kept for the few lines shown.
  QTextLayout& Layout(qsizetype line) const;
  void ForgetLayouts() const;
  qreal LineHeight(qsizetype line) const;
  qreal TopMargin(qsizetype top) const;
  qreal LineTop(qsizetype line) const;  // in the viewport, for a line at or below the first shown

  void MoveCaret(qsizetype position, bool keepAnchor, bool keepX = false);
  qsizetype PositionOnLine(qsizetype line, qreal x) const;
  qreal CaretX() const;
  qsizetype NextPosition(qsizetype from, QTextLayout::CursorMode mode) const;
  qsizetype PreviousPosition(qsizetype from, QTextLayout::CursorMode mode) const;
  void SelectWordAt(qsizetype position);
  bool CursorKey(QKeyEvent* e);
  void ReadOnlyKey(QKeyEvent* e);
  void PageUpDown(bool down, bool keepAnchor);

  int VisibleLinesFromBottom() const;
  void UpdateScrollBars();
  void EnsureCaretVisible();
  void CaretChanged();  // repaints, restarts the blink, tells the input method and a screen reader
  void RestartBlink();
  void SetSelectionClipboard() const;

  QString text_;
  std::vector<qsizetype> starts_{0};  // where each line begins
  qsizetype caret_ = 0, anchor_ = 0;
  qreal wantedX_ = -1;  // the x the caret keeps as it moves up and down
  bool readOnly_ = false;
  std::vector<Edit> undo_, redo_;
  bool joinTyping_ = false;  // the next character typed joins the last undo step
  QString preedit_;          // the input method's text being composed at the caret
  QList<QTextLayout::FormatRange> preeditFormats_;
  int preeditCursor_ = 0;
  mutable qreal widest_ = 0;  // the widest line laid out so far, with the margins
  mutable std::unordered_map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
  QBasicTimer blink_;
  bool caretOn_ = false;
  bool selecting_ = false;  // a mouse button is down over the text
  QBasicTimer tripleClick_;
  QPoint tripleClickAt_;
};

}  // namespace blitedit::qt
