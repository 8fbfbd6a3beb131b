#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "calendar_folder.h"
#include "count_command.h"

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

int Run(const std::vector<std::string>& args) {
  // Buffered, and no flush of the answers before each line read: a batch of
  // a million lines is a few writes, not a million.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return RunCount(args, std::cin, std::cout, std::cerr, {Today(), UserCalendarFolder()});
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16, and a console shows the tool's
// UTF-8 only in its UTF-8 code page, which the tool sets while it runs.
int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), size, nullptr, nullptr);
    arg.resize(arg.size() - 1);  // the terminating NUL
    args.push_back(std::move(arg));
  }
  const UINT code_page = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  const int status = Run(args);
  std::cout.flush();
  if (code_page != 0) SetConsoleOutputCP(code_page);
  return status;
}
#else
int main(int argc, char* argv[]) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
