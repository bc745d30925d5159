#include "toolkit/file_lists.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "model/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace blitedit {

namespace fs = std::filesystem;

namespace {

// An absolute, normalised form of `path`: no "." or ".." steps and no separator at the end
// except the root's. An empty path is the working directory. Never throws.
std::string NormalPath(const std::string& path) {
  std::error_code ec;
  fs::path p = path.empty() ? fs::current_path(ec) : fs::path(path);
  if (ec) p = fs::path("/");
  if (!p.is_absolute()) {
    fs::path absolute = fs::absolute(p, ec);
    if (!ec) p = absolute;
  }
  p = p.lexically_normal();
#ifndef _WIN32
  // Linux reads a leading "//" as "/", which lexically_normal keeps apart.
  std::string text = p.string();
  const std::size_t slashes = text.find_first_not_of('/');
  if (slashes != std::string::npos ? slashes > 1 : text.size() > 1) {
    p = fs::path(text.substr(std::min(slashes, text.size()) - 1));
  }
#endif
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p.string();
}

}  // namespace

// ---- DriveList -----------------------------------------------------------------------------

DriveList::DriveList(std::string name) : Control(std::move(name), ControlKind::kDriveList) {
#ifdef _WIN32
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (mask & (1u << i)) drives_.push_back(std::string(1, static_cast<char>('a' + i)) + ":");
  }
  std::error_code ec;
  drive_ = fs::current_path(ec).root_name().string();
  for (char& c : drive_) c = LowerAscii(c);
#else
  drives_.push_back("/");
  drive_ = "/";
#endif
}

void DriveList::SetDrive(std::string drive) {
  if (drive == drive_) return;
  drive_ = std::move(drive);
  Notify(ViewEvent::kText);
  if (Change) Change();
}

void DriveList::UserChooseDrive(int row) {
  if (!visible || !enabled || row < 0 || row >= ListCount()) return;
  UserFocus();
  SetDrive(drives_[static_cast<std::size_t>(row)]);
}

// ---- DirList -------------------------------------------------------------------------------

DirList::DirList(std::string name) : Control(std::move(name), ControlKind::kDirList) {
  path_ = NormalPath("");
  Fill();
}

void DirList::SetPath(std::string path) {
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
  entries_.clear();
  const fs::path open(path_);
  // The open directory's ancestors, from the root down, then the open directory itself.
  fs::path walk = open.root_path();
  entries_.push_back(walk.string());
  for (const fs::path& step : open.relative_path()) {
    if (step.empty()) continue;
    walk /= step;
    entries_.push_back(walk.string());
  }
  openIndex_ = static_cast<int>(entries_.size()) - 1;
  listIndex_ = openIndex_;

  // Its subdirectories. One that cannot be listed shows none; an entry that fails on the way
  // ends the listing there.
  std::vector<std::string> subdirs;
  std::error_code ec;
  fs::directory_iterator it(open, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) subdirs.push_back((open / it->path().filename()).string());
  }
  std::sort(subdirs.begin(), subdirs.end());
  entries_.insert(entries_.end(), subdirs.begin(), subdirs.end());
}

void DirList::SetListIndex(int index) {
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
