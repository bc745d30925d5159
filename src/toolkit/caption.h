#pragma once
// A caption as the window system reads it: "&" before a character marks the access key and is
// not shown, "&&" shows one "&". The one reading of it that the form, the controls and both
// views use.

#include <cstddef>
#include <string>
#include <string_view>

namespace blitedit {

struct Caption {
  static constexpr std::size_t kNoKey = std::string::npos;

  std::string shown;           // the caption as drawn, without its markers
  std::size_t keyAt = kNoKey;  // where the access key's character stands in `shown`

  // The access key, upper-cased in ASCII; 0 for none.
  char Key() const;
  // What a screen reader says: the shown caption without a final ":" ("Creator's comments").
  std::string Spoken() const;
};

Caption ReadCaption(std::string_view caption);

}  // namespace blitedit
