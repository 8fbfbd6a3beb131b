// Stands in for the browser in the Wine tests: registered as the handler of
// http and https, it appends the address it is asked to open to a log file.
// Usage: url_logger LOG_FILE URL
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) return 2;
  FILE* log = _wfopen(argv[1], L"a");
  if (!log) return 1;
  fwprintf(log, L"%ls\n", argv[2]);
  fclose(log);
  return 0;
}
