// The floor for kelvaro-count's batch mode: the least a program can do with
// the same input, lines of "YYYY-MM-DD,YYYY-MM-DD" in and day counts out,
// read in large blocks, parsed digit by digit, counted with a days-from-civil
// formula and written with a hand-made integer format. No checks, no other
// notation: bench/count_batch.py measures kelvaro-count against it.
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kelvaro {
namespace {

int Digits(const char* p, int n) {
  int value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + (p[i] - '0');
  return value;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return std::int64_t{era} * 146097 + doe - 719468;
}

std::int64_t Days(const char* p) {
  return DaysFromCivil(Digits(p, 4), Digits(p + 5, 2), Digits(p + 8, 2));
}

}  // namespace
}  // namespace kelvaro

// The entry points below are outside the namespace, as their callers need.
using namespace kelvaro;

int main() {
  std::vector<char> in(1 << 20);
  std::vector<char> out;
  out.reserve(1 << 21);
  std::size_t kept = 0;
  for (;;) {
    const std::size_t read = std::fread(in.data() + kept, 1, in.size() - kept, stdin);
    const std::size_t size = kept + read;
    std::size_t at = 0;
    while (size - at >= 22 && (read == 0 || size - at > 22)) {
      const std::int64_t days = Days(in.data() + at + 11) - Days(in.data() + at);
      char digits[24];
      int n = 0;
      std::uint64_t magnitude =
          days < 0 ? static_cast<std::uint64_t>(-days) : static_cast<std::uint64_t>(days);
      do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
      } while (magnitude);
      if (days < 0) out.push_back('-');
      while (n) out.push_back(digits[--n]);
      out.push_back('\n');
      at += 22;
    }
    if (out.size() > (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
    kept = size - at;
    for (std::size_t i = 0; i < kept; ++i) in[i] = in[at + i];
    if (read == 0) break;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}
