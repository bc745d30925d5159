// The reader: one loop over the file's lines. Where the reader stands (the header, the search
// for a mode's title, a mode's body) and how the line begins decide the line's kind, and each
// kind has one function. A malformed line is told to the message sink, given its default, and
// reading goes on; the end of the file ends whatever part it comes in.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "model/blitter_file.h"
#include "model/resolution.h"
#include "model/scan.h"
#include "model/text.h"

namespace blitedit {

namespace {

constexpr const char* kBadTitle =
    "Bad title format! Title is supposed to be enclosed in brackets. Using current line as title "
    "anyway.";

// Where `c` first stands in `line` at or after the 1-based position `from`, as a 0-based index,
// or npos. Every search of the format is given in 1-based positions; this is the one place
// they become offsets.
std::size_t FindFrom(std::string_view line, std::size_t from, char c) {
  return line.find(c, from - 1);
}

// The text between the line's first "[" and the first "]" after it, or nothing when either
// is missing.
std::optional<std::string_view> Title(std::string_view line) {
  const std::size_t open = FindFrom(line, 1, '[');
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = FindFrom(line, open + 1, ']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(open + 1, close - open - 1);
}

// The index of the first keyword of `table` that `value` equals once lower-cased, or -1.
template <std::size_t N>
int LoweredKeywordIndex(const std::array<Keyword, N>& table, std::string_view value) {
  const auto same = [](char v, char k) { return LowerAscii(v) == k; };
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view key = table[i].key;
    if (key.size() == value.size() && std::equal(value.begin(), value.end(), key.begin(), same))
      return static_cast<int>(i);
  }
  return -1;
}

// The line and a CR LF, making room for both at once: a text that grows line by line still
// doubles its room, and a line costs one allocation at most.
template <typename Text>
void AppendLine(Text& text, std::string_view line) {
  const std::size_t needed = text.size() + line.size() + kCrLf.size();
  if (needed > text.capacity()) text.reserve(std::max(needed, 2 * text.capacity()));
  text.append(line);
  text.append(kCrLf);
}

// One file being read into the state it fills: the header, then mode after mode.
class Reader {
 public:
  // `finalLineEnds`: whether each non-empty Comments keeps the CR LF after its last line.
  Reader(std::string& HeaderText, ModeTable& Modes, bool finalLineEnds, const MessageSink& message)
      : header_(HeaderText), modes_(Modes), finalLineEnds_(finalLineEnds), message_(message) {}

  void Read(LineInput& in) {
    for (bool end = in.AtEnd(); !end;) {
      const std::string_view line = in.ReadLine();
      end = in.AtEnd();
      switch (place_) {
        case Place::kHeader:
          HeaderLine(line);
          break;
        case Place::kTitleSearch:
          TitleSearchLine(line, end);
          break;
        case Place::kBody:
          BodyLine(line);
          break;
      }
    }
    if (place_ == Place::kBody) EndOfMode();
    if (place_ == Place::kTitleSearch) Mode() = BlitMode{};  // comments of a title that never came
  }

  int LastMode() const { return count_ - 1; }

 private:
  // Where the reader stands: which part of the file the next line belongs to.
  enum class Place { kHeader, kTitleSearch, kBody };

  BlitMode& Mode() { return *mode_; }

  // Every line of the header is kept as it is, up to and including the first empty one.
  void HeaderLine(std::string_view line) {
    AppendLine(header_, line);
    if (line.empty()) place_ = Place::kTitleSearch;
  }

  // A line where the mode's title is looked for: skipped when empty; else a ";" as its very
  // first character marks a hidden mode, and what follows that mark is a comment of the mode,
  // its title, or a bad title taken as the name. `last`: whether the line ends the file.
  void TitleSearchLine(std::string_view line, bool last) {
    if (line.empty()) return;
    const bool marked = line[0] == ';';
    const std::string_view rest = marked ? line.substr(1) : line;
    const bool comment = StartsAsComment(rest);
    const std::optional<std::string_view> title = comment ? std::nullopt : Title(rest);
    // The last line of the file, where a title is looked for, counts only as a title.
    if (last && !title) return;
    Mode().ShowInGUI = !marked;  // each line says it again; the title line's word is the last
    if (comment)
      CommentLine(rest);
    else if (title)
      NameLine(*title);
    else
      BadTitleLine(rest);
  }

  // A line of the mode's body, by how its trimmed text begins, tested in this order: the first
  // that matches decides, and any other line (one of blanks too) is dropped. The empty line
  // ends the mode. Every line of a hidden mode carries a mark, whatever its first character,
  // so there a line of one character is the empty one.
  void BodyLine(std::string_view line) {
    if (!line.empty() && !Mode().ShowInGUI) line.remove_prefix(1);
    if (line.empty()) return EndOfMode();
    const std::string_view text = TrimStart(line);
    if (text.starts_with("res"))
      ResLine(line);
    else if (text.starts_with("blitter"))
      Mode().Blitter = KeywordLine(line, kBlitters, "blitter");
    else if (text.starts_with("driver"))
      Mode().Driver = KeywordLine(line, kDrivers, "driver");
    else if (text.starts_with("flip"))
      Mode().Flip = true;
    else if (text.starts_with("vsync"))
      Mode().VSync = true;
    else if (text.starts_with(";"))
      CommentLine(line);
  }

  // Brackets that enclose nothing name no mode, and the search goes on.
  void NameLine(std::string_view name) {
    Mode().Name = name;  // made at its size
    if (!name.empty()) place_ = Place::kBody;
  }
  void BadTitleLine(std::string_view line) {
    message_(kBadTitle, mb::kOkOnly);
    NameLine(line);
  }

  // Comments are gathered in the reader's buffer, and once they outgrow it, in the mode itself,
  // so that a long text is never held twice.
  void CommentLine(std::string_view line) {
    if (comments_.size() + line.size() + kCrLf.size() <= kGathered) {
      AppendLine(comments_, line);
      return;
    }
    ThinString& text = Mode().Comments;
    text.append(comments_);
    comments_.clear();
    AppendLine(text, line);
    inMode_ = true;
  }

  void ResLine(std::string_view line) {
    const Resolution r = ReadResolution(line, message_);
    Mode().XRes = r.width;
    Mode().YRes = r.height;
  }

  // The index of the keyword of `table` that a blitter or driver line names, or 0 with the
  // message. The value is what follows the "=" (looked for from the 7th character on), or the
  // whole line without one, trimmed and lower-cased.
  template <std::size_t N>
  int KeywordLine(std::string_view line, const std::array<Keyword, N>& table, const char* what) {
    const std::size_t eq = FindFrom(line, 7, '=');
    const std::string_view value = Trim(eq == std::string_view::npos ? line : line.substr(eq + 1));
    const int index = LoweredKeywordIndex(table, value);
    if (index >= 0) return index;
    message_(std::string("Error on ") + what + " line: '" + LowerAscii(value) +
                 "' is not a valid " + what + " name.\r\n\r\nUsing '" + std::string(table[0].key) +
                 "' " + what + ".",
             mb::kCritical);
    return 0;
  }

  // The mode is complete: its comments kept at their size, the mode counted, and the table
  // grown after every hundredth.
  void EndOfMode() {
    ThinString& text = Mode().Comments;
    // The last line's CR LF is dropped where the last line is, before the text is made.
    if (!finalLineEnds_ && comments_.ends_with(kCrLf))
      comments_.erase(comments_.size() - kCrLf.size());
    else if (!finalLineEnds_ && inMode_ && comments_.empty() && text.ends_with(kCrLf))
      text.resize(text.size() - kCrLf.size());
    if (inMode_)
      text.append(comments_);
    else
      text = comments_;  // made at its size
    comments_.clear();
    inMode_ = false;
    ++count_;
    GrowAfterReading(modes_, count_);
    mode_ = &modes_[static_cast<std::size_t>(count_)];
    place_ = Place::kTitleSearch;
  }

  std::string& header_;
  ModeTable& modes_;
  const bool finalLineEnds_;
  const MessageSink& message_;
  Place place_ = Place::kHeader;
  // The comment lines of the mode being read, gathered here so that the mode's own text is
  // made once at its size, without the room that growing line by line leaves; the buffer is
  // used again for the next mode. Longer comments grow in the mode instead.
  static constexpr std::size_t kGathered = 64 * 1024;
  std::string comments_;
  bool inMode_ = false;          // whether the comments outgrew the buffer and went on in the mode
  int count_ = 0;                // the modes complete
  BlitMode* mode_ = &modes_[0];  // Modes[count_], the one being read
};

}  // namespace

void ReadBlitterFile(LineInput& in, std::string& HeaderText, ModeTable& Modes, int& LastMode,
                     const MessageSink& message) {
  Reader reader(HeaderText, Modes, true, message);
  reader.Read(in);
  LastMode = reader.LastMode();
}

void RemoveFinalLineEnds(ModeTable& Modes, int LastMode) {
  for (int i = 0; i <= LastMode; ++i) {
    ThinString& c = Modes[static_cast<std::size_t>(i)].Comments;
    if (c.ends_with(kCrLf)) c.resize(c.size() - kCrLf.size());
  }
}

BlitterFile ReadAsStartUp(LineInput& in, const MessageSink& message) {
  // ReadBlitterFile and RemoveFinalLineEnds in one pass over the modes.
  BlitterFile file;
  Reader reader(file.HeaderText, file.Modes, false, message);
  reader.Read(in);
  file.LastMode = reader.LastMode();
  return file;
}

}  // namespace blitedit
