# Sourced by the Wine scripts: the environment they run Wine in, and the making of a prefix.
zuv_wine_env() {
  export WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko installer: this machine has neither, and a prefix needs neither.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY
}

# Makes the prefix $WINEPREFIX with wineboot -i. A boot that fails is tried again in a fresh
# prefix; when the last try fails too, what wineboot printed goes to stderr.
zuv_wine_boot() {
  local log="$WINEPREFIX.boot.log" attempt
  for attempt in 1 2 3; do
    mkdir -p "$WINEPREFIX"
    # Bounded: a boot that hangs counts as a failed one.
    if timeout 300 wineboot -i >"$log" 2>&1 && timeout 120 wineserver -w >>"$log" 2>&1; then
      rm -f "$log"
      return 0
    fi
    echo "wineboot failed (try $attempt of 3) in $WINEPREFIX" >&2
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    sleep 2
  done
  echo "Wine could not make a prefix; the last wineboot printed:" >&2
  sed 's/^/  | /' "$log" >&2
  rm -f "$log"
  return 1
}

zuv_wine_cleanup() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
}

# A fresh prefix in a temporary folder, removed when the sourcing shell exits.
zuv_wine_prefix() {
  export WINEPREFIX
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zuveza-wine.XXXXXX")
  zuv_wine_env
  trap zuv_wine_cleanup EXIT
  zuv_wine_boot
}

# Z:\ path of a Unix path, as Windows programs in the prefix see it.
zuv_wine_path() {
  local absolute
  absolute=$(realpath "$1")
  printf 'Z:%s' "${absolute//\//\\}"
}

# The PE machine of an executable or DLL, as four hex digits: 014c (i386) or 8664 (x86-64).
zuv_pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# Points ZUV_WINE_SYSTEM and ZUV_WINE_LOADER at the system folder and the Wine loader of one
# bitness (32 or 64). In a 64-bit prefix a 32-bit DLL is registered and loaded by the programs
# in syswow64, which see the 32-bit view of the registry. Once 32-bit Wine is installed, plain
# `wine` starts even C:\windows\system32 programs as 32-bit ones, so the 64-bit programs need
# the 64-bit loader itself.
zuv_wine_bitness() {
  case "$1" in
    32)
      ZUV_WINE_SYSTEM='C:\windows\syswow64'
      ZUV_WINE_LOADER=wine
      ;;
    64)
      ZUV_WINE_SYSTEM='C:\windows\system32'
      if [ -x /usr/lib/wine/wine64 ]; then
        ZUV_WINE_LOADER=/usr/lib/wine/wine64
      elif command -v wine64 >/dev/null; then
        ZUV_WINE_LOADER=wine64
      else
        ZUV_WINE_LOADER=wine
      fi
      ;;
    *)
      echo "no Wine of $1 bits" >&2
      return 1
      ;;
  esac
}

# The bitness of the given DLL, as zuv_wine_bitness sets it.
zuv_wine_system_for() {
  case "$(zuv_pe_machine "$1")" in
    014c) zuv_wine_bitness 32 ;;
    8664) zuv_wine_bitness 64 ;;
    *)
      echo "not a DLL for i386 or x86-64: $1" >&2
      return 1
      ;;
  esac
}

# Runs one of those programs: zuv_wine_tool regsvr32 /s DLL.
zuv_wine_tool() {
  local tool=$1
  shift
  "$ZUV_WINE_LOADER" "$ZUV_WINE_SYSTEM\\$tool.exe" "$@"
}
