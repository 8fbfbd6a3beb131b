# The Emscripten toolchain, wherever the emscripten package put it: presets
# cannot ask em-config, so this file asks it and hands over to the
# toolchain's own file.
find_program(KELVARO_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${KELVARO_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE KELVARO_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
include(${KELVARO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
