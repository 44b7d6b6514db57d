# What both MinGW-w64 cross builds share; the including toolchain file sets ZUV_MINGW_TRIPLE
# (x86_64-w64-mingw32 or i686-w64-mingw32) and ZUV_MINGW_WINE_TLB_DIR (where Wine keeps the
# stdole2.tlb of that bitness).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ZUV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUV_MINGW_TRIPLE}-windres)
set(ZUV_WIDL ${ZUV_MINGW_TRIPLE}-widl CACHE STRING "IDL compiler")
set(ZUV_WINE_TLB_DIR ${ZUV_MINGW_WINE_TLB_DIR} CACHE PATH "stdole2.tlb")

set(CMAKE_FIND_ROOT_PATH /usr/${ZUV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: Wine then needs no MinGW DLLs next to the executables.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests share one prefix inside the build tree; wine-run.sh makes it on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/com/wine-run.sh
                                   ${CMAKE_BINARY_DIR}/wineprefix)
