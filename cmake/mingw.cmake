# The part of the MinGW-w64 toolchain files that both bitnesses share:
# Debian's cross compilers for ORVANE_MINGW_TRIPLE, and Wine to run the
# Windows programs of the tests.
set(CMAKE_SYSTEM_NAME Windows)

# The win32 threading flavour needs no winpthread DLL beside the module.
find_program(ORVANE_MINGW_GCC NAMES ${ORVANE_MINGW_TRIPLE}-gcc-win32 ${ORVANE_MINGW_TRIPLE}-gcc REQUIRED)
find_program(ORVANE_MINGW_GXX NAMES ${ORVANE_MINGW_TRIPLE}-g++-win32 ${ORVANE_MINGW_TRIPLE}-g++ REQUIRED)
set(CMAKE_C_COMPILER ${ORVANE_MINGW_GCC})
set(CMAKE_CXX_COMPILER ${ORVANE_MINGW_GXX})
set(CMAKE_RC_COMPILER ${ORVANE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Wine of the programs' bitness. Debian keeps the 64-bit loader out of
# PATH; /usr/bin/wine hands a 64-bit program to it as well.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  find_program(ORVANE_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
endif()
find_program(ORVANE_WINE NAMES wine)
if(ORVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_WINE})
endif()
