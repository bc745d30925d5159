#include "model/resolution.h"

#include <string>

#include "model/number.h"
#include "model/scan.h"

namespace blitedit {

namespace {

constexpr Resolution kDefault{320, 200};

// A width or height text: its value, or the default with the message for what is wrong.
int16_t ReadDimension(std::string_view text, const char* what, int16_t fallback,
                      const MessageSink& message) {
  const WholeNumber n = ParseWholeNumber(text);
  if (n.status == NumberStatus::kOk) return n.value;
  const char* problem = n.status == NumberStatus::kOutOfRange ? " out of range!" : " not a number!";
  message(std::string("Resolution ") + what + problem + " Using default " + what + " of " +
              std::to_string(fallback),
          mb::kOkOnly);
  return fallback;
}

// Where the "=" stands, looked for from the 3rd character on; npos when there is none.
std::size_t EqualsSign(std::string_view line) {
  return line.find('=', 2);
}

}  // namespace

Resolution ReadResolutionByRule(std::string_view line, const MessageSink& message) {
  const std::size_t eq = EqualsSign(line);
  const std::size_t x = eq == std::string_view::npos ? eq : line.find('x', eq);
  if (x == std::string_view::npos) {
    message("Bad resolution definition! Using default resolution of 320x200", mb::kOkOnly);
    return kDefault;
  }
  Resolution r;
  r.width = ReadDimension(Trim(line.substr(eq + 1, x - eq - 1)), "width", kDefault.width, message);
  r.height = ReadDimension(Trim(line.substr(x + 1)), "height", kDefault.height, message);
  return r;
}

Resolution ReadResolution(std::string_view line, const MessageSink& message) {
  const std::size_t eq = EqualsSign(line);
  if (eq != std::string_view::npos)
    if (const std::optional<Resolution> plain = ReadPlainResolution(line.substr(eq + 1)))
      return *plain;
  return ReadResolutionByRule(line, message);
}

}  // namespace blitedit
