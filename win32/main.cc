/*
 * Enters the GUI program, making Start's result the process exit code.
 */
#include "start.h"
#include "win32_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  kelvaro::Win32Platform platform;
  return kelvaro::Start(platform);
}
