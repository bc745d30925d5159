#pragma once
// The application's name: the editor window's title, and the caption of a message box that
// has no title of its own.

namespace blitedit {

inline constexpr const char* kAppName = "Vuno Blit Mode Editor";

}  // namespace blitedit
