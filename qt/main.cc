/*
 * Runs the program on Qt; Start's result is the exit code.
 */
#include <QApplication>

#include "qt_platform.h"
#include "start.h"

int main(int argc, char* argv[]) {
  // Comes first: Qt widgets cannot be created without it.
  QApplication qt(argc, argv);
  kelvaro::QtPlatform platform;
  return kelvaro::Start(platform);
}
