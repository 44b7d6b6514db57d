#!/usr/bin/env bash
# Registration for one user, without administrator rights: run-per-user.sh DLL.
# In a fresh Wine prefix, `regsvr32 /n /i:user` must write the class and both ProgIDs under
# HKEY_CURRENT_USER\Software\Classes and nothing of the class per machine; a client of that user
# must then create the object; `regsvr32 /u /n /i:user` must leave no key that names the class,
# its ProgIDs, the type library or an interface, anywhere in the registry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dll=${1:?usage: run-per-user.sh path/to/ZuvezaVovozev.dll}
[ -f "$dll" ] || { echo "no such DLL: $dll" >&2; exit 2; }

# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
zuv_wine_system_for "$dll"
zuv_wine_prefix

clsid='{06FD867A-6F0B-4390-898D-64F774596F2A}'
progid='ZuvezaVovozev.RedovoDedediravo'
# Everything registration names; none of it may remain once unregistered.
names=("$clsid" "$progid" '{4637822A-6BF1-41D6-B3A7-EC3F75C466B7}'
       '{5BDBF3D4-7FA4-4575-9430-8F9F9460B0F0}' '{ABADF8D5-41F2-48FC-B98B-3223C7802E73}'
       '{D2B9BC9D-D2D8-4281-8CDA-18D85BFE956B}' '{C2D25D30-D2E5-4553-A9F0-B9D168032ABE}'
       '{C446ADBF-9C98-4D98-9ECD-AF54BCF87472}')
user_classes='HKCU\Software\Classes'
user_keys=("$user_classes\\CLSID\\$clsid\\InprocServer32" "$user_classes\\$progid\\CLSID"
           "$user_classes\\$progid.1\\CLSID")
status=0
fail() {
  echo "FAIL $*" >&2
  status=1
}

# Registry lines (from the prefix's registry files, saved when its server stops) naming any of
# the names above.
registry_mentions() {
  wineserver -w
  grep -i -F "${names[@]/#/-e}" "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true
}
[ -z "$(registry_mentions)" ] || fail "a fresh prefix already names the server"

dll_path=$(zuv_wine_path "$dll")
zuv_wine_tool regsvr32 /s /n /i:user "$dll_path" || fail "regsvr32 /n /i:user failed"
for key in "${user_keys[@]}"; do
  zuv_wine_tool reg query "$key" >/dev/null 2>&1 || fail "per-user registration left no $key"
done
for key in "HKLM\\Software\\Classes\\CLSID\\$clsid" "HKLM\\Software\\Classes\\$progid"; do
  ! zuv_wine_tool reg query "$key" >/dev/null 2>&1 || fail "per-user registration wrote $key"
done
[ -n "$(registry_mentions)" ] || fail "the registry files show no registration: is the check blind?"

# Windows shows HKCU\Software\Classes inside HKCR to that user's programs; a Wine without that
# view cannot create a per-user class, so the client check is skipped there, never passed.
zuv_wine_tool reg add "$user_classes\\ZuvezaVovozev.MergeProbe" /f >/dev/null 2>&1
if zuv_wine_tool reg query 'HKCR\ZuvezaVovozev.MergeProbe' >/dev/null 2>&1; then
  output=$(zuv_wine_tool cscript //nologo "$(zuv_wine_path "$here/per-user/create.vbs")" 2>&1 |
    tr -d '\r') || true
  printf 'create.vbs: %s\n' "$output"
  [ "$output" = "created 0" ] || fail "CreateObject(\"$progid\") after a per-user registration"
else
  echo "SKIPPED: CreateObject after a per-user registration: this Wine does not show" \
    "HKEY_CURRENT_USER\\Software\\Classes in HKEY_CLASSES_ROOT" >&2
fi
zuv_wine_tool reg delete "$user_classes\\ZuvezaVovozev.MergeProbe" /f >/dev/null 2>&1

zuv_wine_tool regsvr32 /s /u /n /i:user "$dll_path" || fail "regsvr32 /u /n /i:user failed"
left=$(registry_mentions)
[ -z "$left" ] || fail "keys left after unregistering per user:"$'\n'"$left"

[ $status -eq 0 ] && echo "per-user registration: registered, unregistered, nothing left"
exit $status
