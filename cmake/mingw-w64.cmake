# Cross build of the Windows deliverables with MinGW-w64 on Linux:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DPARVELO_TESTS=OFF
# The POSIX-threads variant of the compiler, so that the standard library's
# threads and sleep are available; the programs link statically (app/CMakeLists.txt),
# and x86_64 as the processor makes ExactFloat add SSE2 arithmetic without FMA.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PARVELO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PARVELO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PARVELO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PARVELO_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PARVELO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that cannot run here are run under wine when one is installed.
find_program(PARVELO_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PARVELO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PARVELO_WINE})
endif()
