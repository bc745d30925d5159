#include "qt/qt_threads.h"

#include <QAccessible>
#include <QSemaphore>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/file_error.h"

namespace blitedit::qt {

void EndOutOfMemory() {
  std::fprintf(stderr, "blitedit: %s\n", NumberedText(OutOfMemoryError()).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

namespace {

// Whether a thread of the default size can be made now: it is made and ended at once.
bool AThreadCanStart() {
  try {
    std::thread([] {}).join();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

void StartQtThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  // A thread that starts runs this within moments; one that could not be made never does. The
  // semaphore is shared, so that a task run late still has it.
  auto started = std::make_shared<QSemaphore>();
  pool->start([started] { started->release(); });
  if (!started->tryAcquire(1, 2000)) EndOutOfMemory();

  if (!AThreadCanStart()) EndOutOfMemory();
  QAccessible::isActive();  // the accessibility bridge, and with it the D-Bus thread
}

}  // namespace blitedit::qt
