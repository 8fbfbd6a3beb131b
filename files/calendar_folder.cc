#include "calendar_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#ifdef _WIN32
#include <windows.h>

#include "utf16.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';

std::FILE* OpenForReading(const std::string& path) { return _wfopen(ToWide(path).c_str(), L"rb"); }

// The names of the plain files in `folder`, hidden ones left out.
std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileW(ToWide(folder + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) == 0) {
      names.push_back(ToUtf8(entry.cFileName));
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return names;
}
#else
constexpr char kSeparator = '/';

#ifdef __EMSCRIPTEN__
std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }
#endif

std::vector<std::string> FileNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    struct stat status = {};
    if (!name.starts_with('.') && stat((folder + kSeparator + name).c_str(), &status) == 0 &&
        S_ISREG(status.st_mode)) {
      names.push_back(name);
    }
  }
  return names;
}
#endif

// Returns: the bytes of the file at `path`, or nothing when it cannot be
// read whole.
std::optional<std::string> ReadBytes(const std::string& path) {
  // One byte past the largest calendar file is enough to refuse a larger
  // one: a huge file costs no more than that.
  constexpr std::size_t kLimit = kMaxCalendarFileBytes + 1;
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  // A stream: the C library's reads behind it need no fortified calls in the
  // program, which Debian's hardening checks look for.
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string bytes;
  char block[1 << 14];
  while (bytes.size() < kLimit && in.read(block, sizeof block).gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return bytes;
#else
  std::FILE* const file = OpenForReading(path);
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char block[1 << 14];
  for (std::size_t read;
       bytes.size() < kLimit && (read = std::fread(block, 1, sizeof block, file)) > 0;) {
    bytes.append(block, read);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
#endif
}

}  // namespace

std::string UserCalendarFolder() {
#ifdef _WIN32
  // Read as UTF-16: a user name may be any text.
  if (const wchar_t* appdata = _wgetenv(L"APPDATA"); appdata != nullptr && *appdata != L'\0') {
    return ToUtf8(appdata) + "\\Kelvaro\\calendars";
  }
  return {};
#else
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return std::string(data) + "/kelvaro/calendars";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/kelvaro/calendars";
  }
  return {};
#endif
}

CalendarFileResult LoadCalendarFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadBytes(path);
  if (!bytes) return {{}, path + ": cannot be read"};
  return ReadCalendarFile(path, *bytes);
}

UserCalendars LoadUserCalendars(const std::string& folder) {
  UserCalendars user;
  if (folder.empty()) return user;
  std::vector<std::string> names = FileNames(folder);
  std::sort(names.begin(), names.end());
  std::vector<CalendarFileResult> files;
  for (const std::string& name : names)
    files.push_back(LoadCalendarFile(folder + kSeparator + name));
  AddCalendarFiles(user, std::move(files));
  return user;
}
