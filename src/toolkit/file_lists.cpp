/*
 * Implements the drive list and the directory list of the directory chooser. DriveList reads the
 * drives once at construction and starts on the drive that holds the current directory. DirList
 * holds its open directory as a normalized path and rebuilds its entries on every open with Fill.
 * Fill puts the chain of ancestors first, then the open directory, then its subdirectories, and
 * leaves both openIndex_ and the highlight on the open directory. SetPath therefore tells the view
 * kItemsCleared, then kText and kSelection, and only then runs Change.
 */
#include "toolkit/file_lists.h"

#include <algorithm>
#include <stdexcept>

namespace blitedit {

// ---- DriveList -----------------------------------------------------------------------------

DriveList::DriveList(std::string name)
    : Control(std::move(name), ControlKind::kDriveList), drives_(ListDrives()) {
  const int row = RowOfPath(CurrentDirectory());
  // If no listed drive holds the current directory, drive_ stays empty.
  if (row >= 0) drive_ = List(row);
}

std::string DriveList::Root() const {
  // The root is looked up by the row text. A drive text that no row shows, set from code, falls
  // back to DriveRootOf of that text.
  for (const blitedit::Drive& d : drives_)
    if (d.text == drive_) return d.root;
  return DriveRootOf(drive_);
}

int DriveList::RowOfPath(const std::string& path) const {
  const std::string root = DriveRootOf(path);
  for (std::size_t i = 0; i < drives_.size(); ++i)
    if (drives_[i].root == root) return static_cast<int>(i);
  return -1;
}

void DriveList::SetDrive(std::string drive) {
  // No check is made that the drive is one of the rows.
  if (drive == drive_) return;
  drive_ = std::move(drive);
  Notify(ViewEvent::kText);
  if (Change) Change();
}

void DriveList::UserChooseDrive(int row) {
  if (!visible || !enabled || row < 0 || row >= ListCount()) return;
  UserFocus();
  SetDrive(List(row));
}

// ---- DirList -------------------------------------------------------------------------------

DirList::DirList(std::string name) : Control(std::move(name), ControlKind::kDirList) {
  path_ = NormalPath("");
  Fill();
}

void DirList::SetPath(std::string path) {
  // Paths are compared in normal form, so another spelling of the open directory changes nothing.
  std::string normal = NormalPath(path);
  if (normal == path_) return;
  path_ = std::move(normal);
  Fill();
  Notify(ViewEvent::kItemsCleared);
  Notify(ViewEvent::kText);
  Notify(ViewEvent::kSelection);
  if (Change) Change();
}

void DirList::Fill() {
  // The open directory's ancestors, from the root down, then the open directory itself.
  entries_ = PathChain(path_);
  // The open directory is the last entry of the chain; with a chain of 3 entries it is row 2.
  openIndex_ = static_cast<int>(entries_.size()) - 1;
  listIndex_ = openIndex_;
  const std::vector<std::string> subdirs = Subdirectories(path_);
  entries_.insert(entries_.end(), subdirs.begin(), subdirs.end());
}

void DirList::SetListIndex(int index) {
  // -1 is allowed and highlights nothing.
  if (index < -1 || index >= ListCount()) {
    throw std::out_of_range(Name() + ".ListIndex: no row " + std::to_string(index));
  }
  if (index == listIndex_) return;
  listIndex_ = index;
  Notify(ViewEvent::kSelection);
}

void DirList::UserClickRow(int row) {
  if (!visible || !enabled) return;
  UserFocus();
  if (row >= 0 && row < ListCount()) SetListIndex(row);
}

void DirList::UserDoubleClick() {
  if (visible && enabled) OpenHighlighted();
}

void DirList::OpenHighlighted() {
  if (listIndex_ >= 0 && listIndex_ < ListCount()) {
    // Opening the open directory's own entry normalizes to the same path and does nothing. Opening
    // an ancestor shortens the chain.
    SetPath(entries_[static_cast<std::size_t>(listIndex_)]);
  }
}

int DirList::OwnKeyHandling(int keyCode, int shift) {
  // No paging keys: Page Up and Page Down move nothing here.
  const int row = NavigatedRow(keyCode, listIndex_, ListCount(), 0);
  if (row != listIndex_) SetListIndex(row);
  return Control::OwnKeyHandling(keyCode, shift);
}

}  // namespace blitedit
