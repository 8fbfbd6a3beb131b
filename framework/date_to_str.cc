#include "date_to_str.h"

#include <cctype>
#include <cstddef>
#include <cstdio>

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsFieldLetter(char c) {
  const char lower = Lower(c);
  return lower == 'y' || lower == 'm' || lower == 'd';
}

std::size_t RunLength(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] == text[at]) ++end;
  return end - at;
}

std::string Number(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, value);
  return text;
}

}  // namespace

std::string DateToStr(const CivilDate& date, std::string_view format, char date_separator) {
  std::string result;
  for (std::size_t at = 0; at < format.size();) {
    const char letter = Lower(format[at]);
    // Runs are counted case-sensitively, as "Mm" is two one-letter runs.
    const std::size_t run = IsFieldLetter(letter) ? RunLength(format, at) : 1;
    if (letter == 'y') {
      result += run <= 2 ? Number(date.year % 100, 2) : Number(date.year, 4);
    } else if (letter == 'm') {
      result += Number(date.month, run == 1 ? 1 : 2);
    } else if (letter == 'd') {
      result += Number(date.day, run == 1 ? 1 : 2);
    } else if (letter == '/') {
      result += date_separator;
    } else {
      result += format[at];
    }
    at += run;
  }
  return result;
}

std::string ShortDateFormatFor(std::optional<std::string_view> pattern) {
  if (!pattern) return std::string(kDefaultShortDateFormat);
  std::string format;
  for (std::size_t at = 0; at < pattern->size();) {
    const char c = (*pattern)[at];
    if (c == '\'') {
      // Quoted text is literal; '' stands for a quote, inside or outside.
      const std::size_t close = pattern->find('\'', at + 1);
      if (close == std::string_view::npos) return std::string(kDefaultShortDateFormat);
      const std::string_view literal = pattern->substr(at + 1, close - at - 1);
      if (literal.empty()) format += '\'';
      for (char l : literal) {
        if (IsFieldLetter(l)) return std::string(kDefaultShortDateFormat);
        format += l;
      }
      at = close + 1;
      continue;
    }
    const std::size_t run = RunLength(*pattern, at);
    if (c == 'y') {
      format.append(run, 'y');
    } else if ((c == 'M' || c == 'd') && run <= 2) {
      format.append(run, Lower(c));
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      return std::string(kDefaultShortDateFormat);  // names, eras, minutes: not ours to render
    } else {
      format.append(run, c);
    }
    at += run;
  }
  return format;
}
