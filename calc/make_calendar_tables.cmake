cmake_minimum_required(VERSION 3.25)
# Writes calendar_tables.inc, the built-in calendars as C++ tables, from the
# list data/calendars.txt (a calendar's name and its CSV, or the calendar it
# derives from, a line), and checks
# each CSV (date,name,off): the format, dates rising one row a day, a worked
# day (off 0) only on a Saturday or Sunday, and a day off in every year from
# the first to the last. A worked weekday says nothing new but for one case:
# the first day back after a holiday that a later notice cut short or made
# longer (2020-02-03, after the Spring Festival extended to 2 February); it
# must then follow a day off.
# Adding a year is adding its rows to the CSV; adding a calendar is its CSV
# (or its base), its .md and a line in the list.
# Usage: cmake -DLIST=data/calendars.txt -DOUTPUT=calendar_tables.inc -P make_calendar_tables.cmake

# The day of the week of a date, 0 Monday ... 6 Sunday (Sakamoto's method).
function(weekday_of year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  # Sunday is 0 in the method; shifted so that Monday is.
  math(EXPR sunday_first "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  math(EXPR result "(${sunday_first} + 6) % 7")
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Sets `out` to the lines of the CSV `input` after its first, which must be
# `header`.
function(csv_lines input header out)
  file(STRINGS ${input} lines ENCODING UTF-8)
  list(POP_FRONT lines first)
  if(NOT first STREQUAL header)
    message(FATAL_ERROR "${input}: the first line must be ${header}, not ${first}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Checks the CSV `input` and sets `out` to its rows as table entries:
# YYYYMMDD and the off column as one number, four bytes a row; `names_out`
# to its holidays' names, each once, as C++ texts, `name_of_out` to each
# row's name's index among them, and `years_out` to its first and last
# years. With `own` (a derived calendar's own days, a few of its base's
# years), a row may be any day of the base's years `base_years`.
function(calendar_rows input out names_out name_of_out years_out own base_years)
  csv_lines(${input} "date,name,off" lines)
  set(rows "")
  set(names "")
  set(name_of "")
  set(previous "")
  set(previous_off "")
  set(years_off "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]),([^,\"\\]*),([01])$")
      message(FATAL_ERROR "${input}: not YYYY-MM-DD,name,0 or 1: ${line}")
    endif()
    set(name "${CMAKE_MATCH_4}")
    list(FIND names "${name}" name_index)
    if(name_index EQUAL -1)
      list(LENGTH names name_index)
      list(APPEND names "${name}")
    endif()
    string(APPEND name_of "${name_index},")
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(day ${CMAKE_MATCH_3})
    set(off ${CMAKE_MATCH_5})
    set(date "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    if(NOT previous STREQUAL "" AND NOT date GREATER previous)
      message(FATAL_ERROR "${input}: dates must rise, one row a day: ${line}")
    endif()
    set(previous ${date})
    # Leading zeros would read as octal in math(): strip them.
    string(REGEX REPLACE "^0" "" month "${month}")
    string(REGEX REPLACE "^0" "" day "${day}")
    if(own)
      list(GET base_years 0 base_first)
      list(GET base_years 1 base_last)
      if(year LESS base_first OR year GREATER base_last)
        message(FATAL_ERROR "${input}: ${year} is not a year of the calendar it derives from (${base_first}-${base_last}): ${line}")
      endif()
    elseif(off STREQUAL "0")
      weekday_of(${year} ${month} ${day} weekday)
      math(EXPR day_before "${date} - 1")
      if(weekday LESS 5 AND NOT (previous_off STREQUAL "${day_before}1"))
        message(FATAL_ERROR "${input}: a worked day (off 0) must be a Saturday or Sunday: ${line}")
      endif()
    else()
      list(APPEND years_off ${year})
    endif()
    set(previous_off "${date}${off}")
    string(APPEND rows "    ${date}${off},\n")
  endforeach()
  if(NOT own)
    list(REMOVE_DUPLICATES years_off)
    list(GET years_off 0 first_year)
    list(GET years_off -1 last_year)
    foreach(year RANGE ${first_year} ${last_year})
      if(NOT year IN_LIST years_off)
        message(FATAL_ERROR "${input}: ${year} has no day off: each year from ${first_year} to ${last_year} needs its notice")
      endif()
    endforeach()
    set(${years_out} ${first_year} ${last_year} PARENT_SCOPE)
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
  list(TRANSFORM names PREPEND "\"")
  list(TRANSFORM names APPEND "\"")
  list(JOIN names ", " names)
  set(${names_out} "${names}" PARENT_SCOPE)
  set(${name_of_out} "${name_of}" PARENT_SCOPE)
endfunction()

# Checks the CSV `input` of a calendar's notices (year,published: each
# year's notice, then any amendment, as YYYY-MM-DD) and sets `out` to its
# rows as table entries, YYYY * 10^8 + YYYYMMDD.
function(notice_rows input out)
  csv_lines(${input} "year,published" lines)
  set(rows "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9][0-9][0-9][0-9]),([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      message(FATAL_ERROR "${input}: not YEAR,YYYY-MM-DD: ${line}")
    endif()
    string(APPEND rows "    ${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}${CMAKE_MATCH_4},\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

get_filename_component(folder ${LIST} DIRECTORY)
file(STRINGS ${LIST} entries ENCODING UTF-8 REGEX "^[^#]")
set(tables "")
set(index "")
set(notice_index "")
set(names "")
# The laws a calendar may keep the statutory holidays of, as calendars.txt
# names them, and as HolidayLaw (work_calendar.h) does.
set(laws cn)
set(law_enums HolidayLaw::kChina)
foreach(entry IN LISTS entries)
  set(law HolidayLaw::kNone)
  if(entry MATCHES "^(.*[^ ]) +statutory=([^ ]+)$")
    list(FIND laws "${CMAKE_MATCH_2}" law_index)
    if(law_index EQUAL -1)
      message(FATAL_ERROR "${LIST}: no law ${CMAKE_MATCH_2} (known: ${laws}): ${entry}")
    endif()
    list(GET law_enums ${law_index} law)
    set(entry "${CMAKE_MATCH_1}")
  endif()
  set(notices "{}")
  if(entry MATCHES "^(.*[^ ]) +notices=([^ ]+)$")
    set(entry "${CMAKE_MATCH_1}")
    set(notices_file "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^[a-z0-9_]+" calendar "${entry}")
    notice_rows(${folder}/${notices_file} notice_table)
    string(APPEND tables "constexpr std::int64_t kNotices_${calendar}[] = {\n${notice_table}};\n")
    set(notices "kNotices_${calendar}")
  endif()
  if(entry MATCHES "^([a-z0-9_]+) +from +([a-z0-9_]+)( +([^ ]+))?$")
    # A calendar derived from an earlier one: its table, days off only, and
    # the days of its own file, if it has one.
    set(calendar ${CMAKE_MATCH_1})
    set(base ${CMAKE_MATCH_2})
    set(own_file "${CMAKE_MATCH_4}")
    if(NOT base IN_LIST names)
      message(FATAL_ERROR "${LIST}: ${calendar} derives from ${base}, which no line before it makes")
    endif()
    set(own "{}, {}, {}")
    if(NOT own_file STREQUAL "")
      calendar_rows(${folder}/${own_file} rows holiday_names name_of unused TRUE "${years_${base}}")
      string(APPEND tables "constexpr std::int32_t kChanges_${calendar}[] = {\n${rows}};\n"
                           "constexpr std::string_view kNames_${calendar}[] = {${holiday_names}};\n"
                           "constexpr std::uint8_t kNameOf_${calendar}[] = {${name_of}};\n")
      set(own "kChanges_${calendar}, kNames_${calendar}, kNameOf_${calendar}")
    endif()
    set(years_${calendar} ${years_${base}})
    set(notices_${calendar} ${notices_${base}})
    string(APPEND index "    {\"${calendar}\", kChanges_${base}, kNames_${base}, "
                        "kNameOf_${base}, true, ${law}, ${own}},\n")
    if(NOT notices_${base} STREQUAL "{}")
      string(APPEND notice_index "    {\"${calendar}\", ${notices_${base}}},\n")
    endif()
  elseif(entry MATCHES "^([a-z0-9_]+) +([^ ]+)$")
    set(calendar ${CMAKE_MATCH_1})
    calendar_rows(${folder}/${CMAKE_MATCH_2} rows holiday_names name_of years_${calendar} FALSE "")
    string(APPEND tables "constexpr std::int32_t kChanges_${calendar}[] = {\n${rows}};\n"
                         "constexpr std::string_view kNames_${calendar}[] = {${holiday_names}};\n"
                         "constexpr std::uint8_t kNameOf_${calendar}[] = {${name_of}};\n")
    set(notices_${calendar} ${notices})
    string(APPEND index "    {\"${calendar}\", kChanges_${calendar}, kNames_${calendar}, "
                        "kNameOf_${calendar}, false, ${law}, {}, {}, {}},\n")
    if(NOT notices STREQUAL "{}")
      string(APPEND notice_index "    {\"${calendar}\", ${notices}},\n")
    endif()
  else()
    message(FATAL_ERROR "${LIST}: not NAME FILE or NAME from BASE [FILE], then statutory=LAW or nothing: ${entry}")
  endif()
  list(APPEND names ${calendar})
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from calendars.txt by make_calendar_tables.cmake: do not edit.\n"
     "${tables}constexpr BuiltInTable kBuiltInTables[] = {\n${index}};\n"
     "constexpr BuiltInNotices kBuiltInNotices[] = {\n${notice_index}};\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
