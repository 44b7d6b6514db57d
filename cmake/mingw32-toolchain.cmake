# Cross build for 32-bit Windows (32-bit hosts, 32-bit Office) with MinGW-w64 (posix threads);
# tests run under 32-bit Wine (package wine32:i386).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZUV_MINGW_TRIPLE i686-w64-mingw32)
set(ZUV_MINGW_WINE_TLB_DIR /usr/lib/i386-linux-gnu/wine/i386-windows)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
