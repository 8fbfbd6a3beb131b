#include "calendar_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#ifdef _WIN32
#include <sys/stat.h>
#include <windows.h>

#include "utf16.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace kelvaro {

namespace {

// A name in a folder, hidden ones ("." first) left out, whether it is a
// file that can be read (not a folder, a pipe, or a link to nothing), and
// its size and time of last change.
struct Entry {
  std::string name;
  bool file = false;
  std::int64_t size = 0;
  std::int64_t changed = 0;  // in the system's own units
};

// Entries(folder): the folder's entries; none for a folder that is not
// there, and nothing for one that is there but cannot be listed.
#ifdef _WIN32
constexpr char kSeparator = '\\';

std::FILE* OpenForReading(const std::string& path) { return _wfopen(ToWide(path).c_str(), L"rb"); }

std::optional<std::vector<Entry>> Entries(const std::string& folder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW entry;
  const HANDLE find = FindFirstFileW(ToWide(folder + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return entries;
    return std::nullopt;
  }
  do {
    std::string name = ToUtf8(entry.cFileName);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0 && !name.starts_with('.')) {
      entries.push_back(
          {std::move(name), (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0});
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return entries;
}
#else
constexpr char kSeparator = '/';

std::optional<std::vector<Entry>> Entries(const std::string& folder) {
  std::vector<Entry> entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    if (errno == ENOENT) return entries;
    return std::nullopt;
  }
  while (const dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name.starts_with('.')) continue;
    // Through links: a link to a file is the file; a dangling or looping
    // one, like a folder or a pipe, is nothing to read.
    struct stat status = {};
    const bool file =
        stat((folder + kSeparator + name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
    entries.push_back(
        {std::move(name), file, file ? std::int64_t{status.st_size} : 0,
         file ? std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec : 0});
  }
  return entries;
}
#endif

// Returns: the bytes of the file at `path`, or nothing when it cannot be
// read whole.
std::optional<std::string> ReadBytes(const std::string& path) {
  // One byte past the largest calendar file is enough to refuse a larger
  // one: a huge file costs no more than that.
  constexpr std::size_t kLimit = kMaxCalendarFileBytes + 1;
#ifndef _WIN32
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

std::int64_t ModifiedSeconds(const std::string& path) {
#ifndef _WIN32
  struct stat status = {};
  return stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_mtime) : 0;
#else
  struct _stat64 status = {};
  return _wstat64(ToWide(path).c_str(), &status) == 0 ? status.st_mtime : 0;
#endif
}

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
  if (!bytes) return {{}, FileProblem::In(path, FileProblem::Kind::kCannotBeRead)};
  return ReadCalendarFile(path, *bytes);
}

UserCalendars LoadUserCalendars(const std::string& folder,
                                std::optional<std::vector<std::string>> only) {
  UserCalendars user{CalendarSet(only ? &*only : nullptr), {}, {}};
  if (folder.empty()) return user;
  std::optional<std::vector<Entry>> listed = Entries(folder);
  if (!listed) {
    // There, but not to be read (its mode, say): said, not passed over.
    user.problems.push_back(FileProblem::In(folder, FileProblem::Kind::kCannotBeRead));
    return user;
  }
  std::vector<Entry>& entries = *listed;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::vector<CalendarFileResult> files;
  for (const Entry& entry : entries) {
    // A name the reader would not take is no calendar file, and left alone.
    const std::optional<CalendarFileName> name = ParseCalendarFileName(entry.name);
    if (!name) continue;
    if (only && std::find(only->begin(), only->end(), name->calendar) == only->end()) continue;
    const std::string path = folder + kSeparator + entry.name;
    files.push_back(
        entry.file ? LoadCalendarFile(path)
                   : CalendarFileResult{{}, FileProblem::In(path, FileProblem::Kind::kNotAFile)});
  }
  AddCalendarFiles(user, std::move(files));
  return user;
}

FolderStamp StampOf(const std::string& folder) {
  FolderStamp stamp;
  if (folder.empty()) return stamp;
  for (Entry& entry : Entries(folder).value_or(std::vector<Entry>{})) {
    stamp.entries.push_back({std::move(entry.name), entry.size, entry.changed});
  }
  std::sort(stamp.entries.begin(), stamp.entries.end());
  return stamp;
}

}  // namespace kelvaro
