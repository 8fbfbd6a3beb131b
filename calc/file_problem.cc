#include "file_problem.h"

#include <rapidjson/error/en.h>

#include "messages.h"

namespace kelvaro {

namespace {

using Kind = FileProblem::Kind;

std::string Mib() { return std::to_string(kMaxCalendarFileBytes >> 20); }

std::string EnglishReason(const FileProblem& p) {
  switch (p.kind) {
    case Kind::kCannotBeRead:
      return "cannot be read";
    case Kind::kNotAFile:
      return "not a file that can be read (a folder, a pipe or a broken link)";
    case Kind::kNotACalendarName:
      return "not a calendar file's name, which is " + std::string(kCalendarFileNameRule);
    case Kind::kTooLarge:
      return "larger than " + Mib() + " MiB, which no calendar file is";
    case Kind::kNoDays:
      return "no days in it";
    case Kind::kGivenTwice:
      return p.text + " is given twice";
    case Kind::kSyntax:
      return rapidjson::GetParseError_En(static_cast<rapidjson::ParseErrorCode>(p.code));
    case Kind::kNotDateNameOff:
      return "not date,name,off";
    case Kind::kNotADate:
      return "not a date as YYYY-MM-DD: " + p.text;
    case Kind::kNotAnOff:
      return "off must be 1 (a day off) or 0 (a working day), not " + p.text;
    case Kind::kNotHolidayCn:
      return "not holiday-cn's format: an object with year and days";
    case Kind::kYearNotAYear:
      return "\"year\" must be a year, " + std::string(kToolYearRange);
    case Kind::kDaysNotAList:
      return "\"days\" must be a list";
    case Kind::kDayNotAnObject:
      return "not an object";
    case Kind::kDateNotAText:
      return "\"date\" must be a text";
    case Kind::kOffNotABool:
      return "\"isOffDay\" must be true or false";
    case Kind::kDayNotInYear:
      return p.text + " is not in " + std::to_string(p.year) +
             ", the file's \"year\" (nor in its New Year holiday, from 25 December before)";
    case Kind::kFilesDiffer: {
      std::string names;
      for (std::size_t i = 0; i < p.files.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == p.file_count ? " and " : ", ") + p.files[i];
      }
      if (p.file_count > p.files.size()) {
        names += " and " + std::to_string(p.file_count - p.files.size()) + " more";
      }
      return p.text + " " + std::to_string(p.year) + " is given differently by " + names;
    }
  }
  return {};
}

// RapidJSON's findings, as the window words them.
const char* ChineseSyntax(int code) {
  switch (static_cast<rapidjson::ParseErrorCode>(code)) {
    case rapidjson::kParseErrorDocumentEmpty:
      return "文件是空的";
    case rapidjson::kParseErrorDocumentRootNotSingular:
      return "JSON 值之后还有内容";
    case rapidjson::kParseErrorValueInvalid:
      return "不是有效的 JSON 值";
    case rapidjson::kParseErrorObjectMissName:
      return "对象缺少键名";
    case rapidjson::kParseErrorObjectMissColon:
      return "键名后缺少冒号";
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
      return "对象中缺少逗号或右花括号";
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
      return "列表中缺少逗号或右方括号";
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
      return "\\u 转义后的十六进制数有误";
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
      return "\\u 代理对有误";
    case rapidjson::kParseErrorStringEscapeInvalid:
      return "文本中的转义有误";
    case rapidjson::kParseErrorStringMissQuotationMark:
      return "文本缺少右引号";
    case rapidjson::kParseErrorStringInvalidEncoding:
      return "文本不是有效的 UTF-8";
    case rapidjson::kParseErrorNumberTooBig:
      return "数字过大";
    case rapidjson::kParseErrorNumberMissFraction:
      return "小数点后缺少数字";
    case rapidjson::kParseErrorNumberMissExponent:
      return "指数缺少数字";
    default:
      return "JSON 语法有误";
  }
}

std::string ChineseReason(const FileProblem& p) {
  switch (p.kind) {
    case Kind::kCannotBeRead:
      return "无法读取";
    case Kind::kNotAFile:
      return "不是可读取的文件（而是文件夹、管道或失效的链接）";
    case Kind::kNotACalendarName:
      return "不是日历文件的名称（应为 NAME.csv、NAME-任意.csv、NAME.json、NAME-任意.json 或 "
             "YEAR.json）";
    case Kind::kTooLarge:
      return "文件大于 " + Mib() + " MiB，不是日历文件";
    case Kind::kNoDays:
      return "文件中没有日期";
    case Kind::kGivenTwice:
      return p.text + "出现了两次";
    case Kind::kSyntax:
      return ChineseSyntax(p.code);
    case Kind::kNotDateNameOff:
      return "应为 date,name,off 三项";
    case Kind::kNotADate:
      return "日期应为 YYYY-MM-DD：" + p.text;
    case Kind::kNotAnOff:
      return "off 应为 1（休息日）或 0（工作日），而不是 " + p.text;
    case Kind::kNotHolidayCn:
      return "不是 holiday-cn 的格式：含 year 和 days 的对象";
    case Kind::kYearNotAYear:
      return "\"year\" 应为 -999 至 9999 的年份";
    case Kind::kDaysNotAList:
      return "\"days\" 应为列表";
    case Kind::kDayNotAnObject:
      return "应为对象";
    case Kind::kDateNotAText:
      return "\"date\" 应为文本";
    case Kind::kOffNotABool:
      return "\"isOffDay\" 应为 true 或 false";
    case Kind::kDayNotInYear:
      return p.text + " 不在文件的 \"year\"（" + std::to_string(p.year) +
             "年）之内，也不在其自前一年12月25日起的元旦假期之内";
    case Kind::kFilesDiffer: {
      std::string names;
      for (std::size_t i = 0; i < p.files.size(); ++i) names += (i == 0 ? "" : "、") + p.files[i];
      if (p.file_count > p.files.size()) names += "等" + std::to_string(p.file_count) + "个文件";
      return names + "给出的 " + p.text + " " + std::to_string(p.year) + "年安排不一致";
    }
  }
  return {};
}

}  // namespace

std::string FileProblem::English() const {
  std::string where = path;
  if (line != 0) where += ":" + std::to_string(line);
  if (!where.empty()) where += ": ";
  if (day != 0) where += "day " + std::to_string(day) + " of \"days\": ";
  return where + EnglishReason(*this);
}

std::string FileProblem::Chinese() const {
  std::string where = path;
  if (line != 0) where += "第" + std::to_string(line) + "行";
  if (!where.empty()) where += "：";
  if (day != 0) where += "\"days\" 的第 " + std::to_string(day) + " 项：";
  return where + ChineseReason(*this);
}

}  // namespace kelvaro
