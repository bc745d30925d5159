// The Qt tests run on the offscreen platform, whatever display the machine has.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt/look.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  blitedit::qt::SetUpApplication(app);
  return RUN_ALL_TESTS();
}
