#!/usr/bin/env bash
# Acceptance of the built server with real scripting clients: run-acceptance.sh DLL.
# Makes a fresh Wine prefix, registers the DLL, runs every .vbs and .js here with cscript, reads
# their "N passed, N failed" lines, unregisters, and fails on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dll=${1:?usage: run-acceptance.sh path/to/ZuvezaVovozev.dll}
[ -f "$dll" ] || { echo "no such DLL: $dll" >&2; exit 2; }

# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
zuv_wine_system_for "$dll"
zuv_wine_prefix

drive_c="$WINEPREFIX/drive_c"
mkdir -p "$drive_c/zuv-programs"
printf '[DESKTOP]\r\nUPFOLDER=C:\\zuv-programs\\\r\n' >"$drive_c/windows/tamselw.ini"
export ZUV_PROGRAM_FOLDER='C:\zuv-programs'
export ZUVEZA_MESSAGE_LOG='C:\zuv-messages.log'
# The studio writes its address here rather than opening a browser.
export ZUVEZA_STUDIO_URL_FILE='C:\zuv-studio-url.txt'

status=0
if ! zuv_wine_tool regsvr32 /s "$(zuv_wine_path "$dll")"; then
  echo "FAIL regsvr32 could not register $dll" >&2
  exit 1
fi
# What registration must leave behind: the class under both ProgIDs, the type library and the
# dual interfaces, so that late- and early-bound clients find everything.
clsid='{06FD867A-6F0B-4390-898D-64F774596F2A}'
registered_keys=(
  "HKCR\\CLSID\\$clsid\\InprocServer32"
  'HKCR\ZuvezaVovozev.RedovoDedediravo\CLSID'
  'HKCR\ZuvezaVovozev.RedovoDedediravo.1\CLSID'
  'HKCR\TypeLib\{4637822A-6BF1-41D6-B3A7-EC3F75C466B7}\1.0'
  'HKCR\Interface\{D2B9BC9D-D2D8-4281-8CDA-18D85BFE956B}'
)
for key in "${registered_keys[@]}"; do
  if ! zuv_wine_tool reg query "$key" >/dev/null 2>&1; then
    echo "FAIL registration left no key $key" >&2
    status=1
  fi
done
if ! zuv_wine_tool reg query "HKCR\\CLSID\\$clsid\\InprocServer32" /v ThreadingModel 2>/dev/null |
  grep -q Apartment; then
  echo "FAIL the class is not registered for the Apartment model" >&2
  status=1
fi
echo "registered $(basename "$dll") with $ZUV_WINE_SYSTEM\\regsvr32"

total_passed=0
total_failed=0
for script in "$here"/*.vbs "$here"/*.js; do
  [ -f "$script" ] || continue
  rm -rf "$drive_c/zuv-programs"/* "$drive_c/zuv-messages.log"
  output=$(zuv_wine_tool cscript //nologo "$(zuv_wine_path "$script")" 2>&1 | tr -d '\r') || true
  printf '%s\n' "$output" | sed "s|^|$(basename "$script"): |"
  summary=$(printf '%s\n' "$output" | grep -E '^[0-9]+ passed, [0-9]+ failed$' | tail -1 || true)
  if [ -z "$summary" ]; then
    echo "FAIL $(basename "$script") ended without its summary line" >&2
    status=1
    continue
  fi
  read -r p _ f _ <<<"$summary"
  total_passed=$((total_passed + p))
  total_failed=$((total_failed + f))
  [ "$f" -eq 0 ] || status=1
done

zuv_wine_tool regsvr32 /s /u "$(zuv_wine_path "$dll")" || status=1
for key in "${registered_keys[@]}"; do
  if zuv_wine_tool reg query "$key" >/dev/null 2>&1; then
    echo "FAIL $key is still registered after DllUnregisterServer" >&2
    status=1
  fi
done
echo "unregistered"

echo "acceptance: $total_passed passed, $total_failed failed"
exit $status
