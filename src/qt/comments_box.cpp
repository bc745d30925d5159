/*
 * A multi-line plain-text box that keeps its own text as one QString with '\n' breaks, an index of
 * line starts (starts_), a caret and an anchor, and two lists of edits for undo and redo. Each
 * user edit goes through UserReplace, which records it, then Replace, which patches text_ and
 * starts_ and drops the cached layouts; ShowEdited then updates the scroll bars, the caret's
 * visibility, the notices and textChanged. Only the lines shown are laid out, one QTextLayout per
 * line. The vertical scroll bar counts lines, the horizontal one pixels up to widest_. Keys, the
 * input method, the mouse, drops and the context menu all turn into those edits or into MoveCaret,
 * and a screen reader reads the text through an accessible interface installed once.
 */
#include "qt/comments_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <cmath>

namespace blitedit::qt {

namespace {

// The room around the text, as a text document leaves it.
constexpr qreal kMargin = 4;
// The caret's width in pixels, also the slack left past the right margin when painting.
constexpr int kCursorWidth = 1;
// Lines kept laid out beyond those shown.
constexpr std::size_t kLayoutsKept = 256;

// The four characters taken as a line break; a CR followed by LF counts as one break (see
// WithOneBreak).
bool IsBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Every line break as one '\n'; a text with only '\n' breaks comes back as it is.
QString WithOneBreak(const QString& text) {
  const QChar* begin = text.constData();
  const QChar* end = begin + text.size();
  // Finds the first break that is not '\n'; with none, the text is returned as it came.
  const QChar* first = std::find_if(begin, end, [](QChar c) { return c != u'\n' && IsBreak(c); });
  if (first == end) return text;
  QString out;
  out.reserve(text.size());
  out.append(QStringView(begin, first));
  for (const QChar* c = first; c != end; ++c) {
    if (*c == u'\r') {
      out.append(u'\n');
      // A CR LF pair is one break: its LF is skipped. So "a\r\nb\rc" becomes "a\nb\nc".
      if (c + 1 != end && c[1] == u'\n') ++c;
    } else {
      out.append(IsBreak(*c) ? QChar(u'\n') : *c);
    }
  }
  return out;
}

}  // namespace

// ---- the text and its lines ----------------------------------------------------------------

CommentsBox::CommentsBox(QWidget* parent) : QAbstractScrollArea(parent) {
  // Registers the accessible factory; every box calls this, but the registration happens once.
  InstallAccessible();
  // Lets the input method compose into the box; setReadOnly turns it off and on.
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(20);
  // The vertical scroll bar's value is a line index (firstVisibleLine), so one step is one line.
  verticalScrollBar()->setSingleStep(1);
  setInputMethodHints(Qt::ImhMultiLine);
  UpdateScrollBars();
}

CommentsBox::~CommentsBox() = default;

// starts_ holds the offset of each line's first character and always begins with 0, so an empty
// text has one line. "ab\nc\n" gives {0, 3, 5}: three lines, the last empty.
void CommentsBox::IndexLines() {
  const QChar* data = text_.constData();
  const qsizetype n = text_.size();
  starts_.clear();
  starts_.reserve(static_cast<std::size_t>(std::count(data, data + n, QChar(u'\n'))) + 1);
  starts_.push_back(0);
  for (qsizetype i = 0; i < n; ++i) {
    if (data[i] == u'\n') starts_.push_back(i + 1);
  }
}

// Replaces everything, the history included: the offsets kept in old edits would not fit the new
// text.
void CommentsBox::setPlainText(const QString& text) {
  const bool wasEmpty = text_.isEmpty();
  text_ = WithOneBreak(text);
  IndexLines();
  caret_ = anchor_ = 0;
  wantedX_ = -1;
  undo_.clear();
  redo_.clear();
  joinTyping_ = false;
  preedit_.clear();
  // Line contents changed wholesale, so the cached layouts and the widest width measured go too.
  ForgetLayouts();
  widest_ = 0;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
  // A notice is sent only when the text was or becomes non-empty.
  if (QAccessible::isActive() && !(wasEmpty && text_.isEmpty())) {
    QAccessibleEvent changed(this, QAccessible::TextUpdated);
    QAccessible::updateAccessibility(&changed);
  }
  CaretChanged();
}

// The line's text without its break.
QString CommentsBox::lineText(qsizetype line) const {
  const qsizetype start = lineStart(line);
  return text_.mid(start, lineEnd(line) - start);
}

// The offset of the line's '\n', or the text's end for the last line. With starts {0, 3, 5} and
// size 5: lineEnd(0) = 2, lineEnd(1) = 4, lineEnd(2) = 5.
qsizetype CommentsBox::lineEnd(qsizetype line) const {
  return line + 1 < lineCount() ? starts_[static_cast<std::size_t>(line + 1)] - 1 : text_.size();
}

qsizetype CommentsBox::lineOf(qsizetype position) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
  return static_cast<qsizetype>(it - starts_.begin()) - 1;
}

// Patches the index instead of rescanning the text. A start at or before `at` stays; starts in
// (at, at + length] follow a removed break and are erased; later ones shift by the size change.
void CommentsBox::Replace(qsizetype at, qsizetype length, const QString& text) {
  text_.replace(at, length, text);
  // Line starts after a removed break go; those after the change move by its size; each break
  // inserted starts a line.
  const auto first = std::upper_bound(starts_.begin(), starts_.end(), at);
  const auto last = std::upper_bound(first, starts_.end(), at + length);
  const qsizetype delta = text.size() - length;
  // The shift is done before the erase, which invalidates `last`.
  for (auto it = last; it != starts_.end(); ++it) *it += delta;
  std::vector<qsizetype> added;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') added.push_back(at + i + 1);
  }
  const auto from = starts_.erase(first, last);
  starts_.insert(from, added.begin(), added.end());
  ForgetLayouts();
}

// Every user edit comes here. Consecutive typing joins the last edit: joinTyping_ still set
// (anything that moves the caret clears it), the last edit was typing with nothing removed,
// nothing is removed now, and the new text lands right after it. Typing "a" at 5 and "b" at 6
// gives one edit, "ab", undone at once.
void CommentsBox::UserReplace(qsizetype at, qsizetype length, const QString& text, bool typing) {
  // An empty edit changes nothing and records nothing.
  if (length == 0 && text.isEmpty()) return;
  const QString removed = text_.mid(at, length);
  Edit* last = undo_.empty() ? nullptr : &undo_.back();
  if (typing && joinTyping_ && last != nullptr && last->typing && length == 0 &&
      last->at + last->inserted.size() == at) {
    last->inserted += text;
  } else {
    // The caret and anchor kept here are what undo gives back. An edit that replaced a selection
    // is not marked as typing, so no later keystroke joins it.
    undo_.push_back({at, removed, text, caret_, anchor_, typing && length == 0});
  }
  // A new edit leaves the edits taken back unreachable.
  redo_.clear();
  Replace(at, length, text);
  caret_ = anchor_ = at + text.size();
  joinTyping_ = typing;
  wantedX_ = -1;
  // Told as a removal, then an insertion, at the same offset.
  if (QAccessible::isActive()) {
    if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent gone(this, static_cast<int>(at), removed);
      QAccessible::updateAccessibility(&gone);
    }
    if (!text.isEmpty()) {
      QAccessibleTextInsertEvent came(this, static_cast<int>(at), text);
      QAccessible::updateAccessibility(&came);
    }
  }
  // The text is already changed here; ShowEdited only shows it.
  ShowEdited();
}

// Whatever is selected is replaced; with no selection the text goes in at the caret.
void CommentsBox::InsertOverSelection(const QString& text, bool typing) {
  const qsizetype from = std::min(caret_, anchor_);
  UserReplace(from, std::max(caret_, anchor_) - from, WithOneBreak(text), typing);
}

void CommentsBox::DeleteSelection() {
  if (caret_ != anchor_) InsertOverSelection(QString());
}

// Clamped so that `from` is within the text and `to` is not before `from`: a reversed range
// becomes an insertion at `from`.
void CommentsBox::replaceRange(qsizetype from, qsizetype to, const QString& text) {
  if (readOnly_) return;
  from = std::clamp<qsizetype>(from, 0, text_.size());
  to = std::clamp<qsizetype>(to, from, text_.size());
  UserReplace(from, to - from, WithOneBreak(text));
}

void CommentsBox::insertPlainText(const QString& text) {
  if (!readOnly_ && !text.isEmpty()) InsertOverSelection(text);
}

// The handlers of QEvent::ReadOnlyChange are told through the event sent at the end.
void CommentsBox::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  // The text stays selectable by the mouse, so the I-beam stays too.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  RestartBlink();
  viewport()->update();
  QEvent changed(QEvent::ReadOnlyChange);
  QCoreApplication::sendEvent(this, &changed);
}

QString CommentsBox::selectedText() const {
  const qsizetype from = std::min(caret_, anchor_);
  return text_.mid(from, std::max(caret_, anchor_) - from);
}

// The selection runs from the text's start to the caret at its end.
void CommentsBox::selectAll() {
  anchor_ = 0;
  caret_ = text_.size();
  joinTyping_ = false;
  CaretChanged();
  SetSelectionClipboard();
}

// The position is clamped into the text before it becomes the caret.
void CommentsBox::setCursorPosition(qsizetype position, bool keepAnchor) {
  MoveCaret(std::clamp<qsizetype>(position, 0, text_.size()), keepAnchor);
}

// Does nothing when read-only or with no selection.
void CommentsBox::cut() {
  if (readOnly_ || caret_ == anchor_) return;
  copy();
  DeleteSelection();
}

void CommentsBox::copy() const {
  // An empty selection leaves the clipboard as it was.
  if (caret_ != anchor_) QGuiApplication::clipboard()->setText(selectedText());
}

void CommentsBox::paste() {
  if (readOnly_) return;
  InsertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

// A paste, or a drop, is taken as plain text. A paste is read through the clipboard in one call:
// asking the clipboard's data object one thing after another crashed when its owner went away
// in between (a program that quits while its copy is being pasted).
void CommentsBox::InsertFromMimeData(const QMimeData* source) {
  if (source == nullptr || readOnly_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A source that is the clipboard's own data, or the selection's, is read through the clipboard;
  // only a drop's data is asked directly.
  const QString text = source == clipboard->mimeData() ? clipboard->text()
                       : source == clipboard->mimeData(QClipboard::Selection)
                           ? clipboard->text(QClipboard::Selection)
                           : source->text();
  if (!text.isEmpty()) InsertOverSelection(text);
}

void CommentsBox::undo() {
  StepHistory(true);
}

void CommentsBox::redo() {
  StepHistory(false);
}

// Undo takes the last edit back, caret and selection as they were before it; redo makes the
// last edit taken back again, the caret after its text. Either moves the edit to the other list.
void CommentsBox::StepHistory(bool undoing) {
  // Undoing edit e puts e.removed back where e.inserted now stands; redoing does the reverse. The
  // edit moves whole to the other list, so undo and redo alternate on it without loss.
  std::vector<Edit>& from = undoing ? undo_ : redo_;
  if (readOnly_ || from.empty()) return;
  const Edit e = from.back();
  from.pop_back();
  (undoing ? redo_ : undo_).push_back(e);
  // For a typed "ab" at 5, undo is Replace(5, 2, "") and the caret goes back to where it was
  // before the typing.
  if (undoing) {
    Replace(e.at, e.inserted.size(), e.removed);
    caret_ = e.caretBefore;
    anchor_ = e.anchorBefore;
  } else {
    Replace(e.at, e.removed.size(), e.inserted);
    caret_ = anchor_ = e.at + e.inserted.size();
  }
  // Typing after an undo or a redo must not join the edit just moved.
  joinTyping_ = false;
  ShowEdited();
}

// The scroll bars go first, since setting a scroll bar's value clamps it to its range, which must
// already cover the new lines.
void CommentsBox::ShowEdited() {
  UpdateScrollBars();
  EnsureCaretVisible();
  CaretChanged();
  emit textChanged();
}

// ---- laying out the lines shown ------------------------------------------------------------

QTextLayout& CommentsBox::Layout(qsizetype line) const {
  // Keyed by line index, so anything that changes a line's text or the numbering of lines must
  // call ForgetLayouts, as Replace does.
  auto it = layouts_.find(line);
  if (it != layouts_.end()) return *it->second;
  auto layout = std::make_unique<QTextLayout>(lineText(line), font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  // The composition in progress is shown inside the caret's line, at the caret, with the formats
  // the input method gave.
  if (!preedit_.isEmpty() && line == lineOf(caret_)) {
    layout->setPreeditArea(static_cast<int>(caret_ - lineStart(line)), preedit_);
    layout->setFormats(preeditFormats_);
  }
  layout->beginLayout();
  QTextLine l = layout->createLine();
  l.setLeadingIncluded(true);
  // One line without wrapping: text wider than this runs on, and its true width is
  // naturalTextWidth.
  l.setLineWidth(std::max<qreal>(0, viewport()->width() - 2 * kMargin));
  l.setPosition(QPointF(kMargin, 0));
  layout->endLayout();
  // widest_ only grows as lines are laid out; it starts again from 0 only on setPlainText or a
  // font change.
  widest_ = std::max(widest_, l.naturalTextWidth() + 2 * kMargin);
  return *layouts_.emplace(line, std::move(layout)).first->second;
}

void CommentsBox::ForgetLayouts() const {
  layouts_.clear();
}

// A negative leading, rounded up, takes from the height: 17 with a leading of -1.5 gives 16.
qreal CommentsBox::LineHeight(qsizetype line) const {
  const QTextLine l = Layout(line).lineAt(0);
  qreal h = l.height();
  if (l.leading() < 0) h += std::ceil(l.leading());
  return h;
}

// The document's top margin is shown only while its first line is.
qreal CommentsBox::TopMargin(qsizetype top) const {
  return top == 0 ? kMargin : 0;
}

qsizetype CommentsBox::firstVisibleLine() const {
  // The scroll bar's value is the top line, clamped into the lines there are.
  return std::clamp<qsizetype>(verticalScrollBar()->value(), 0, lineCount() - 1);
}

// A line above the first shown, or far below the last, is placed as if every line between had
// the first one's height: only the lines shown are laid out, and for the others only "above"
// or "below" counts.
qreal CommentsBox::LineTop(qsizetype line) const {
  const qsizetype top = firstVisibleLine();
  qreal y = TopMargin(top);
  if (line < top) return y - static_cast<qreal>(top - line) * LineHeight(top);
  const qreal bottom = viewport()->height();
  qsizetype i = top;
  // Lines are measured only down to just past the viewport's bottom; the rest take the top line's
  // height.
  for (; i < line && y <= bottom + 1; ++i) y += LineHeight(i);
  return y + static_cast<qreal>(line - i) * LineHeight(top);
}

qsizetype CommentsBox::PositionOnLine(qsizetype line, qreal x) const {
  const int at = Layout(line).lineAt(0).xToCursor(x);
  // xToCursor works in layout coordinates, the margin included; the clamp keeps the result within
  // the line, never past its break.
  return lineStart(line) + std::clamp<qsizetype>(at, 0, lineEnd(line) - lineStart(line));
}

// `point` is in viewport coordinates. Above the viewport it means the line before the top, so a
// drag upward reaches it; below the last line, it means the last line.
qsizetype CommentsBox::positionAt(const QPoint& point) const {
  const qsizetype top = firstVisibleLine();
  qreal y = TopMargin(top);
  qsizetype line = top;
  if (point.y() < 0 && top > 0) {
    line = top - 1;
  } else {
    while (line + 1 < lineCount() && y + LineHeight(line) <= point.y()) {
      y += LineHeight(line);
      ++line;
    }
  }
  // Adding the horizontal scroll turns the viewport's x into the layout's.
  return PositionOnLine(line, point.x() + horizontalScrollBar()->value());
}

QRect CommentsBox::cursorRect() const {
  return positionRect(caret_, kCursorWidth);
}

// A negative width asks for the width of the character at `position`, at least 1 pixel, as
// characterRect does.
QRect CommentsBox::positionRect(qsizetype position, int width) const {
  const qsizetype line = lineOf(position);
  const qreal top = LineTop(line);
  QTextLayout& layout = Layout(line);
  int at = static_cast<int>(position - lineStart(line));
  // At the caret during a composition, the rectangle follows the input method's cursor inside the
  // preedit.
  if (!preedit_.isEmpty() && position == caret_) at = layout.preeditAreaPosition() + preeditCursor_;
  const QTextLine l = layout.lineAt(0);
  const qreal x = l.cursorToX(at);
  if (width < 0) width = std::max(1, static_cast<int>(l.cursorToX(at + 1) - x));
  return QRectF(x - horizontalScrollBar()->value(), top, width, l.height()).toAlignedRect();
}

// In layout coordinates, without the scroll: what up, down and page moves keep as wantedX_.
qreal CommentsBox::CaretX() const {
  const qsizetype line = lineOf(caret_);
  return Layout(line).lineAt(0).cursorToX(static_cast<int>(caret_ - lineStart(line)));
}

// ---- painting ------------------------------------------------------------------------------

void CommentsBox::paintEvent(QPaintEvent* e) {
  // The lines laid out since the last paint are kept only while they are few.
  if (layouts_.size() > kLayoutsKept) ForgetLayouts();
  QPainter painter(viewport());
  const QRect viewportRect = viewport()->rect();
  const qsizetype top = firstVisibleLine();
  QPointF offset(-horizontalScrollBar()->value(), TopMargin(top));
  QRect clip = e->rect();
  // The right margin stays clear of the selection.
  const int maxX = static_cast<int>(offset.x() + std::max<qreal>(viewportRect.width(), widest_) -
                                    kMargin + kCursorWidth);
  // The clip keeps the selection out of the right margin of the widest line, or of the viewport
  // when that is wider.
  clip.setRight(std::min(clip.right(), maxX));
  painter.setClipRect(clip);
  painter.setBrushOrigin(offset);
  painter.setPen(palette().text().color());

  // The selection is drawn in the active colors only while the box has the focus.
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  QTextCharFormat selected;
  selected.setBackground(palette().brush(group, QPalette::Highlight));
  selected.setForeground(palette().brush(group, QPalette::HighlightedText));
  const qsizetype selStart = std::min(caret_, anchor_), selEnd = std::max(caret_, anchor_);
  // caretOn_ turns on and off with the blink timer.
  const bool showCaret = !readOnly_ && caretOn_;

  for (qsizetype line = top; line < lineCount(); ++line) {
    QTextLayout& layout = Layout(line);
    const qreal h = LineHeight(line);
    // Only lines that meet the clip are drawn, but each line's height counts toward the next one's
    // place.
    if (offset.y() + h >= clip.top() && offset.y() <= clip.bottom()) {
      QList<QTextLayout::FormatRange> selections;
      const qsizetype start = lineStart(line);
      // The line's length counts its break, which a selection past the line's end shows.
      const qsizetype length = lineEnd(line) - start + 1;
      // Offsets are relative to the line's start, so a selection begun on an earlier line starts
      // below 0. The clamps keep the values within int. Line at 10 with length 5, selection 3 to
      // 12: start -7, length 9.
      if (selStart - start < length && selEnd - start > 0 && selEnd > selStart) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(std::max<qsizetype>(selStart - start, INT_MIN / 2));
        range.length = static_cast<int>(std::min<qsizetype>(selEnd - selStart, INT_MAX / 2));
        range.format = selected;
        selections.append(range);
      }
      layout.draw(&painter, offset, selections, clip);
      // The caret at the line's break belongs to this line, since its length counts the break and
      // the next line starts after it.
      const bool caretHere = caret_ >= start && caret_ < start + length;
      if (showCaret && caretHere) {
        const int at = preedit_.isEmpty() ? static_cast<int>(caret_ - start)
                                          : layout.preeditAreaPosition() + preeditCursor_;
        layout.drawCursor(&painter, offset, at, kCursorWidth);
      }
    }
    offset.ry() += h;
    // The lines below the viewport are neither drawn nor laid out.
    if (offset.y() > viewportRect.height()) break;
  }
}

// ---- scrolling -----------------------------------------------------------------------------

// How many whole lines the viewport shows when it shows the last one.
int CommentsBox::VisibleLinesFromBottom() const {
  const qreal visible = viewport()->height() - kMargin - 1;
  qreal y = kMargin;  // the document's bottom margin
  int count = 0;
  for (qsizetype line = lineCount() - 1; line >= 0; --line) {
    y += LineHeight(line);
    if (y > visible) break;
    ++count;
  }
  return count;
}

void CommentsBox::UpdateScrollBars() {
  const int fromBottom = VisibleLinesFromBottom();
  QScrollBar* v = verticalScrollBar();
  const qsizetype lines = lineCount();
  // The last top is the line that puts the last line at the bottom: 20 lines with 5 fitting give 0
  // to 15.
  v->setRange(0, static_cast<int>(std::max<qsizetype>(0, lines - fromBottom)));
  v->setPageStep(fromBottom);
  QScrollBar* h = horizontalScrollBar();
  const int width = viewport()->width();
  // In pixels: the widest line measured so far, less what the viewport shows.
  h->setRange(0, std::max(0, static_cast<int>(widest_) - width));
  h->setPageStep(width);
}

// dx and dy are not needed: painting places every line from the scroll values.
void CommentsBox::scrollContentsBy(int, int) {
  // The lines newly shown may be wider than any before.
  const qreal before = widest_;
  for (qsizetype line = firstVisibleLine(), y = 0; line < lineCount() && y <= viewport()->height();
       ++line) {
    // LineHeight lays out each line now in view, which may widen widest_.
    y += static_cast<qsizetype>(LineHeight(line));
  }
  if (widest_ != before) UpdateScrollBars();
  viewport()->update();
  if (QGuiApplication::inputMethod() != nullptr && hasFocus())
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CommentsBox::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // Each layout's width comes from the viewport's width, so a resize redoes them.
  ForgetLayouts();
  UpdateScrollBars();
}

// Scrolls the least that shows the caret's line whole, then the caret's x.
void CommentsBox::EnsureCaretVisible() {
  QScrollBar* v = verticalScrollBar();
  const qsizetype line = lineOf(caret_);
  const qsizetype top = firstVisibleLine();
  const int height = viewport()->height();
  if (line < top) {
    // A line above the top becomes the top.
    v->setValue(static_cast<int>(line));
  } else if (line - top > height || LineTop(line) + LineHeight(line) > height) {
    // (More lines below the top than the viewport has pixels: out of view without measuring.)
    // The lowest top that shows the caret's line whole at the bottom.
    qsizetype t = line;
    // Climbs up from the caret's line while the lines from t to it fit in the viewport's height.
    qreal used = LineHeight(line);
    while (t > 0 && used + LineHeight(t - 1) <= height) used += LineHeight(--t);
    if (t == 0 && used + kMargin > height && t < line) ++t;
    v->setValue(static_cast<int>(t));
  }
  // Measured after the vertical scroll. Laying out the line may widen widest_, so the scroll bars
  // are updated before the horizontal value is set.
  const QRect caret = cursorRect();
  UpdateScrollBars();
  const QRect visible = viewport()->rect();
  if (caret.left() < visible.left() || caret.right() > visible.right()) {
    QScrollBar* h = horizontalScrollBar();
    // Centers the caret: its viewport x plus the scroll gives its layout x, less half the
    // viewport's width.
    h->setValue(caret.center().x() + h->value() - visible.width() / 2);
  }
}

// ---- the caret -----------------------------------------------------------------------------

void CommentsBox::CaretChanged() {
  // The caret shows at once after each move or edit, whatever the blink's phase.
  RestartBlink();
  viewport()->update();
  if (hasFocus() && QGuiApplication::inputMethod() != nullptr)
    QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (QAccessible::isActive()) {
    // A selection is told as a selection, with the caret's place; a bare caret as a cursor move.
    if (caret_ != anchor_) {
      QAccessibleTextSelectionEvent selection(this, static_cast<int>(std::min(caret_, anchor_)),
                                              static_cast<int>(std::max(caret_, anchor_)));
      selection.setCursorPosition(static_cast<int>(caret_));
      QAccessible::updateAccessibility(&selection);
    } else {
      QAccessibleTextCursorEvent moved(this, static_cast<int>(caret_));
      QAccessible::updateAccessibility(&moved);
    }
  }
}

// The caret blinks while the box has the focus and can be typed into.
void CommentsBox::RestartBlink() {
  // The flash time is a whole on-and-off cycle, so the caret toggles every half: every 500 ms for
  // 1000.
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  const bool blinking = hasFocus() && !readOnly_;
  caretOn_ = blinking;
  // With a flash time below 2 (0 means no blinking), the caret stays on.
  if (blinking && flash >= 2) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

void CommentsBox::timerEvent(QTimerEvent* e) {
  if (e->timerId() == blink_.timerId()) {
    caretOn_ = !caretOn_;
    // Repaints only the caret's rectangle, widened a pixel on each side.
    viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
    return;
  }
  // The triple-click timer's end only closes the window for a third click.
  if (e->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
    return;
  }
  QAbstractScrollArea::timerEvent(e);
}

// Without keepX the next up or down move measures the caret's x anew; typing after any move starts
// a new undo edit.
void CommentsBox::MoveCaret(qsizetype position, bool keepAnchor, bool keepX) {
  if (!keepX) wantedX_ = -1;
  caret_ = position;
  if (!keepAnchor) anchor_ = position;
  joinTyping_ = false;
  EnsureCaretVisible();
  CaretChanged();
}

qsizetype CommentsBox::NextPosition(qsizetype from, QTextLayout::CursorMode mode) const {
  const qsizetype line = lineOf(from);
  // At the line's end (its '\n', or the text's end) one step crosses the break to the next line's
  // start; at the text's end the position stays.
  if (from >= lineEnd(line)) return line + 1 < lineCount() ? lineStart(line + 1) : from;
  const qsizetype start = lineStart(line);
  // Inside the line the layout chooses the step: a whole grapheme, or the next word boundary.
  return start + Layout(line).nextCursorPosition(static_cast<int>(from - start), mode);
}

qsizetype CommentsBox::PreviousPosition(qsizetype from, QTextLayout::CursorMode mode) const {
  const qsizetype line = lineOf(from);
  const qsizetype start = lineStart(line);
  // At the line's start a step back lands on the previous line's break; at the text's start it
  // stays.
  if (from <= start) return line > 0 ? lineEnd(line - 1) : from;
  return start + Layout(line).previousCursorPosition(static_cast<int>(from - start), mode);
}

// Words are looked for in the position's line only. In "foo bar", position 5 is no boundary: the
// start comes from the boundary before it, 4, and the end from the one after, 7.
void CommentsBox::SelectWordAt(qsizetype position) {
  const qsizetype line = lineOf(position);
  const qsizetype start = lineStart(line);
  const QString text = lineText(line);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
  const int at = static_cast<int>(position - start);
  words.setPosition(at);
  qsizetype from = at, to = at;
  if (!(words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem))) {
    // toPreviousBoundary returns -1 when there is none, hence the clamp to 0.
    from = std::max<qsizetype>(0, words.toPreviousBoundary());
    words.setPosition(at);
  }
  // A position at a word's end that is not also a start ends the selection there; anything else
  // goes on to the next boundary.
  if (!(at > 0 && words.isAtBoundary() &&
        (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) &&
        !(words.boundaryReasons() & QTextBoundaryFinder::StartOfItem))) {
    const qsizetype next = words.toNextBoundary();
    // With no next boundary, the selection runs to the line's end.
    to = next < 0 ? text.size() : next;
  }
  anchor_ = start + from;
  caret_ = start + to;
  wantedX_ = -1;
  joinTyping_ = false;
  EnsureCaretVisible();
  CaretChanged();
}

// PgUp and PgDn scroll by the lines shown and move the caret as many lines, keeping its x.
void CommentsBox::PageUpDown(bool down, bool keepAnchor) {
  const qsizetype page = std::max(1, VisibleLinesFromBottom());
  if (wantedX_ < 0) wantedX_ = CaretX();
  const qsizetype line = lineOf(caret_);
  const qsizetype to = std::clamp<qsizetype>(line + (down ? page : -page), 0, lineCount() - 1);
  QScrollBar* v = verticalScrollBar();
  // The scroll bar clamps the value to its range, so near the text's ends only the caret moves the
  // whole page.
  v->setValue(static_cast<int>(v->value() + (down ? page : -page)));
  const qsizetype position = PositionOnLine(to, wantedX_);
  caret_ = position;
  if (!keepAnchor) anchor_ = position;
  joinTyping_ = false;
  EnsureCaretVisible();
  CaretChanged();
}

// The keys that move the caret, with Shift to select: true when `e` was one of them.
bool CommentsBox::CursorKey(QKeyEvent* e) {
  struct Move {
    QKeySequence::StandardKey move, select;
    int what;
  };
  enum {
    kNextChar,
    kPreviousChar,
    kNextWord,
    kPreviousWord,
    kNextLine,
    kPreviousLine,
    kLineStart,
    kLineEnd,
    kDocStart,
    kDocEnd,
    kNextPage,
    kPreviousPage
  };
  // Each line and block key maps to the line's start or end, since every line here is a block of
  // its own.
  static const Move moves[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, kNextChar},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, kPreviousChar},
      {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, kNextWord},
      {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, kPreviousWord},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, kNextLine},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, kPreviousLine},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, kLineStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, kLineEnd},
      {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, kLineStart},
      {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, kLineEnd},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, kDocStart},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, kDocEnd},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, kNextPage},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, kPreviousPage},
  };
  const Move* found = nullptr;
  bool select = false;
  // Each entry is tried for its move, then its Shift form; the first match wins.
  for (const Move& m : moves) {
    if (e->matches(m.move)) {
      found = &m;
    } else if (e->matches(m.select)) {
      found = &m;
      select = true;
    }
    if (found != nullptr) break;
  }
  if (found == nullptr) return false;
  const qsizetype line = lineOf(caret_);
  // Without Shift an arrow across a selection ends at its edge, as a text cursor's does.
  const bool collapse = !select && caret_ != anchor_;
  switch (found->what) {
    case kNextChar:
      MoveCaret(
          collapse ? std::max(caret_, anchor_) : NextPosition(caret_, QTextLayout::SkipCharacters),
          select);
      break;
    case kPreviousChar:
      MoveCaret(collapse ? std::min(caret_, anchor_)
                         : PreviousPosition(caret_, QTextLayout::SkipCharacters),
                select);
      break;
    case kNextWord:
      MoveCaret(NextPosition(caret_, QTextLayout::SkipWords), select);
      break;
    case kPreviousWord:
      MoveCaret(PreviousPosition(caret_, QTextLayout::SkipWords), select);
      break;
    case kNextLine:
    case kPreviousLine: {
      const qsizetype to = line + (found->what == kNextLine ? 1 : -1);
      // Past the first or last line nothing moves; without Shift the selection is dropped and
      // wantedX_ is kept.
      if (to < 0 || to >= lineCount()) {
        if (!select) MoveCaret(caret_, false, true);
        break;
      }
      if (wantedX_ < 0) wantedX_ = CaretX();
      MoveCaret(PositionOnLine(to, wantedX_), select, true);
      break;
    }
    case kLineStart:
      MoveCaret(lineStart(line), select);
      break;
    case kLineEnd:
      MoveCaret(lineEnd(line), select);
      break;
    case kDocStart:
      MoveCaret(0, select);
      break;
    case kDocEnd:
      MoveCaret(text_.size(), select);
      break;
    case kNextPage:
    case kPreviousPage:
      PageUpDown(found->what == kNextPage, select);
      break;
  }
  // A Shift move updates the selection clipboard where the system has one.
  if (select) SetSelectionClipboard();
  return true;
}

// ---- the keyboard and the input method ------------------------------------------------------

bool CommentsBox::event(QEvent* e) {
  // Accepting the override makes Qt deliver the key to the box as a key press instead of running a
  // window's shortcut.
  if (e->type() == QEvent::ShortcutOverride) {
    // The editing keys are the box's, not a shortcut's of the window.
    auto* key = static_cast<QKeyEvent*>(e);
    // The keypad modifier is left out, so keypad digits count as typing.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool typing = (mods == Qt::NoModifier || mods == Qt::ShiftModifier) &&
                        !key->text().isEmpty() && key->text().at(0).isPrint();
    static const QKeySequence::StandardKey own[] = {QKeySequence::Copy,
                                                    QKeySequence::Cut,
                                                    QKeySequence::Paste,
                                                    QKeySequence::Undo,
                                                    QKeySequence::Redo,
                                                    QKeySequence::SelectAll,
                                                    QKeySequence::Delete,
                                                    QKeySequence::DeleteEndOfWord,
                                                    QKeySequence::DeleteStartOfWord,
                                                    QKeySequence::MoveToStartOfDocument,
                                                    QKeySequence::MoveToEndOfDocument,
                                                    QKeySequence::SelectStartOfDocument,
                                                    QKeySequence::SelectEndOfDocument,
                                                    QKeySequence::MoveToNextWord,
                                                    QKeySequence::MoveToPreviousWord,
                                                    QKeySequence::SelectNextWord,
                                                    QKeySequence::SelectPreviousWord};
    bool ours = typing;
    for (QKeySequence::StandardKey k : own) ours = ours || key->matches(k);
    if (ours) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

// The caret does not move: Space pages, Home and End go to the text's ends, and any other key, the
// arrows included, goes to the scroll area.
void CommentsBox::ReadOnlyKey(QKeyEvent* e) {
  QScrollBar* v = verticalScrollBar();
  if (e->matches(QKeySequence::Copy)) {
    copy();
  } else if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (e->key() == Qt::Key_Space) {
    v->triggerAction((e->modifiers() & Qt::ShiftModifier) ? QAbstractSlider::SliderPageStepSub
                                                          : QAbstractSlider::SliderPageStepAdd);
  } else if (e->key() == Qt::Key_Home && e->modifiers() == Qt::NoModifier) {
    v->triggerAction(QAbstractSlider::SliderToMinimum);
  } else if (e->key() == Qt::Key_End && e->modifiers() == Qt::NoModifier) {
    v->triggerAction(QAbstractSlider::SliderToMaximum);
  } else {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  e->accept();
}

void CommentsBox::keyPressEvent(QKeyEvent* e) {
  if (readOnly_) {
    ReadOnlyKey(e);
    return;
  }
  // Accepted up front; only typed text that is not taken is ignored at the end and passed on.
  e->accept();
  // The undo, clipboard and selection keys are checked before CursorKey and before typing.
  if (e->matches(QKeySequence::Undo)) {
    undo();
  } else if (e->matches(QKeySequence::Redo)) {
    redo();
  } else if (e->matches(QKeySequence::Cut)) {
    cut();
  } else if (e->matches(QKeySequence::Copy)) {
    copy();
  } else if (e->matches(QKeySequence::Paste)) {
    paste();
  } else if (e->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else if (CursorKey(e)) {
  } else if (e->matches(QKeySequence::InsertParagraphSeparator) ||
             e->matches(QKeySequence::InsertLineSeparator)) {
    InsertOverSelection(QStringLiteral("\n"));
  } else if (e->matches(QKeySequence::DeleteStartOfWord)) {
    // With no selection, the selection is first stretched to the previous word boundary; an
    // existing selection is deleted as it is.
    if (caret_ == anchor_) anchor_ = PreviousPosition(caret_, QTextLayout::SkipWords);
    DeleteSelection();
  } else if (e->matches(QKeySequence::DeleteEndOfWord)) {
    if (caret_ == anchor_) anchor_ = NextPosition(caret_, QTextLayout::SkipWords);
    DeleteSelection();
  } else if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier)) {
    // At position 0 with no selection DeleteSelection has nothing to delete.
    if (caret_ == anchor_ && caret_ > 0) {
      // One character back: both halves of a surrogate pair.
      qsizetype from = caret_ - 1;
      if (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate()) --from;
      anchor_ = from;
    }
    DeleteSelection();
  } else if (e->matches(QKeySequence::Delete)) {
    // NextPosition takes a whole grapheme, or, at the line's end, the break, which joins the two
    // lines.
    if (caret_ == anchor_) anchor_ = NextPosition(caret_, QTextLayout::SkipCharacters);
    DeleteSelection();
  } else {
    const QString typed = e->text();
    // Surrogates count as printable, so a character above the BMP typed as a pair goes in.
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
      return c.isPrint() || c.isSurrogate();
    });
    // A Ctrl or Alt combination is never typed, even when it carries text.
    if (printable && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      InsertOverSelection(typed, true);
    } else {
      e->ignore();
      QAbstractScrollArea::keyPressEvent(e);
    }
  }
}

void CommentsBox::inputMethodEvent(QInputMethodEvent* e) {
  if (readOnly_) {
    e->ignore();
    return;
  }
  const bool changes = !e->commitString().isEmpty() || e->replacementLength() > 0;
  // A commit or a new composition replaces the selection, as typing does.
  if (changes || !e->preeditString().isEmpty()) DeleteSelection();
  if (changes) {
    const qsizetype line = lineOf(caret_);
    // The replacement is relative to the caret and clamped into its line: the input method sees
    // only that line (ImSurroundingText).
    const qsizetype from =
        std::clamp<qsizetype>(caret_ + e->replacementStart(), lineStart(line), lineEnd(line));
    const qsizetype to = std::clamp<qsizetype>(from + e->replacementLength(), from, lineEnd(line));
    UserReplace(from, to - from, WithOneBreak(e->commitString()));
  }
  // The preedit is never part of text_; it is only shown, so the layouts are redone with it.
  preedit_ = e->preeditString();
  preeditFormats_.clear();
  // Unless the input method says otherwise, its cursor sits at the preedit's end.
  preeditCursor_ = static_cast<int>(preedit_.size());
  for (const QInputMethodEvent::Attribute& a : e->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = a.start;
    } else if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
      if (format.isValid()) {
        QTextLayout::FormatRange range;
        // Offsets are shifted by the caret's place in its line, since the layout holds only the
        // line and the preedit stands at the caret.
        range.start = static_cast<int>(caret_ - lineStart(lineOf(caret_))) + a.start;
        range.length = a.length;
        range.format = format;
        preeditFormats_.append(range);
      }
    }
  }
  ForgetLayouts();
  viewport()->update();
  e->accept();
}

QVariant CommentsBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Positions are told relative to the caret's line, matching the surrounding text given.
  const qsizetype line = lineOf(caret_);
  const qsizetype start = lineStart(line);
  switch (query) {
    case Qt::ImEnabled:
      return !readOnly_;
    case Qt::ImCursorRectangle:
      return cursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return static_cast<int>(caret_ - start);
    case Qt::ImAnchorPosition:
      // An anchor on another line is clamped to this line's start or end.
      return static_cast<int>(std::clamp(anchor_, start, lineEnd(line)) - start);
    case Qt::ImSurroundingText:
      return lineText(line);
    case Qt::ImCurrentSelection:
      return selectedText();
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

// ---- the mouse -----------------------------------------------------------------------------

void CommentsBox::SetSelectionClipboard() const {
  // The primary selection, where the system has one; an empty selection leaves it as it was.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (caret_ != anchor_ && clipboard->supportsSelection())
    clipboard->setText(selectedText(), QClipboard::Selection);
}

void CommentsBox::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    e->accept();
    // A third click needs the timer from the double click still running, and to land within the
    // drag distance of it.
    if (tripleClick_.isActive() &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
      // A third click selects the line.
      tripleClick_.stop();
      const qsizetype line = lineOf(positionAt(at));
      anchor_ = lineStart(line);
      // The line is selected with its break, up to the next line's start; the last line up to the
      // text's end.
      caret_ = line + 1 < lineCount() ? lineStart(line + 1) : lineEnd(line);
      EnsureCaretVisible();
      CaretChanged();
      selecting_ = true;
      return;
    }
    // Shift keeps the anchor, so a Shift-click stretches the selection.
    MoveCaret(positionAt(at), e->modifiers() & Qt::ShiftModifier);
    selecting_ = true;
  } else if (e->button() == Qt::MiddleButton && !readOnly_ &&
             QGuiApplication::clipboard()->supportsSelection()) {
    e->accept();
    MoveCaret(positionAt(at), false);
    // A middle click pastes the primary selection at the point clicked.
    InsertFromMimeData(QGuiApplication::clipboard()->mimeData(QClipboard::Selection));
  } else {
    e->ignore();
  }
}

void CommentsBox::mouseMoveEvent(QMouseEvent* e) {
  if (!selecting_ || !(e->buttons() & Qt::LeftButton)) {
    e->ignore();
    return;
  }
  e->accept();
  const QPoint at = e->position().toPoint();
  QScrollBar* v = verticalScrollBar();
  // Dragging above or below the viewport scrolls one line per mouse move.
  if (at.y() < 0) v->setValue(v->value() - 1);
  if (at.y() > viewport()->height()) v->setValue(v->value() + 1);
  // The anchor stays where the press put it.
  caret_ = positionAt(at);
  wantedX_ = -1;
  EnsureCaretVisible();
  CaretChanged();
}

void CommentsBox::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && selecting_) {
    selecting_ = false;
    // A selection made by dragging goes to the primary selection when the button goes up.
    SetSelectionClipboard();
    e->accept();
    return;
  }
  e->ignore();
}

void CommentsBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  e->accept();
  SelectWordAt(positionAt(e->position().toPoint()));
  SetSelectionClipboard();
  tripleClickAt_ = e->position().toPoint();
  // The window for a triple click is the system's double-click interval.
  tripleClick_.start(QApplication::doubleClickInterval(), this);
  // A drag after the double click does not change the word selected.
  selecting_ = false;
}

void CommentsBox::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = new QMenu(this);
  // The menu frees itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto&& run) {
    // The captions are looked up in the translation context of Qt's own text widgets, so Qt's
    // translations of them apply.
    QString caption = QCoreApplication::translate("QWidgetTextControl", text);
    const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
    // UnknownKey gives an empty text, so Delete shows its caption alone.
    if (!keys.isEmpty()) caption += u'\t' + keys;
    QAction* a = menu->addAction(caption, this, run);
    a->setEnabled(enabled);
  };
  const bool selection = caret_ != anchor_;
  if (!readOnly_) {
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selection, [this] { cut(); });
  }
  add("&Copy", QKeySequence::Copy, selection, [this] { copy(); });
  if (!readOnly_) {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    add("&Paste", QKeySequence::Paste, clip != nullptr && clip->hasText(), [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, selection, [this] { DeleteSelection(); });
  }
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
  menu->popup(e->globalPos());
}

// A drop is taken only as text and only while editable; anything else is ignored here.
bool CommentsBox::TakesDrop(QDropEvent* e) const {
  const bool takes = !readOnly_ && e->mimeData() != nullptr && e->mimeData()->hasText();
  if (!takes) e->ignore();
  return takes;
}

void CommentsBox::dragEnterEvent(QDragEnterEvent* e) {
  if (TakesDrop(e)) e->acceptProposedAction();
}

void CommentsBox::dragMoveEvent(QDragMoveEvent* e) {
  if (!TakesDrop(e)) return;
  // The caret follows the pointer to show where the text would go; the selection is dropped.
  MoveCaret(positionAt(e->position().toPoint()), false);
  e->acceptProposedAction();
}

void CommentsBox::dropEvent(QDropEvent* e) {
  if (!TakesDrop(e)) return;
  MoveCaret(positionAt(e->position().toPoint()), false);
  // With the selection collapsed, the text goes in at the point dropped.
  InsertFromMimeData(e->mimeData());
  e->acceptProposedAction();
}

// ---- focus and the rest --------------------------------------------------------------------

void CommentsBox::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  RestartBlink();
  viewport()->update();
}

void CommentsBox::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  // Losing the focus ends a drag selection.
  selecting_ = false;
  // The blink stops without the focus; the repaint shows the selection in inactive colors.
  RestartBlink();
  viewport()->update();
}

void CommentsBox::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    ForgetLayouts();
    // Every width changes with the font, so the widest is measured again.
    widest_ = 0;
    UpdateScrollBars();
  }
  if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange ||
      e->type() == QEvent::EnabledChange) {
    viewport()->update();
  }
}

// ---- what a screen reader finds ------------------------------------------------------------

namespace {

// An editable text with the box's name, read through a text interface by lines, words and
// characters, each asked for on its own: the text is not copied whole for a line.
class CommentsBoxAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
 public:
  // Read as an editable text, by line, word and character.
  explicit CommentsBoxAccessible(CommentsBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  CommentsBox* box() const { return static_cast<CommentsBox*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // Offered only while the box can be edited.
    if (t == QAccessible::EditableTextInterface && !box()->isReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.editable = !box()->isReadOnly();
    s.readOnly = box()->isReadOnly();
    s.selectableText = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return box()->text();
    return QAccessibleWidget::text(t);
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // At most one selection, index 0.
    if (index != 0 || box()->cursorPosition() == box()->anchorPosition()) return;
    *start = static_cast<int>(std::min(box()->cursorPosition(), box()->anchorPosition()));
    *end = static_cast<int>(std::max(box()->cursorPosition(), box()->anchorPosition()));
  }
  int selectionCount() const override {
    return box()->cursorPosition() != box()->anchorPosition() ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  // Collapses the selection at the caret.
  void removeSelection(int) override { box()->setCursorPosition(box()->cursorPosition()); }
  void setSelection(int, int start, int end) override {
    // The start sets the anchor, then the end moves the caret with the anchor kept.
    box()->setCursorPosition(start);
    box()->setCursorPosition(end, true);
  }
  int cursorPosition() const override { return static_cast<int>(box()->cursorPosition()); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const qsizetype size = box()->text().size();
    const qsizetype from = std::clamp<qsizetype>(start, 0, size);
    // Both ends are clamped into the text; a reversed range gives empty text.
    return box()->text().mid(from, std::clamp<qsizetype>(end, from, size) - from);
  }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  QRect characterRect(int offset) const override {
    // A width of -1 asks for the character's own width, mapped to screen coordinates.
    const QRect r = box()->positionRect(std::clamp<qsizetype>(offset, 0, characterCount()), -1);
    return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return static_cast<int>(box()->positionAt(box()->viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    // No attributes: one run over the whole text.
    return QString();
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::SentenceBoundary) {
      const qsizetype line = box()->lineOf(std::clamp<qsizetype>(offset, 0, characterCount()));
      // Before the first line there is nothing: start and end are -1.
      if (line == 0) return Nothing(start, end);
      return Line(line - 1, start, end);
    }
    return InLine(offset, type, -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::SentenceBoundary) {
      const qsizetype line = box()->lineOf(std::clamp<qsizetype>(offset, 0, characterCount()));
      // After the last line there is nothing.
      if (line + 1 >= box()->lineCount()) return Nothing(start, end);
      return Line(line + 1, start, end);
    }
    return InLine(offset, type, 1, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    if (type == QAccessible::NoBoundary) {
      *start = 0;
      *end = characterCount();
      return box()->text();
    }
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
        type == QAccessible::SentenceBoundary) {
      return Line(box()->lineOf(std::clamp<qsizetype>(offset, 0, characterCount())), start, end);
    }
    return InLine(offset, type, 0, start, end);
  }

  // The editable text interface.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    box()->replaceRange(start, end, text);
  }

 private:
  // No text, with start and end -1.
  static QString Nothing(int* start, int* end) {
    *start = *end = -1;
    return QString();
  }
  // A line with its line break, as a text's line is read.
  QString Line(qsizetype line, int* start, int* end) const {
    const qsizetype from = box()->lineStart(line);
    // To the next line's start, so the break is included.
    const qsizetype to =
        line + 1 < box()->lineCount() ? box()->lineStart(line + 1) : box()->text().size();
    *start = static_cast<int>(from);
    *end = static_cast<int>(to);
    return box()->text().mid(from, to - from);
  }
  // A character or a word of the line that holds `offset`, or the one before or after it.
  QString InLine(int offset, QAccessible::TextBoundaryType type, int step, int* start,
                 int* end) const {
    const qsizetype size = characterCount();
    // An offset outside the text finds nothing.
    if (offset < 0 || offset > size) return Nothing(start, end);
    const qsizetype line = box()->lineOf(offset);
    const qsizetype from = box()->lineStart(line);
    const qsizetype to =
        line + 1 < box()->lineCount() ? box()->lineStart(line + 1) : box()->text().size();
    // Words and characters are sought within the offset's line only, its break included.
    const QString text = box()->text().mid(from, to - from);
    const auto kind = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                        : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder finder(kind, text);
    finder.setPosition(static_cast<int>(offset - from));
    // Moves back to the boundary at or before the offset, which starts the unit holding it.
    if (!finder.isAtBoundary()) finder.toPreviousBoundary();
    qsizetype a = finder.position();
    if (step < 0) a = finder.toPreviousBoundary();
    // A step of -1 or +1 moves to the unit before or after; -1 means none is there.
    if (step > 0) a = finder.toNextBoundary();
    if (a < 0) return Nothing(start, end);
    finder.setPosition(static_cast<int>(a));
    qsizetype b = finder.toNextBoundary();
    if (b < 0) b = text.size();
    *start = static_cast<int>(from + a);
    *end = static_cast<int>(from + b);
    // In "ab\ncd", offset 4 as a character: line from 3, text "cd", a = 1, b = 2, so "d", from 4
    // to 5.
    return text.mid(a, b - a);
  }
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  // Any other object gets null, so Qt's own interfaces serve it.
  if (auto* box = qobject_cast<CommentsBox*>(object)) return new CommentsBoxAccessible(box);
  return nullptr;
}

}  // namespace

void CommentsBox::InstallAccessible() {
  // The static is initialized once, so the factory is installed once however many boxes there are.
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace blitedit::qt
