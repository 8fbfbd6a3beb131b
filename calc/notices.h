#pragma once

#include <string_view>

namespace kelvaro {

// Every text the tool says about a count, in one place: the window shows them
// as notices and details, the command line writes them to standard error or
// into its answers, byte for byte the same. Only the code that words a text
// includes this file, so changing one rebuilds little.

// The caption of every notice about the user's input.
inline constexpr std::string_view kWarningCaption = "警告";

// A field left empty.
inline constexpr std::string_view kEmptyFieldNotice = "起始日期或截止日期不能为空！";

// NormalizeDate's findings, one at most a date.
inline constexpr std::string_view kTooShortNotice = "日期输入长度过短！";
inline constexpr std::string_view kTooLongNotice = "日期输入长度过长！";
inline constexpr std::string_view kBadFormatNotice = "日期输入格式有误！";
inline constexpr std::string_view kNoSuchMonthNotice = "此月份不存在！";
inline constexpr std::string_view kNoSuchDayNotice = "当月此日期不存在！";

// DayInterval's one finding.
inline constexpr std::string_view kEndBeforeStartNotice = "截止日期不能早于起始日期！";

// The Instructions and About menu entries: text, then caption.
inline constexpr std::string_view kInstructionsText = "日期输入格式为\"YYYYMMDD\"或\"YYYY-MM-DD\"";
inline constexpr std::string_view kInstructionsCaption = "说明";
inline constexpr std::string_view kAboutText = "此工具仅供个人学习参考";
inline constexpr std::string_view kAboutCaption = "关于";

// The result: the count and its unit.
inline constexpr std::string_view kDayUnit = "天";

// The details beside a count (CountDetails): the days with both ends; the
// years, months and days and the weeks; the working days, by whose schedule
// (the State Council's built in, the user's files by name) or, where the
// calendar lacks a year, by the weekend alone and the years it lacks.
inline constexpr std::string_view kBothEndsLead = "含首尾共";
inline constexpr std::string_view kYearUnit = "年";
inline constexpr std::string_view kMonthUnit = "个月";
inline constexpr std::string_view kWeeksLead = "，即";
inline constexpr std::string_view kWeekUnit = "周";
inline constexpr std::string_view kWorkdaysLead = "工作日";
inline constexpr std::string_view kWorkdaysNoteLead = "（不计截止日；";
inline constexpr std::string_view kByStateCouncil = "按国务院节假日安排";
inline constexpr std::string_view kByFilesLead = "按日历文件";
inline constexpr std::string_view kAndFilesLead = "及日历文件";
inline constexpr std::string_view kByWeekendOnly = "仅除周末";
inline constexpr std::string_view kWorkdaysNoteSeparator = "；";
inline constexpr std::string_view kWorkdaysNoteEnd = "）";

// A day described (kelvaro-count --day, the window's details): its weekday,
// its kind (DayKindLabel), a make-up working day (after its holiday:
// HolidayText), its lunar date.
inline constexpr std::string_view kWeekdayNames[] = {"星期一", "星期二", "星期三", "星期四",
                                                     "星期五", "星期六", "星期日"};
inline constexpr std::string_view kWorkdayKind = "工作日";
inline constexpr std::string_view kRestKind = "休息日";
inline constexpr std::string_view kStatutoryKind = "法定节假日";
inline constexpr std::string_view kUnknownKind = "未知";
inline constexpr std::string_view kMakeupDay = "补班";
inline constexpr std::string_view kLunarLead = "农历";
// Between counts and between a date's descriptions in the details; after a
// date that a line describes.
inline constexpr std::string_view kCountSeparator = "，";
inline constexpr std::string_view kDateLineLead = "：";

// An iCalendar event's description (kelvaro-count --ics): its statutory
// days by date, after the lead and joined by the separator.
inline constexpr std::string_view kIcsStatutoryLead = "法定节假日：";
inline constexpr std::string_view kIcsStatutorySeparator = "；";

// Between the files a count's schedule came from, and between years
// (YearsText: 2005–2006年、2027年), a run's first and last joined by the dash.
inline constexpr std::string_view kListSeparator = "、";
inline constexpr std::string_view kYearRunDash = "–";

// A count that reaches years its calendar has no data for: the years (as
// YearsText names them) come first.
inline constexpr std::string_view kUnknownYearsNotice = "的节假日安排未知";

// Before the calendar files that are left out, one a line, in the window's
// details.
inline constexpr std::string_view kBadCalendarFilesNote = "以下日历文件有误，未用：\n";
// Before the days of files used that go against the law (LawFinding).
inline constexpr std::string_view kLawFindingsNote = "以下日历文件与法定节假日不符，仍然使用：\n";

}  // namespace kelvaro
