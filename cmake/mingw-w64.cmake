# Cross-builds the Windows executable with Debian's mingw-w64, as a single
# static file needing no DLL beyond the system's. The Win32 threads variant:
# the tool runs on one thread, and the POSIX variant would link a threads
# library (winpthread) into it for the C++ run-time's own locks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A link-time optimisation in one partition: split into several, mingw-w64's
# GCC 12 crashes on the C++ library's inline code that two partitions share
# (internal compiler error in binds_to_current_def_p).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -flto-partition=one")
