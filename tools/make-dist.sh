#!/usr/bin/env bash
# The Windows release folders: builds the mingw and mingw32 presets when needed and fills
# dist/win64 and dist/win32 with the stripped DLL, its type library and INSTALL.txt.
# Usage: bash tools/make-dist.sh   (JOBS=N sets the build's parallel jobs, default 6)
set -euo pipefail
cd "$(dirname "$0")/.."

# preset, folder, bitness, the other bitness and its hosts, the regsvr32 to use and a note on it
make_folder() {
  local preset=$1 folder=dist/$2 bits=$3 other=$4 other_hosts=$5 regsvr32=$6 note=$7
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${JOBS:-6}"
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "build/$preset/com/ZuvezaVovozev.dll" "$folder/"
  cp "build/$preset/src/com/generated/zuveza_vovozev.tlb" "$folder/ZuvezaVovozev.tlb"
  # CR LF, as Windows editors expect.
  sed -e "s|@BITS@|$bits|g" -e "s|@OTHER@|$other|g" -e "s|@OTHER_HOSTS@|$other_hosts|g" \
    -e "s|@REGSVR32@|$regsvr32|g" -e "s|@REGSVR32_NOTE@|$note|" -e 's/$/\r/' tools/dist/INSTALL.txt >"$folder/INSTALL.txt"
  echo "$folder: $(cd "$folder" && ls | tr '\n' ' ')"
}

make_folder mingw win64 64 32 "32-bit Office, most older hosts" regsvr32 \
  'regsvr32 is C:\\Windows\\System32\\regsvr32.exe, the 64-bit one.'
make_folder mingw32 win32 32 64 "64-bit Office" '%windir%\\SysWOW64\\regsvr32' \
  'On 32-bit Windows use plain regsvr32 (System32) instead of the SysWOW64 one.'
