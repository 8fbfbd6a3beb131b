# Writes china_schedule_table.inc, the State Council's holiday schedule as a
# C++ table, from data/holidays-cn.csv (date,name,off): the tool reads no
# file at run time. Adding a year's notice is adding its rows to the CSV.
# Usage: cmake -DINPUT=holidays-cn.csv -DOUTPUT=china_schedule_table.inc -P make_china_schedule.cmake
file(STRINGS ${INPUT} lines ENCODING UTF-8)
list(POP_FRONT lines header)
if(NOT header STREQUAL "date,name,off")
  message(FATAL_ERROR "${INPUT}: the first line must be date,name,off, not ${header}")
endif()
set(rows "")
set(previous "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]),[^,]*,([01])$")
    message(FATAL_ERROR "${INPUT}: not YYYY-MM-DD,name,0 or 1: ${line}")
  endif()
  set(date "${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  if(NOT previous STREQUAL "" AND NOT date GREATER previous)
    message(FATAL_ERROR "${INPUT}: dates must rise, one row a day: ${line}")
  endif()
  set(previous ${date})
  # YYYYMMDD and the off column as one number, four bytes a row.
  string(APPEND rows "    ${date}${CMAKE_MATCH_4},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from holidays-cn.csv by make_china_schedule.cmake: do not edit.\n${rows}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
