#include "qt/text_adapters.h"

#include <QLineEdit>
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

}  // namespace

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
