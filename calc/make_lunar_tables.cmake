cmake_minimum_required(VERSION 3.25)
# Writes lunar_tables.inc, the lunar calendar and the solar terms as compact
# C++ tables, from data/lunar-years.csv and data/solar-terms.csv (lunar.md
# says what they hold), checking their form as it goes:
# - a lunar year is 32 bits: its months' lengths (bit i set: month i, from 0,
#   has 30 days), its leap month (bits 13-16; 0 for none) and the day of the
#   Gregorian year its first day falls on (bits 17-22, from 0);
# - a year's solar terms are 64 bits: term i's day of its month, less the
#   least day that term falls on in any year, in bits 2i and 2i+1.
# Usage: cmake -DYEARS=lunar-years.csv -DTERMS=solar-terms.csv -DOUTPUT=lunar_tables.inc
#              -P make_lunar_tables.cmake

# Sets `out` to the rows of the CSV `input`, whose first line must be `header`.
function(read_rows input header out)
  file(STRINGS ${input} rows)
  list(POP_FRONT rows first)
  if(NOT first STREQUAL header)
    message(FATAL_ERROR "${input}: the header must be ${header}")
  endif()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

read_rows(${YEARS} "year,new_year,months,leap" years_rows)
set(first_year "")
set(expected "")
set(years_table "")
foreach(row IN LISTS years_rows)
  if(NOT row MATCHES "^([0-9]+),([0-9]+)-(0[12])-([0-9][0-9]),([01]+),([0-9]+)$")
    message(FATAL_ERROR "${YEARS}: not year,YYYY-MM-DD,months,leap: ${row}")
  endif()
  set(year ${CMAKE_MATCH_1})
  if(NOT CMAKE_MATCH_2 EQUAL year)
    message(FATAL_ERROR "${YEARS}: ${year} begins in another Gregorian year")
  endif()
  math(EXPR day_of_year "${CMAKE_MATCH_4} - 1 + (${CMAKE_MATCH_3} - 1) * 31")
  set(months ${CMAKE_MATCH_5})
  set(leap ${CMAKE_MATCH_6})
  string(LENGTH "${months}" count)
  if(NOT ((count EQUAL 12 AND leap EQUAL 0) OR (count EQUAL 13 AND leap GREATER 0 AND leap LESS 13)))
    message(FATAL_ERROR "${YEARS}: ${year} has ${count} months and leap month ${leap}")
  endif()
  if(first_year STREQUAL "")
    set(first_year ${year})
  elseif(NOT year EQUAL expected)
    message(FATAL_ERROR "${YEARS}: ${year} after ${expected} - 1: the years must follow each other")
  endif()
  math(EXPR expected "${year} + 1")
  set(bits 0)
  foreach(i RANGE 0 12)
    if(i LESS count)
      string(SUBSTRING "${months}" ${i} 1 long)
      math(EXPR bits "${bits} | (${long} << ${i})")
    endif()
  endforeach()
  math(EXPR bits "${bits} | (${leap} << 13) | (${day_of_year} << 17)" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND years_table "    ${bits},  // ${year}\n")
endforeach()

read_rows(${TERMS} "year,days" terms_rows)
# The least day of each term first, then each year's days above it.
set(least "")
foreach(i RANGE 0 23)
  list(APPEND least 99)
endforeach()
set(term_first_year "")
foreach(row IN LISTS terms_rows)
  if(NOT row MATCHES "^([0-9]+),([0-9]+( [0-9]+)*)$")
    message(FATAL_ERROR "${TERMS}: not year,days: ${row}")
  endif()
  if(term_first_year STREQUAL "")
    set(term_first_year ${CMAKE_MATCH_1})
  endif()
  string(REPLACE " " ";" days "${CMAKE_MATCH_2}")
  list(LENGTH days count)
  if(NOT count EQUAL 24)
    message(FATAL_ERROR "${TERMS}: ${CMAKE_MATCH_1} has ${count} terms, not 24")
  endif()
  foreach(i RANGE 0 23)
    list(GET days ${i} day)
    list(GET least ${i} low)
    if(day LESS low)
      list(REMOVE_AT least ${i})
      list(INSERT least ${i} ${day})
    endif()
  endforeach()
endforeach()
set(terms_table "")
foreach(row IN LISTS terms_rows)
  string(REGEX MATCH "^([0-9]+),(.*)$" unused "${row}")
  set(year ${CMAKE_MATCH_1})
  string(REPLACE " " ";" days "${CMAKE_MATCH_2}")
  set(bits 0)
  foreach(i RANGE 0 23)
    list(GET days ${i} day)
    list(GET least ${i} low)
    math(EXPR above "${day} - ${low}")
    if(above GREATER 3)
      message(FATAL_ERROR "${TERMS}: term ${i} of ${year} lies ${above} days after its earliest")
    endif()
    math(EXPR bits "${bits} | (${above} << (2 * ${i}))")
  endforeach()
  math(EXPR bits "${bits}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND terms_table "    ${bits},  // ${year}\n")
endforeach()
string(REPLACE ";" ", " least "${least}")

file(WRITE ${OUTPUT}.tmp
"// Generated from lunar-years.csv and solar-terms.csv by make_lunar_tables.cmake: do not edit.
constexpr std::int32_t kLunarFirstYear = ${first_year};
constexpr std::uint32_t kLunarYears[] = {
${years_table}};
constexpr std::int32_t kTermFirstYear = ${term_first_year};
constexpr std::uint8_t kTermLeastDay[24] = {${least}};
constexpr std::uint64_t kTermDays[] = {
${terms_table}};
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
