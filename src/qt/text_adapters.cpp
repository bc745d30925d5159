#include "qt/text_adapters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

#include "qt/text_codec.h"
#include "toolkit/caption.h"
#include "toolkit/line_rules.h"

namespace blitedit::qt {

namespace {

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

// The comments box takes a paste, or a drop, as plain text. A paste is read through the
// clipboard in one call: Qt 6.4's own insert asks the clipboard's data object one thing after
// another, and when the clipboard's owner goes away in between (a program that quits while its
// copy is being pasted) that object is gone and the program crashed.
class PlainTextBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
  void insertFromMimeData(const QMimeData* source) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = source == clipboard->mimeData() ? clipboard->text() : source->text();
    if (!text.isEmpty()) insertPlainText(text);
  }
};

class TextBoxAdapter : public ControlAdapter {
 public:
  TextBoxAdapter(TextBox& text, const AdapterContext& context)
      : ControlAdapter(text, context), text_(text) {
    if (text.multiLine) {
      auto* edit = new PlainTextBox(parent());
      edit->setLineWrapMode(QPlainTextEdit::NoWrap);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      edit->setTabChangesFocus(true);
      multi_ = edit;
      ShowMultiLine();
      QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
        shown_ = FromDisplayLines(edit->document()->toRawText());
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
  QPlainTextEdit* multi_ = nullptr;
  std::string shown_;  // the toolkit's text that the multi-line box shows
  QLineEdit* line_ = nullptr;
};

}  // namespace

std::unique_ptr<ControlAdapter> MakeAdapterFor(Label& label, const AdapterContext& context) {
  return std::make_unique<LabelAdapter>(label, context);
}

std::unique_ptr<ControlAdapter> MakeAdapterFor(TextBox& text, const AdapterContext& context) {
  return std::make_unique<TextBoxAdapter>(text, context);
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
