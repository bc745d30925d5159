#pragma once
// The drive list and the directory list of the directory chooser, on the real file system as
// the platform layer's directories.h gives it (the toolkit reads no directory itself).

#include <string>
#include <vector>

#include "platform/directories.h"
#include "toolkit/control.h"

namespace blitedit {

// The machine's drives as the platform's drive lists show them: on POSIX the one root "/", on
// Windows every drive letter in lower case with its volume label ("c: [System]").
class DriveList : public Control {
 public:
  explicit DriveList(std::string name);
  std::function<void()> Change;

  int ListCount() const { return static_cast<int>(drives_.size()); }
  const std::string& List(int index) const {
    return drives_.at(static_cast<std::size_t>(index)).text;
  }
  const std::string& Drive() const { return drive_; }  // the current drive, as its row shows it
  std::string Root() const;                            // its root: "/" or "c:"
  void SetDrive(std::string drive);                    // runs Change when the drive changes
  int RowOfPath(const std::string& path) const;        // the row of the drive holding path, or -1

  void UserChooseDrive(int row);

 private:
  std::vector<blitedit::Drive> drives_;
  std::string drive_;
};

// The directories from the root down to the open directory, then the open directory's
// subdirectories, sorted. A click highlights an entry; opening makes it the open directory.
// A directory that cannot be read shows no subdirectories.
class DirList : public Control {
 public:
  explicit DirList(std::string name);
  std::function<void()> Change;  // the open directory changed

  const std::string& Path() const { return path_; }  // the open directory, absolute
  void SetPath(std::string path);                    // opens it (by code): Change when it differs

  int ListCount() const { return static_cast<int>(entries_.size()); }
  const std::string& List(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  int ListIndex() const { return listIndex_; }  // the highlighted entry
  int OpenIndex() const { return openIndex_; }  // the entry of the open directory
  void SetListIndex(int index);                 // highlights, runs nothing

  // User input.
  void UserClickRow(int row);  // focus, highlight
  void UserDoubleClick();      // opens the highlighted entry
  void OpenHighlighted();      // makes the highlighted entry the open directory (Change)

 protected:
  // Up, Down, Home and End move the highlight; Enter is left to the KeyPress handler.
  int OwnKeyHandling(int keyCode, int shift) override;

 private:
  void Fill();
  std::string path_;
  std::vector<std::string> entries_;  // absolute paths
  int openIndex_ = -1;
  int listIndex_ = -1;
};

}  // namespace blitedit
