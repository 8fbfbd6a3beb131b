#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <memory>

#include "utf16.h"
#endif

#include "calendar_folder.h"
#include "count_command.h"

namespace kelvaro {
namespace {

CivilDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Buffered, and no flush of the answers before each line read: a batch of a
// million lines is a few writes, not a million. (Before any buffer of our
// own goes in: this replaces the standard streams' buffers.)
void Unsync() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
}

int Run(const std::vector<std::string>& args) {
  return RunCount(args, std::cin, std::cout, std::cerr, {Today(), UserCalendarFolder()});
}

#ifdef _WIN32
// A console shows UTF-16 whatever its code page: text for one is gathered
// as UTF-8 and written with WriteConsoleW, whole characters at a time.
// Pipes and files keep the UTF-8 bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    return pending_.size() >= 4096 && sync() != 0 ? traits_type::eof() : 0;
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    pending_.append(text, static_cast<std::size_t>(size));
    return pending_.size() >= 4096 && sync() != 0 ? 0 : size;
  }
  int sync() override {
    // Up to the last whole character: a sequence cut by the buffer waits.
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((byte & 0xC0) == 0xC0) {  // a lead byte: is its sequence complete?
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (length > back) whole = pending_.size() - back;
        break;
      }
      if ((byte & 0x80) == 0) break;
    }
    const std::wstring wide = ToWide(std::string_view(pending_).substr(0, whole));
    DWORD written = 0;
    const bool ok =
        wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()),
                                      &written, nullptr) != 0;
    pending_.erase(0, whole);
    return ok ? 0 : -1;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// Returns: a buffer for `handle` when it is a console, else null.
std::unique_ptr<ConsoleBuffer> ForConsole(DWORD handle) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) return nullptr;
  return std::make_unique<ConsoleBuffer>(console);
}
#endif

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

#ifdef _WIN32
// Windows hands the arguments over as UTF-16.
int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(ToUtf8(argv[i]));
  // Input as bytes, as on Linux: in text mode a Ctrl-Z byte would end it and
  // line ends would be rewritten. Output keeps Windows' CRLF line ends.
  _setmode(_fileno(stdin), _O_BINARY);
  Unsync();
  const std::unique_ptr<ConsoleBuffer> out_console = ForConsole(STD_OUTPUT_HANDLE);
  const std::unique_ptr<ConsoleBuffer> err_console = ForConsole(STD_ERROR_HANDLE);
  std::streambuf* const out = out_console ? std::cout.rdbuf(out_console.get()) : nullptr;
  std::streambuf* const err = err_console ? std::cerr.rdbuf(err_console.get()) : nullptr;
  const int status = Run(args);
  std::cerr.flush();
  // The standard streams outlive these buffers.
  if (out != nullptr) std::cout.rdbuf(out);
  if (err != nullptr) std::cerr.rdbuf(err);
  return status;
}
#else
int main(int argc, char* argv[]) {
  Unsync();
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
