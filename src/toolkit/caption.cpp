// Reading a caption's access-key markers.

#include "toolkit/caption.h"

#include "model/text.h"

namespace blitedit {

Caption ReadCaption(std::string_view caption) {
  Caption out;
  out.shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // The first single "&" marks the key; a final "&" is shown as it is.
      if (caption[i] != '&' && out.keyAt == Caption::kNoKey) out.keyAt = out.shown.size();
    }
    out.shown += caption[i];
  }
  return out;
}

char Caption::Key() const {
  return keyAt == kNoKey ? 0 : UpperAscii(shown[keyAt]);
}

std::string Caption::Spoken() const {
  std::string spoken = shown;
  if (!spoken.empty() && spoken.back() == ':') spoken.pop_back();
  return spoken;
}

}  // namespace blitedit
