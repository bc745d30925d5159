#include "qt/adapters.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <functional>

#include "qt/comments_box.h"
#include "qt/pictures.h"
#include "qt/text_codec.h"
#include "toolkit/caption.h"
#include "toolkit/file_lists.h"
#include "toolkit/form.h"
#include "toolkit/line_rules.h"
#include "toolkit/metrics.h"

namespace blitedit::qt {

namespace {

QRect GeometryRect(const Control& c) {
  return QRect(c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height);
}

// Cuts a line break and what follows it off the text as it is being edited; the line edit
// then shows, and reports by textEdited, the text that is kept.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const auto end = static_cast<qsizetype>(OneLineLength(std::u16string_view(
        reinterpret_cast<const char16_t*>(input.utf16()), static_cast<std::size_t>(input.size()))));
    if (end < input.size()) {
      input.truncate(end);
      pos = std::min(pos, static_cast<int>(end));
    }
    return Acceptable;
  }
};

// The toolkit owns every list's selection: this list never changes it on its own, it reports
// presses and double-clicks and shows the selection it is given. `Base` is QListWidget for a
// list of a few fixed rows, QListView for one that shows a model over the toolkit's rows.
template <class Base>
class RowView : public Base {
 public:
  explicit RowView(QWidget* parent) : Base(parent) {
    this->setSelectionMode(QAbstractItemView::SingleSelection);
    this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    this->setDragEnabled(false);
    this->setUniformItemSizes(true);
    this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  std::function<void(int row)> pressed, doubleClicked;
  std::function<void()> aboutToShow;

  void ShowSelection(int row) {
    // Only the list's own signals are blocked: the view repaints the rows it deselects on
    // its selection model's signals.
    QSignalBlocker block(this);
    QItemSelectionModel* selection = this->selectionModel();
    const int count = this->model()->rowCount();
    if (row < 0 || row >= count) {
      selection->clear();
      return;
    }
    const QModelIndex index = this->model()->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    this->scrollTo(index);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && pressed) pressed(RowAt(e));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (e->button() == Qt::LeftButton && doubleClicked) doubleClicked(RowAt(e));
  }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }  // no drag-selecting
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  void showEvent(QShowEvent* e) override {
    if (aboutToShow) aboutToShow();
    Base::showEvent(e);
  }

 private:
  int RowAt(QMouseEvent* e) const {
    const QModelIndex index = this->indexAt(e->position().toPoint());
    return index.isValid() ? index.row() : -1;
  }
};

using RowList = RowView<QListWidget>;

// ---- list box ------------------------------------------------------------------------------

// A row shows the start of its text, elided at the list's edge: a very long text is cut
// before that, so that sizing and painting the row does not lay all of it out.
QString RowText(const std::string& text) {
  return ToShownLines(text);
}

// The rows of a list box as the view asks for them: no copy of the toolkit's rows, each row's
// text made when the view paints or reads it. The model counts the rows it has announced to
// the view; the toolkit's list may be ahead of it by rows appended while the list is hidden.
class ListBoxModel : public QAbstractListModel {
 public:
  ListBoxModel(const ListBox& list, QObject* parent)
      : QAbstractListModel(parent), list_(list), shown_(list.ListCount()) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : shown_;
  }
  // The view lays its rows out by asking for the index of every row: at a million rows the
  // checks of the general form (the row count and the column count asked each time) are most
  // of a layout's time.
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
    if (row < 0 || row >= shown_ || column != 0 || parent.isValid()) return QModelIndex();
    return createIndex(row, column);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The toolkit may be a row behind the view for the moment of a removal it announces.
    if (!index.isValid() || index.row() >= shown_ || index.row() >= list_.ListCount()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return RowText(list_.List(index.row()));
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  }

  // A row appended to the toolkit's list that the view hears of later, with the rest.
  void Wait() { ++waiting_; }
  void AnnounceWaiting() {
    if (waiting_ == 0) return;
    beginInsertRows(QModelIndex(), shown_, shown_ + waiting_ - 1);
    shown_ += waiting_;
    waiting_ = 0;
    endInsertRows();
  }
  int Waiting() const { return waiting_; }

  void Inserted(int row) {
    beginInsertRows(QModelIndex(), row, row);
    ++shown_;
    endInsertRows();
  }
  void Removed(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    --shown_;
    endRemoveRows();
  }
  void Changed(int row) {
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {Qt::DisplayRole});
  }
  void Reset() {
    beginResetModel();
    shown_ = list_.ListCount();
    waiting_ = 0;
    endResetModel();
  }

 private:
  const ListBox& list_;
  int shown_;
  int waiting_ = 0;
};

class ListBoxAdapter : public ControlAdapter {
 public:
  ListBoxAdapter(ListBox& list, const AdapterContext& context)
      : ControlAdapter(list, context), list_(list), view_(new RowView<QListView>(parent())) {
    model_ = new ListBoxModel(list, view_);
    view_->setModel(model_);
    view_->ShowSelection(list.ListIndex());
    view_->pressed = [this](int row) { list_.UserClickRow(row); };
    view_->aboutToShow = [this] { AddWaitingRows(); };
    view_->doubleClicked = [this](int row) {
      if (row < 0) return;
      list_.UserClickRow(row);  // the second click of the pair
      list_.UserDoubleClick();
    };
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    // Rows appended in a row (start-up fills the mode list before the window appears, or with
    // it shown already when the chooser's OK showed it) wait, and go into the view in one go,
    // as any list of that size is filled: announcing them one by one costs the view a round of
    // signals and a restarted layout timer per row, more than reading the file. They go in at
    // the next change of any other kind (start-up's selection of the first mode), when the
    // list is shown, or once the program is back in its event loop.
    if (e.what == ViewEvent::kItemInserted && e.index == model_->rowCount() + model_->Waiting()) {
      if (model_->Waiting() == 0 && view_->isVisible())
        QTimer::singleShot(0, view_, [this] { AddWaitingRows(); });
      model_->Wait();
      return;
    }
    if (e.what == ViewEvent::kItemsCleared) {
      model_->Reset();
    } else {
      model_->AnnounceWaiting();
    }
    switch (e.what) {
      case ViewEvent::kItemInserted:
        model_->Inserted(e.index);
        break;
      case ViewEvent::kItemRemoved:
        model_->Removed(e.index);
        break;
      case ViewEvent::kItemChanged:
        model_->Changed(e.index);
        break;
      default:
        break;
    }
    // Qt moves its own selection on inserts and removals; the toolkit's is the one shown.
    view_->ShowSelection(list_.ListIndex());
  }

 private:
  void AddWaitingRows() {
    if (model_->Waiting() == 0) return;
    QSignalBlocker block(view_);
    model_->AnnounceWaiting();
    view_->ShowSelection(list_.ListIndex());
  }

  ListBox& list_;
  RowView<QListView>* view_;
  ListBoxModel* model_ = nullptr;
};

// ---- combo box: an edit field with its list always open under it ---------------------------

class ComboBoxAdapter : public ControlAdapter {
 public:
  static constexpr int kEditHeight = 21;

  ComboBoxAdapter(ComboBox& combo, const AdapterContext& context)
      : ControlAdapter(combo, context), combo_(combo), box_(new QWidget(parent())) {
    edit_ = new QLineEdit(box_);
    KeepOneLine(edit_);
    list_ = new RowList(box_);
    list_->setFocusPolicy(Qt::NoFocus);
    const QRect g = GeometryRect(combo);
    edit_->setGeometry(0, 0, g.width(), kEditHeight);
    list_->setGeometry(0, kEditHeight - 1, g.width(), g.height() - kEditHeight + 1);
    box_->setFocusProxy(edit_);
    edit_->setText(ToQString(combo.Text()));
    for (int i = 0; i < combo.ListCount(); ++i) list_->addItem(ToQString(combo.List(i)));
    list_->ShowSelection(combo.ListIndex());

    QObject::connect(edit_, &QLineEdit::textEdited, box_,
                     [this](const QString& text) { combo_.UserTypeText(ToBytes(text)); });
    list_->pressed = [this](int row) {
      if (row >= 0)
        combo_.UserChooseEntry(row);
      else
        combo_.UserFocus();
    };
    list_->doubleClicked = list_->pressed;
    SetWidgets(box_, edit_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker blockEdit(edit_);
    QSignalBlocker blockList(list_);
    switch (e.what) {
      case ViewEvent::kText: {
        const QString text = ToQString(combo_.Text());
        if (edit_->text() != text) {
          edit_->setText(text);
          // An entry taken from the list stands selected, so typing replaces it.
          if (edit_->hasFocus()) edit_->selectAll();
        }
        break;
      }
      case ViewEvent::kItemInserted:
        list_->insertItem(e.index, ToQString(combo_.List(e.index)));
        break;
      default:
        break;
    }
    list_->ShowSelection(combo_.ListIndex());
  }

 private:
  ComboBox& combo_;
  QWidget* box_;
  QLineEdit* edit_ = nullptr;
  RowList* list_ = nullptr;
};

// ---- check box -----------------------------------------------------------------------------

class ToolkitCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}  // the toolkit toggles; the box shows its value
};

class CheckBoxAdapter : public ControlAdapter {
 public:
  CheckBoxAdapter(CheckBox& box, const AdapterContext& context)
      : ControlAdapter(box, context), box_(box), view_(new ToolkitCheckBox(parent())) {
    view_->setTristate(true);
    ShowCaption();
    ShowValue();
    QObject::connect(view_, &QAbstractButton::clicked, view_, [this] { box_.UserClick(); });
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    if (e.what == ViewEvent::kText) ShowCaption();
    if (e.what == ViewEvent::kValue) ShowValue();
  }

 private:
  void ShowCaption() {
    view_->setText(ToQString(box_.Caption()));
    view_->setShortcut(QKeySequence());  // the form handles the access key
  }
  void ShowValue() {
    const int v = box_.Value();
    view_->setCheckState(v == CheckBox::kChecked  ? Qt::Checked
                         : v == CheckBox::kGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
  }
  CheckBox& box_;
  ToolkitCheckBox* view_;
};

// ---- push button and picture button --------------------------------------------------------

class ButtonAdapter : public ControlAdapter {
 public:
  ButtonAdapter(Button& button, const AdapterContext& context)
      : ControlAdapter(button, context), button_(button) {
    if (!button.picture.empty()) {
      view_ = new PictureButton(button.picture, parent());
    } else {
      view_ = new QPushButton(parent());
    }
    view_->setAutoDefault(false);
    view_->setDefault(false);
    ShowCaption();
    QObject::connect(view_, &QAbstractButton::clicked, view_, [this] { button_.UserClick(); });
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    QSignalBlocker block(view_);
    if (e.what == ViewEvent::kText) ShowCaption();
  }

 private:
  void ShowCaption() {
    if (!button_.picture.empty()) return;
    view_->setText(ToQString(button_.Caption()));
    view_->setShortcut(QKeySequence());  // the form handles the access key
  }
  Button& button_;
  QPushButton* view_ = nullptr;
};

// ---- label ---------------------------------------------------------------------------------

class LabelAdapter : public ControlAdapter {
 public:
  LabelAdapter(Label& label, const AdapterContext& context)
      : ControlAdapter(label, context), label_(label), view_(new QLabel(parent())) {
    view_->setWordWrap(label.wordWrap);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setTextInteractionFlags(Qt::NoTextInteraction);
    view_->setFocusPolicy(Qt::NoFocus);
    ShowCaption();
    SetWidgets(view_, nullptr);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kText) ShowCaption();
  }

 private:
  void ShowCaption() {
    if (label_.AccessKey() != 0) {
      view_->setTextFormat(Qt::RichText);
      view_->setText(CaptionToRichText(label_.Caption()));
      return;
    }
    // Plain text keeps the runs of blanks of the help texts.
    view_->setTextFormat(Qt::PlainText);
    view_->setText(ToDisplayLines(ReadCaption(label_.Caption()).shown));
    // The text is also the label's name for a screen reader, and Qt announces its changes
    // (the help label's text as the focus moves).
  }
  Label& label_;
  QLabel* view_;
};

// ---- multi-line text box -------------------------------------------------------------------

class TextBoxAdapter : public ControlAdapter {
 public:
  TextBoxAdapter(TextBox& text, const AdapterContext& context)
      : ControlAdapter(text, context), text_(text) {
    if (text.multiLine) {
      auto* edit = new CommentsBox(parent());
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      multi_ = edit;
      ShowMultiLine();
      QObject::connect(edit, &CommentsBox::textChanged, edit, [this, edit] {
        shown_ = FromDisplayLines(edit->text());
        text_.UserTypeText(shown_);
      });
      SetWidgets(edit, edit);
    } else {
      line_ = new QLineEdit(parent());
      KeepOneLine(line_);
      line_->setText(ToQString(text.Text()));
      QObject::connect(line_, &QLineEdit::textEdited, line_,
                       [this](const QString& t) { text_.UserTypeText(ToBytes(t)); });
      SetWidgets(line_, line_);
    }
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what != ViewEvent::kText) return;
    if (multi_ != nullptr) {
      if (text_.Text() != shown_) ShowMultiLine();
    } else {
      QSignalBlocker block(line_);
      const QString t = ToQString(text_.Text());
      if (line_->text() != t) line_->setText(t);
    }
  }

 private:
  // A text with a line too long to show whole is shown cut and read-only: typed into, the cut
  // text would take the whole one's place. Read-only, the box also has no cursor to blink.
  void ShowMultiLine() {
    QSignalBlocker block(multi_);
    bool cut = false;
    const QString lines = ToShownLines(text_.Text(), &cut);
    multi_->setReadOnly(cut);
    multi_->setPlainText(lines);
    shown_ = text_.Text();
  }

  TextBox& text_;
  CommentsBox* multi_ = nullptr;
  std::string shown_;  // the toolkit's text that the multi-line box shows
  QLineEdit* line_ = nullptr;
};

// ---- the windowless mouse area -------------------------------------------------------------

class MouseAreaAdapter : public ControlAdapter {
 public:
  MouseAreaAdapter(MouseArea& area, const AdapterContext& context) : ControlAdapter(area, context) {
    auto* view = new QWidget(parent());
    view->setFocusPolicy(Qt::NoFocus);
    SetWidgets(view, nullptr);
  }

 protected:
  void FollowValue(const ViewEvent&) override {}
};

// ---- the chooser's drive list and directory list -------------------------------------------

class DriveListAdapter : public ControlAdapter {
 public:
  DriveListAdapter(DriveList& drives, const AdapterContext& context)
      : ControlAdapter(drives, context), drives_(drives), view_(new QComboBox(parent())) {
    Show();
    QObject::connect(view_, &QComboBox::activated, view_,
                     [this](int row) { drives_.UserChooseDrive(row); });
    SetWidgets(view_, view_);
    // On Linux Qt names a drop-down list by the entry it shows and leaves its name to the
    // label that has it as its buddy: a label that is never shown carries it.
    auto* name = new QLabel(view_->accessibleName(), parent());
    name->setBuddy(view_);
    name->hide();
    view_->view()->setAccessibleName(view_->accessibleName());  // its list, when open
  }

 protected:
  void FollowValue(const ViewEvent&) override { Show(); }

 private:
  void Show() {
    QSignalBlocker block(view_);
    view_->clear();
    for (int i = 0; i < drives_.ListCount(); ++i) {
      view_->addItem(ToQString(drives_.List(i)));
      if (drives_.List(i) == drives_.Drive()) view_->setCurrentIndex(i);
    }
  }
  DriveList& drives_;
  QComboBox* view_;
};

class DirListAdapter : public ControlAdapter {
 public:
  DirListAdapter(DirList& dirs, const AdapterContext& context)
      : ControlAdapter(dirs, context), dirs_(dirs), view_(new RowList(parent())) {
    view_->setIconSize(QSize(metrics::kFolderWidth, metrics::kFolderHeight));
    Show();
    view_->pressed = [this](int row) { dirs_.UserClickRow(row); };
    view_->doubleClicked = [this](int row) {
      if (row < 0) return;
      dirs_.UserClickRow(row);
      dirs_.UserDoubleClick();
    };
    SetWidgets(view_, view_);
  }

 protected:
  void FollowValue(const ViewEvent& e) override {
    if (e.what == ViewEvent::kSelection) {
      view_->ShowSelection(dirs_.ListIndex());
      return;
    }
    Show();
  }

 private:
  // The path down to the open directory, one step further in each row, then its
  // subdirectories one step further still; each row shows its last name.
  void Show() {
    QSignalBlocker block(view_);
    view_->clear();
    const QIcon open = view_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = view_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    const int openRow = dirs_.OpenIndex();
    for (int i = 0; i < dirs_.ListCount(); ++i) {
      const std::string& path = dirs_.List(i);
      std::string name = path;
      const std::size_t slash = path.find_last_of('/');
      if (slash != std::string::npos && slash + 1 < path.size()) name = path.substr(slash + 1);
      const int depth = i <= openRow ? i : openRow + 1;
      auto* item = new QListWidgetItem(i <= openRow ? open : closed,
                                       QString(depth * 2, QChar(' ')) + ToQString(name));
      view_->addItem(item);
    }
    view_->ShowSelection(dirs_.ListIndex());
  }
  DirList& dirs_;
  RowList* view_;
};

}  // namespace

void ControlAdapter::SetWidgets(QWidget* widget, QWidget* focusWidget) {
  widget_ = widget;
  focusWidget_ = focusWidget;
  widget_->setGeometry(GeometryRect(control_));
  widget_->setObjectName(QString::fromStdString(control_.Name()));
  widget_->setVisible(control_.visible);
  widget_->setEnabled(control_.enabled);
  if (focusWidget_ == nullptr) {
    widget_->setFocusPolicy(Qt::NoFocus);
  } else {
    // The name a screen reader reads when the control takes the focus.
    if (const Form* form = control_.GetForm())
      focusWidget_->setAccessibleName(ToQString(form->AccessibleName(control_)));
    // The toolkit moves the focus by Tab; Qt takes it only from a click.
    focusWidget_->setFocusPolicy(control_.TakesFocus() ? Qt::ClickFocus : Qt::NoFocus);
  }
}

void ControlAdapter::Follow(const ViewEvent& event) {
  if (event.what == ViewEvent::kFocus) {
    context_.focusMoved();
    return;
  }
  if (event.what == ViewEvent::kVisible) {
    widget_->setVisible(control_.visible);
    return;
  }
  FollowValue(event);
}

std::unique_ptr<ControlAdapter> MakeAdapter(Control& control, const AdapterContext& context) {
  switch (control.Kind()) {
    case ControlKind::kListBox:
      return std::make_unique<ListBoxAdapter>(static_cast<ListBox&>(control), context);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBoxAdapter>(static_cast<ComboBox&>(control), context);
    case ControlKind::kCheckBox:
      return std::make_unique<CheckBoxAdapter>(static_cast<CheckBox&>(control), context);
    case ControlKind::kTextBox:
      return std::make_unique<TextBoxAdapter>(static_cast<TextBox&>(control), context);
    case ControlKind::kLabel:
      return std::make_unique<LabelAdapter>(static_cast<Label&>(control), context);
    case ControlKind::kButton:
      return std::make_unique<ButtonAdapter>(static_cast<Button&>(control), context);
    case ControlKind::kMouseArea:
      return std::make_unique<MouseAreaAdapter>(static_cast<MouseArea&>(control), context);
    case ControlKind::kDriveList:
      return std::make_unique<DriveListAdapter>(static_cast<DriveList&>(control), context);
    case ControlKind::kDirList:
      return std::make_unique<DirListAdapter>(static_cast<DirList&>(control), context);
  }
  return nullptr;
}

void KeepOneLine(QLineEdit* edit) {
  edit->setValidator(new OneLineValidator(edit));
}

QString CaptionToRichText(const std::string& caption) {
  const Caption read = ReadCaption(caption);
  // Each piece decoded on its own; "\n" of a line break is drawn as a break.
  auto html = [](const std::string& bytes) {
    return ToDisplayLines(bytes).toHtmlEscaped().replace(QChar('\n'), QStringLiteral("<br>"));
  };
  QString out;
  if (read.keyAt == Caption::kNoKey) {
    out = html(read.shown);
  } else {
    out = html(read.shown.substr(0, read.keyAt)) + QStringLiteral("<u>") +
          html(read.shown.substr(read.keyAt, 1)) + QStringLiteral("</u>") +
          html(read.shown.substr(read.keyAt + 1));
  }
  return QStringLiteral("<span style=\"white-space:pre\">") + out + QStringLiteral("</span>");
}

}  // namespace blitedit::qt
