# Cross build for 32-bit Windows (32-bit hosts, 32-bit Office) with MinGW-w64 (posix threads);
# tests run under 32-bit Wine (package wine32:i386).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZUV_MINGW_TRIPLE i686-w64-mingw32)
set(ZUV_MINGW_WINE_TLB_DIR /usr/lib/i386-linux-gnu/wine/i386-windows)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Doubles computed in SSE2 registers, as on x86-64: the x87 default keeps 80-bit intermediates,
# which moves Basic's rounding of halves (Round(2.675, 2) gives 2.67 instead of 2.68).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
