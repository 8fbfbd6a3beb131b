# Read by cpack for each generator: the installer is named as one, and the
# zip unpacks into a folder of its own, Kelvaro-1.0.0-win64/.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
