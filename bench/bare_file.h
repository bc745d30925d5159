#pragma once
// The file that the bare Qt peers of the window read, whole, with Qt's plainest means.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <optional>

namespace blitedit::bench {

// The bytes of the file at `path`; nullopt, after `program` says so, where it cannot be opened.
inline std::optional<QByteArray> ReadBareFile(const char* path, const char* program) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: cannot open %s\n", program, path);
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace blitedit::bench
