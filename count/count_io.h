#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers.h"

namespace kelvaro {

// kelvaro-count's input and output: its messages on standard error, the
// batch of pairs read from standard input a line at a time, and the close of
// standard output that says when a write failed.

// Every message on standard error starts with the program's name.
inline constexpr std::string_view kProgram = "kelvaro-count: ";

// Writes `line` to `err` after the program's name, every byte printable: a
// line break in it (in a file's name, say) prints as \x0A, so that nothing
// echoed can forge a line of its own.
void Say(std::ostream& err, std::string_view line);
void SayLines(std::ostream& err, const std::vector<std::string>& lines);

// Spaces and tabs around a batch line's dates do not count.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

inline std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Returns: what a line of standard input holds: without the first line's
// byte order mark, a CR before its LF, or spaces and tabs at its ends.
inline std::string_view LineText(std::string_view line, bool first) {
  if (first && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return TrimEnd(TrimStart(line));
}

// Splits a batch line into its two dates: at a tab, else at a comma, else at
// the first run of spaces. (The blanks at the line's ends are gone, so
// only those beside the separator are left to drop.)
// Requires: no space or tab at either end of `line`.
inline std::optional<std::pair<std::string_view, std::string_view>> SplitPair(
    std::string_view line) {
  std::size_t at = line.find('\t');
  if (at == std::string_view::npos) at = line.find(',');
  if (at == std::string_view::npos) at = line.find(' ');
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{TrimEnd(line.substr(0, at)), TrimStart(line.substr(at + 1))};
}

// The lines of a stream, read in blocks. A line of up to kMaxLine bytes is
// a view into the block, valid until the next call; a longer one, longer
// than any pair can be, comes back as its first kEchoBytes bytes, marked,
// and the rest of it is skipped as it arrives. Each byte is looked at once
// and the memory stays bounded, whatever the input.
class LineReader {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::size_t kEchoBytes = 64;

  struct Line {
    std::string_view text;
    bool too_long = false;
  };

  explicit LineReader(std::istream& in) : in_(in), buffer_(kMaxLine + kBlock) {}

  // Returns: the next line without its line end, or nothing at the end (or
  // at a read error: see Error).
  std::optional<Line> Next() {
    std::size_t scanned = 0;  // bytes after at_ known to hold no line end
    for (;;) {
      const char* const from = buffer_.data() + at_;
      if (const void* end = std::memchr(from + scanned, '\n', end_ - at_ - scanned)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - from);
        at_ += length + 1;
        if (length > kMaxLine) return Line{{from, kEchoBytes}, true};
        return Line{{from, length}};
      }
      scanned = end_ - at_;
      if (scanned > kMaxLine) return SkipLongLine();
      if (!Fill()) {
        if (scanned == 0) return std::nullopt;
        at_ = end_;  // a last line without a line end
        return Line{{buffer_.data() + end_ - scanned, scanned}};
      }
    }
  }

  // Returns: the errno of a read that failed, or 0.
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  // Moves what is unread to the front and reads a block after it. Returns:
  // whether anything came.
  bool Fill() {
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(kBlock));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (in_.bad() && error_ == 0) error_ = errno != 0 ? errno : EIO;
    end_ += got;
    return got > 0;
  }

  Line SkipLongLine() {
    echo_.assign(buffer_.data() + at_, kEchoBytes);
    for (;;) {
      at_ = end_;
      if (!Fill()) return {echo_, true};
      if (const void* end = std::memchr(buffer_.data(), '\n', end_)) {
        at_ = static_cast<std::size_t>(static_cast<const char*>(end) - buffer_.data()) + 1;
        return {echo_, true};
      }
    }
  }

  std::istream& in_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;  // the unread bytes are [at_, end_)
  std::size_t end_ = 0;
  std::string echo_;  // a long line's first bytes
  int error_ = 0;
};

// Answers one pair a line from `in` on `out` as `rules` asks, so that
// `paste` lines them up: a count, a blank line for a blank one, or "error: "
// and the reasons. Stops at a failed write. `read_error` is set to the errno
// of a failed read, or 0. Returns: the exit status of the answers.
int RunBatch(const AnswerRules& rules, std::istream& in, std::ostream& out, std::string_view today,
             int& read_error);

// Appends "error:" and the reasons of `problem`, every byte printable.
void AppendError(OutputBuffer& answers, const Problem& problem);

// Describes each of `dates` (kelvaro-count --day), or, with none, each date
// a line of `in`, by `schedule` on `out`, a line each (day_answer.h), and
// "error: " and the reasons for a date it cannot read. Stops at a failed
// write; `read_error` is set as RunBatch sets it. Returns: the exit status.
int RunDays(const WorkSchedule& schedule, bool json, const std::vector<std::string>& dates,
            std::istream& in, std::ostream& out, std::string_view today, int& read_error);

// Returns: `status`, or kExitBadInput after saying so on `err` when reading
// failed (`read_error`) or when `out`, flushed, did not take every answer,
// as coreutils' close_stdout does: a full disk must not pass for success.
int FinishOutput(int status, int read_error, std::ostream& out, std::ostream& err);

}  // namespace kelvaro
