# Packages, made by CPack from the install rules: on Linux a Debian package,
# for Windows a portable zip and a per-user installer (NSIS).
set(CPACK_PACKAGE_VENDOR "The Kelvaro developers")
set(CPACK_PACKAGE_CONTACT "The Kelvaro developers <kelvaro@example.com>")
if(WIN32)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "count the days between two dates")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_NAME Kelvaro)
  set(CPACK_PACKAGE_FILE_NAME Kelvaro-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Kelvaro)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kelvaro)
  # Our own NSIS template (packaging/windows/NSIS.template.in): per user, in
  # Chinese.
  list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(CPACK_NSIS_DISPLAY_NAME "Kelvaro 日期间隔")
  set(CPACK_NSIS_PACKAGE_NAME "Kelvaro 日期间隔")
  set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/win32/kelvaro.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/win32/kelvaro.ico)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)
else()
  # Two packages: kelvaro, the window; kelvaro-count, the command line,
  # which needs no Qt; and, from a build with the extension,
  # postgresql-15-kelvaro.
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL window count)
  if(KELVARO_POSTGRES AND KELVARO_PG_MAJOR)
    list(APPEND CPACK_COMPONENTS_ALL postgres)
  endif()
  set(CPACK_PACKAGE_NAME kelvaro)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME kelvaro)
  # Each package's description, its synopsis first: the two packages say
  # apart what each is. CPack would put one summary in front of both unless
  # it is its own default, which it then leaves out: the default it is.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
  set(CPACK_DEBIAN_WINDOW_DESCRIPTION "window that counts the days between two dates
Kelvaro is a small window that counts the days from a start date to an end
date. Dates are typed as YYYYMMDD or YYYY-MM-DD; the tool writes both in the
form YYYY-MM-DD, checks that the month and the day exist, and shows the
number of days. Beside the count it gives the days with both ends, the
years, months and days, the weeks, and the working days by China's official
holiday schedule, with the years of the user's calendar folder. Its texts
are in Simplified Chinese.")
  # Libraries come from dpkg-shlibdeps; Qt's plugins, which it cannot see,
  # by name: the X11 and Wayland platforms and the SVG icon engine.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS
      "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
  set(CPACK_DEBIAN_COUNT_PACKAGE_NAME kelvaro-count)
  set(CPACK_DEBIAN_COUNT_DESCRIPTION "count days and working days between dates, for scripts
kelvaro-count, for terminals and scripts, prints the days between two
dates by Kelvaro's rules, with both ends counted, as years, months and days
or weeks, or as working days: Monday to Friday, or by China's official
holiday schedule and calendar files of one's own. It also finds the date a
number of (working) days after a date, answers a pair a line from standard
input, and prints JSON.")
  set(CPACK_DEBIAN_POSTGRES_PACKAGE_NAME postgresql-${KELVARO_PG_MAJOR}-kelvaro)
  set(CPACK_DEBIAN_POSTGRES_PACKAGE_SECTION database)
  set(CPACK_DEBIAN_POSTGRES_PACKAGE_DEPENDS "postgresql-${KELVARO_PG_MAJOR}")
  set(CPACK_DEBIAN_POSTGRES_DESCRIPTION "China's working days and lunar dates in PostgreSQL ${KELVARO_PG_MAJOR}
The PostgreSQL extension kelvaro counts days and working days between
dates in SQL, by China's official holiday schedule with its make-up working
days, and by calendars kept in a table of the database; it tells statutory
holidays from rest days, finds the date a number of working days after a
date, and gives lunar dates and the 24 solar terms, 1901 to 2100.")
endif()

include(CPack)
