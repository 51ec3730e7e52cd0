# Cross build for Windows x86-64 with Debian's mingw-w64 (GCC, posix thread
# model, so std::thread and friends work) and its windres.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KAVRI_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KAVRI_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVRI_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KAVRI_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KAVRI_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KAVRI_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the target's own prefix only (the mingw
# sysroot and the libraries built from Debian's sources), never from the
# build machine's /usr; programs are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${KAVRI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test executables run under wine on this machine.
find_program(KAVRI_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KAVRI_WINE64 NAMES wine64 wine)
if(KAVRI_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVRI_WINE64})
endif()
