# The Emscripten toolchain, wherever the emscripten package put it: presets
# cannot ask em-config, so this file asks it and hands over to the
# toolchain's own file.
find_program(KELVARO_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${KELVARO_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE KELVARO_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
include(${KELVARO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# How the page is compiled, wherever it is configured from. Exceptions are
# WebAssembly's own: no JavaScript wrapper around every call that may throw.
# Link-time optimisation and -Oz at every step, and no run-time type
# information beyond what thrown exceptions carry: the module is the page's
# largest download.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -fno-rtti -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -flto")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz -DNDEBUG" CACHE STRING "Flags for MinSizeRel builds")
