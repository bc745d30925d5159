#pragma once
// The adapters of the controls that show a text: the label and the text box, one line or
// many; and what the other one-line fields and captions of the view take from them.

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QValidator>
#include <algorithm>
#include <string>

#include "qt/adapters.h"
#include "qt/comments_box.h"
#include "qt/text_codec.h"
#include "toolkit/caption.h"
#include "toolkit/line_rules.h"

class QLineEdit;

namespace blitedit::qt {

// Makes `edit` a one-line field as the platform's are: of a text typed, pasted or dropped into
// it, only the part before the first line break (CR or LF) is kept.
void KeepOneLine(QLineEdit* edit);

// A caption with "&" before its access key as rich text with that letter underlined.
QString CaptionToRichText(const std::string& caption);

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

}  // namespace blitedit::qt
