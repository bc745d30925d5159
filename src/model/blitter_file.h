#pragma once
// Reading and writing the blitter file.

#include <functional>
#include <string>
#include <string_view>

#include "model/blit_mode.h"
#include "model/line_input.h"
#include "model/message_box.h"

namespace blitedit {

// Called for every malformed line, in file order, with the message text and its box style
// (mb::kOkOnly or mb::kCritical).
using MessageSink = std::function<void(const std::string& text, int style)>;

// The state that the file fills and the writer writes.
struct BlitterFile {
  std::string HeaderText;
  ModeTable Modes = CreateModeTable();
  int LastMode = -1;
};

// Reads the header and every mode into fresh state (HeaderText empty, Modes as CreateModeTable
// makes it) and sets LastMode. The end of the file ends the header, the title search or the
// body wherever it comes. Each non-empty Comments keeps the CR LF after its last line.
void ReadBlitterFile(LineInput& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
                     const MessageSink& message);

// The start-up step after reading: drops the CR LF that ends every non-empty Comments.
void RemoveFinalLineEnds(ModeTable& Modes, int LastMode);

// Both, as start-up does them.
BlitterFile ReadAsStartUp(LineInput& in, const MessageSink& message);

// `text` as written for the mode: unchanged when the mode is shown, with ";" in front when hidden.
std::string PrefixIfHidden(std::string_view text, const BlitMode& mode);

// Takes the bytes of a file in order, a piece at a time; false stops the writing.
using BytePut = std::function<bool(std::string_view piece)>;

// The whole file as Save writes it: HeaderText, one CR LF, then every mode, handed to `put` as
// it is made, in pieces of at most 64 KiB (or one line, if longer), so that the text is never
// held whole. Stops as soon as `put` returns false, and returns false then.
bool WriteBlitterFile(const std::string& HeaderText, const ModeTable& Modes, int LastMode,
                      const BytePut& put);

// The same bytes in one string.
std::string WriteBlitterFile(const std::string& HeaderText, const ModeTable& Modes, int LastMode);

}  // namespace blitedit
