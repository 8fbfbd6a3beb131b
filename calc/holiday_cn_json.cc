// holiday-cn's JSON as RapidJSON parses it, on every platform but the page,
// which has the browser's parser (web/browser_json.cc).

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>

#include "interrupt.h"
#include "work_calendar.h"

namespace kelvaro {

namespace {

// RapidJSON's events (SAX), handed to the format's reader: without
// recursion, so that no nesting, however deep, can exhaust the stack, and
// without a tree of the file in memory.
class Handler {
 public:
  using Kind = HolidayCnReader::Kind;

  explicit Handler(HolidayCnReader& reader) : reader_(reader) {}

  bool StartObject() { return Step(reader_.StartObject()); }
  bool EndObject(rapidjson::SizeType) { return reader_.EndObject(); }
  bool StartArray() { return Step(reader_.StartArray()); }
  bool EndArray(rapidjson::SizeType) { return reader_.EndArray(); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return Step(reader_.Key({text, length}));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Step(reader_.Scalar(Kind::kString, {text, length}));
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return Step(reader_.Scalar(Kind::kNumber, {text, length}));
  }
  bool Bool(bool value) { return Step(reader_.Scalar(value ? Kind::kTrue : Kind::kFalse)); }
  bool Null() { return Step(reader_.Scalar(Kind::kNull)); }
  // Numbers come as RawNumber (kParseNumbersAsStringsFlag); these are never
  // called.
  bool Int(int) { return reader_.Scalar(Kind::kNull); }
  bool Uint(unsigned) { return reader_.Scalar(Kind::kNull); }
  bool Int64(std::int64_t) { return reader_.Scalar(Kind::kNull); }
  bool Uint64(std::uint64_t) { return reader_.Scalar(Kind::kNull); }
  bool Double(double) { return reader_.Scalar(Kind::kNull); }

 private:
  // An event read: a long file may be interrupted between two.
  bool Step(bool going) {
    PollInterrupt(++events_);
    return going;
  }

  HolidayCnReader& reader_;
  std::size_t events_ = 0;
};

}  // namespace

CalendarFileResult ReadHolidayCnJson(std::string_view path, std::string_view bytes) {
  HolidayCnReader reader;
  Handler handler(reader);
  // Numbers stay texts: the one number read is the year, and the parser's
  // floating-point code would be a third of kelvaro.exe's growth.
  rapidjson::Reader parser;
  rapidjson::MemoryStream memory(bytes.data(), bytes.size());
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(memory);
  parser.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(in, handler);
  if (!parser.HasParseError()) return std::move(reader).Finish(path);
  const std::string_view before = bytes.substr(0, parser.GetErrorOffset());
  const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  return std::move(reader).Finish(path, line, parser.GetParseErrorCode());
}

}  // namespace kelvaro
