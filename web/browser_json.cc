// holiday-cn's JSON on the page, parsed by the browser's JSON.parse: the
// module carries no JSON parser of its own. The browser's parse is walked
// in document order into the events HolidayCnReader takes, which hold the
// format's rules as on every platform. What the browser's parser does not
// tell differs from RapidJSON's reading on a desktop: a key given twice
// counts once, as its last value, and a syntax error is named without
// RapidJSON's detail, on its line where the browser says where it is.

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "work_calendar.h"

namespace kelvaro {

namespace {

// The events, as the JavaScript below writes them: a tag byte (the values
// its `tag` gives), and for a key, a string or a number its UTF-8 text, a
// 4-byte little-endian length first; for a syntax error the line (0 where
// the browser does not say), as a 4-byte number.
enum Tag : std::uint8_t {
  kStartObject = 1,
  kEndObject = 2,
  kStartArray = 3,
  kEndArray = 4,
  kKey = 5,
  kString = 6,
  kNumber = 7,
  kTrue = 8,
  kFalse = 9,
  kNull = 10,
  kSyntaxError = 11,
};

}  // namespace

// clang-format off
EM_JS(std::uint8_t*, JsJsonEvents, (const char* bytes, int size, int* length), {
  const text = new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size));
  const encoder = new TextEncoder();
  // The tags of Tag, above.
  const tag = {startObject: 1, endObject: 2, startArray: 3, endArray: 4, key: 5, string: 6,
               number: 7, true: 8, false: 9, null: 10, syntaxError: 11};
  const out = [];
  const number = (n) => out.push(n & 255, (n >>> 8) & 255, (n >>> 16) & 255, n >>> 24);
  const put = (tag, string) => {
    out.push(tag);
    if (string === undefined) return;
    const utf8 = encoder.encode(string);
    number(utf8.length);
    for (const byte of utf8) out.push(byte);
  };
  // Numbers as the file writes them, from the reviver's source; a file
  // nested too deep for the reviver's own walk is read again without it,
  // its numbers by their value.
  class Raw { constructor(text) { this.text = text; } }
  let value;
  try {
    try {
      value = JSON.parse(text, (key, v, context) =>
          typeof v !== 'number' ? v :
          new Raw(context && context.source !== undefined ? context.source : String(v)));
    } catch (error) {
      if (error instanceof SyntaxError) throw error;
      value = JSON.parse(text);
    }
    // Depth first, in document order, without recursion: an end marker
    // follows each object's and array's members on the stack.
    const end = {};
    const stack = [[undefined, value]];
    while (stack.length) {
      const [key, v] = stack.pop();
      if (key === end) {
        put(v);
        continue;
      }
      if (key !== undefined) put(tag.key, key);
      if (v instanceof Raw) {
        put(tag.number, v.text);
      } else if (typeof v === 'number') {
        put(tag.number, String(v));
      } else if (typeof v === 'string') {
        put(tag.string, v);
      } else if (v === true || v === false) {
        put(v ? tag.true : tag.false);
      } else if (v === null) {
        put(tag.null);
      } else if (Array.isArray(v)) {
        put(tag.startArray);
        stack.push([end, tag.endArray]);
        for (let i = v.length - 1; i >= 0; --i) stack.push([undefined, v[i]]);
      } else {
        put(tag.startObject);
        stack.push([end, tag.endObject]);
        const keys = Object.keys(v);
        for (let i = keys.length - 1; i >= 0; --i) stack.push([keys[i], v[keys[i]]]);
      }
    }
  } catch (error) {
    if (!(error instanceof SyntaxError)) throw error;
    // The browser names the place as a line, or as a position in the text.
    const line = /line ([0-9]+)/.exec(error.message);
    const position = /position ([0-9]+)/.exec(error.message);
    out.length = 0;
    out.push(tag.syntaxError);
    number(line ? Number(line[1]) :
           position ? text.slice(0, Number(position[1])).split('\n').length : 0);
  }
  const events = _malloc(Math.max(1, out.length));
  HEAPU8.set(out, events);
  HEAP32[length >> 2] = out.length;
  return events;
});
// clang-format on

CalendarFileResult ReadHolidayCnJson(std::string_view path, std::string_view bytes) {
  using Kind = HolidayCnReader::Kind;
  int length = 0;
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(
      JsJsonEvents(bytes.data(), static_cast<int>(bytes.size()), &length), &std::free);
  std::string_view events(reinterpret_cast<const char*>(buffer.get()),
                          static_cast<std::size_t>(length));
  const auto take_number = [&events] {
    std::uint32_t n = 0;
    for (std::size_t i = 4; i-- > 0;) n = n << 8 | static_cast<std::uint8_t>(events[i]);
    events.remove_prefix(4);
    return n;
  };
  const auto take_text = [&] {
    const std::size_t size = take_number();
    const std::string_view text = events.substr(0, size);
    events.remove_prefix(size);
    return text;
  };
  HolidayCnReader reader;
  for (bool going = true; going && !events.empty();) {
    const auto tag = static_cast<Tag>(events.front());
    events.remove_prefix(1);
    switch (tag) {
      case kStartObject:
        going = reader.StartObject();
        break;
      case kEndObject:
        going = reader.EndObject();
        break;
      case kStartArray:
        going = reader.StartArray();
        break;
      case kEndArray:
        going = reader.EndArray();
        break;
      case kKey:
        going = reader.Key(take_text());
        break;
      case kString:
        going = reader.Scalar(Kind::kString, take_text());
        break;
      case kNumber:
        going = reader.Scalar(Kind::kNumber, take_text());
        break;
      case kTrue:
        going = reader.Scalar(Kind::kTrue);
        break;
      case kFalse:
        going = reader.Scalar(Kind::kFalse);
        break;
      case kNull:
        going = reader.Scalar(Kind::kNull);
        break;
      case kSyntaxError:
        return std::move(reader).Finish(path, take_number());
    }
  }
  return std::move(reader).Finish(path);
}

}  // namespace kelvaro
