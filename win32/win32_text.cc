/*
 * Sizes a UTF-16 buffer from the window's reported length, fills it, then converts it.
 */
#include "win32_text.h"

namespace kelvaro {

std::string WindowText(HWND window) {
  const auto length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXT counts the terminating null in the buffer size but not in its result: "abc" needs 4
  // and returns 3.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                   reinterpret_cast<LPARAM>(text.data()));
  // Drops the null and any excess, since the reported length may exceed the text.
  text.resize(static_cast<std::size_t>(copied));
  return ToUtf8(text);
}

}  // namespace kelvaro
