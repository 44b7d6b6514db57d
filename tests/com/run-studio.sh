#!/usr/bin/env bash
# The studio of the Automation server under Wine: run-studio.sh HOST DLL NODE.
# Registers the DLL in a fresh prefix, starts the test host (which shows the explorer and pumps
# messages until the library may unload) with the studio's address going to a file, drives the
# pages from Linux's Chromium, and checks what the host and the browser road reported.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=${1:?usage: run-studio.sh HOST DLL NODE}
dll=${2:?usage: run-studio.sh HOST DLL NODE}
node=${3:?usage: run-studio.sh HOST DLL NODE}
if [ ! -x /usr/bin/chromium ]; then
  echo "SKIPPED: /usr/bin/chromium is not installed"
  exit 0
fi

# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zuveza-wine.XXXXXX")
zuv_wine_env
host_pid=
cleanup() {
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  zuv_wine_cleanup
}
trap cleanup EXIT
if ! zuv_wine_boot || [ "$(timeout 120 wine cmd /c echo wine-runs 2>&1 | tr -d '\r')" != wine-runs ]; then
  echo "SKIPPED: Wine cannot start its own programs on this machine"
  exit 0
fi

drive_c="$WINEPREFIX/drive_c"
mkdir -p "$drive_c/zuv-programs"
printf '[DESKTOP]\r\nUPFOLDER=C:\\zuv-programs\\\r\n' >"$drive_c/windows/tamselw.ini"
export ZUVEZA_MESSAGE_LOG='C:\zuv-messages.log'
export ZUVEZA_STUDIO_URL_FILE='C:\zuv-studio-url.txt'
# The regsvr32 of the DLL's bitness, which writes into the registry view its clients read.
zuv_wine_system_for "$dll"
zuv_wine_tool regsvr32 /s "$(zuv_wine_path "$dll")" ||
  { echo "FAIL regsvr32 could not register $dll"; exit 1; }

# The host finds the DLL through its registration, as any client does.
"$ZUV_WINE_LOADER" "$(zuv_wine_path "$host")" >"$WINEPREFIX/host.log" 2>&1 &
host_pid=$!
url_file="$drive_c/zuv-studio-url.txt"
for _ in $(seq 1 600); do
  [ -s "$url_file" ] && break
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.2
done
if [ ! -s "$url_file" ]; then
  echo "FAIL the host wrote no studio address"
  cat "$WINEPREFIX/host.log"
  exit 1
fi
url=$(tr -d '\r\n' <"$url_file")
echo "studio at ${url%%\?*}"

status=0
"$node" "$here/studio_wine_road.mjs" "$url" "$drive_c/zuv-programs" "$drive_c/zuv-messages.log" || status=1
host_status=0
wait "$host_pid" || host_status=$?
host_pid=
tr -d '\r' <"$WINEPREFIX/host.log"
if [ "$host_status" -ne 0 ]; then
  echo "FAIL the host ended with $host_status"
  status=1
fi
zuv_wine_tool regsvr32 /s /u "$(zuv_wine_path "$dll")" || status=1
exit $status
