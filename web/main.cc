#include <emscripten.h>

#include "start.h"
#include "web_platform.h"

// Runs the tool once, from start-up until its main form closes; the page
// calls it again to restart. Returns the start routine's exit code.
extern "C" EMSCRIPTEN_KEEPALIVE int kelvaro_run() {
  WebPlatform platform;
  return Start(platform);
}
