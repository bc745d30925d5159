// The threads that Qt waits for, started while the program starts: drawing goes on when no
// thread can be made any more, and a start-up that cannot make them ends with Error 12 instead
// of waiting for ever. Each runs in a process of its own (a death test that starts the program
// anew), which alone has the limit of its address space, and which an alarm ends if it waits.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "qt/qt_threads.h"
#include "support/memory_limits.h"

namespace blitedit::qt::testing {
namespace {

constexpr bool kSanitized = blitedit::testing::kSanitizedAllocator;

// Limits the address space to what is in use now and 1 MiB: no room for a thread's stack.
void LimitAddressSpace() {
  const std::size_t inUse = blitedit::testing::AddressSpaceInUse();
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(inUse) + (1 << 20);
  if (inUse == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
}

// Lines and a gradient over a whole large picture: fills that the raster engine hands to its
// thread pool in parts.
bool DrawLargeFills(QImage& image) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, image.width(), image.height());
  gradient.setColorAt(0, Qt::red);
  gradient.setColorAt(1, Qt::blue);
  painter.fillRect(image.rect(), gradient);
  painter.setPen(QPen(Qt::black, 3));
  for (int y = 0; y < image.height(); y += 8) painter.drawLine(0, y, image.width(), y + 400);
  return painter.end();
}

TEST(QtThreads, DrawingGoesOnWhenNoThreadCanBeMadeAnyMore) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator does not run under a limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::alarm(30);
        StartQtThreads();
        QImage image(1600, 1600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        LimitAddressSpace();
        std::_Exit(DrawLargeFills(image) && image.pixel(0, 0) != qRgb(255, 255, 255) ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(QtThreads, NoThreadAtStartUpEndsWithErrorTwelve) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator does not run under a limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::alarm(30);
        LimitAddressSpace();
        StartQtThreads();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "blitedit: Error 12: Cannot allocate memory");
}

}  // namespace
}  // namespace blitedit::qt::testing
