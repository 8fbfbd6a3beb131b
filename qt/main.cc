#include <QApplication>

#include "qt_platform.h"
#include "start.h"

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  QtPlatform platform;
  return Start(platform);
}
