/*
 * Texts with more than one paragraph separate them with "\r\n\r\n", a blank line in CR LF form, so
 * a program that shows LF alone fails the comparison. The spelling of the file name differs
 * between texts: kNotFound and SaveFailure write "Vuno.blt", while kSave, kMove and kModes write
 * "Vuno.BLT", and each comparison is letter by letter.
 */
#pragma once
// The texts the editor shows, written out once for every test that compares one: as the
// program must show them, apart from the program's own constants, so that a changed letter in
// the program fails a test.

#include <string>

namespace blitedit::testing {

// The message box of a directory without the blitter file.
inline const std::string kNotFound =
    "Vuno.blt not found in that directory! Please choose again. You must choose the directory "
    "that contains Vuno.";

// The message box of a save that failed for `reason`.
inline std::string SaveFailure(const std::string& reason) {
  // With reason "Permission denied" this is "Could not save Vuno.blt: Permission denied", a blank
  // line, then "The file on disk was not changed."
  return "Could not save Vuno.blt: " + reason + "\r\n\r\nThe file on disk was not changed.";
}

// The help label's texts, by the control they help with.
inline const std::string kNewMode = "Create a new mode. You must provide a name and customize it.";
// One paragraph without line breaks; the adjacent literals join with the spaces at their ends.
inline const std::string kDelete =
    "This button deletes the blit mode currently selected. If you decide that you didn't want to "
    "delete a mode after all, exit the program without saving. If you have already saved, you can "
    "still restore Vuno.blt from the Vuno zip file, but any changes you have made will be lost.";
inline const std::string kSave =
    "Click to save Vuno.BLT. Only do this if you are sure that you like your changes.";
inline const std::string kMove =
    "Click to change the position of the selected mode in this program, Vuno.BLT, and Vuno "
    "itself.";
// Two paragraphs: the first on choosing and renaming, the second on moving with Ctrl+Up/Down.
inline const std::string kModes =
    "Choose the mode you want to change. Double click the mode to change its name.\r\n\r\nPress "
    "Ctrl+Up/Down to change its position in this program, Vuno.BLT, and Vuno itself.";
// Seven blitter paragraphs after the opening one; the first five names are followed by a colon and
// two spaces, while "Parallel:" and "TV Mode + Double:" have only one.
inline const std::string kBlitters =
    "The blitters determine what special effects, if any, Vuno uses in full-screen mode.\r\n\r\n"
    "Normal:  Default one-to-one pixel mode.\r\n\r\n"
    "Double:  Use to make the image larger for higher resolutions. 512x384 makes the SMS almost "
    "full-screen.\r\n\r\n"
    "Scanlines:  Only draw every other line. Simulates a TV for slow computers.\r\n\r\n"
    "TV Mode:  Draw every other line at half brightness. Simulates a TV for fast computers.\r\n\r\n"
    "Eagle:  Rounds edges of graphics. Looks cool, but causes a true sacrilege to good old art."
    "\r\n\r\n"
    "Parallel: Show even and odd frames side by side. Use with high resolution to simulate 3D."
    "\r\n\r\n"
    "TV Mode + Double: Combine effects of TV Mode and Double. Use with a fast computer and high "
    "resolution.";
// kImage, kXRes and kYRes differ only in their first sentence; the warnings after it are the same
// words.
inline const std::string kImage =
    "Set the horizontal and vertical resolution. Be careful, however: not all numbers will work. "
    "If you don't know which numbers to use, see what previously created video modes have used. "
    "Note also that for some computers the colors in 512x384 resolution are messed up.";
inline const std::string kXRes =
    "Set the horizontal resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also that "
    "for some computers the colors in 512x384 resolution are messed up.";
inline const std::string kYRes =
    "Set the vertical resolution. Be careful, however: not all numbers will work. If you don't "
    "know which numbers to use, see what previously created video modes have used. Note also that "
    "for some computers the colors in 512x384 resolution are messed up.";
// Two paragraphs; the second holds the warning that starts "Even high VESA drivers".
inline const std::string kDrivers =
    "Drivers determine how Vuno changes to the X and Y resolution you specify. The VESA drivers "
    "are fastest, with the higher numbers being faster, but they are not installed on all "
    "computers. Auto is the safest, but not always the fastest since it doesn't automatically use "
    "the highest VESA mode.\r\n\r\nEven high VESA drivers cannot create all resolutions. Be "
    "careful!";
// The limit of 20 modes is part of the text as shown, not a value checked here.
inline const std::string kShow =
    "Checked modes appear in Vuno's menu. Unchecked modes sit in Vuno.BLT providing amusement for "
    "the users of this program.\r\n\r\nVuno will display only a maximum of 20 video modes, even if "
    "more are checked.";
// "in " and "half." are separate literals that join to "in half."; the space at the end of the
// first is part of the text.
inline const std::string kFlip =
    "When flip is on, Vuno creates a back buffer of memory on which it draws the screen. This "
    "reduces the possibility of 'tearing' or flickering. But it slows down emulation speed. Vuno's "
    "GUI uses flip by default. Note that enabling both Flip and VSync will cause speed to be cut "
    "in "
    "half.";
inline const std::string kVSync =
    "When vsync is on, Vuno waits until the electron gun is not 'shooting' before it draws the "
    "screen. This reduces the possibility of 'tearing' or flickering. But it slows down emulation "
    "speed. Note that enabling both Flip and VSync will cause speed to be cut in half.";
// The ';' in quotes is the comment prefix the text tells the user to type.
inline const std::string kComments =
    "The comments providing special explanation for this mode. You must prefix each line with "
    "';', the comment indicator.\r\n\r\nNote that most modes are self explanatory and do not have "
    "comments.";
// The text shown when no control is being pointed at.
inline const std::string kReady =
    "Ready.\r\n\r\nPoint the mouse at something to find out how to use it.";

}  // namespace blitedit::testing
