#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own: wine-run.sh PREFIX PROGRAM ARGS...
# The prefix is made on first use, under a lock so that parallel tests share it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

# Always the given prefix: the tests rewrite its settings file, never a user's own prefix.
export WINEPREFIX=$1
shift
zuv_wine_env
if [ ! -f "$WINEPREFIX/.zuv-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.zuv-ready" ]; then
      zuv_wine_boot
      touch "$WINEPREFIX/.zuv-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# A client that connects while the shared server is shutting down dies before the program
# starts ("wine client error: ... Connection reset by peer"), and a loader that loses a race
# with the server fails before it either ("could not load kernel32.dll"), and a start that the
# busy server refuses says "Application could not be started" (on stdout); only those
# failures, where the program never ran, are tried again.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
for attempt in 1 2 3; do
  status=0
  # Into files, not pipes: a Wine process that outlives the program (the desktop, services)
  # keeps its output open, and a reader of a pipe would wait for it.
  wine "$@" >"$output" 2>"$errors" || status=$?
  cat "$output"
  cat "$errors" >&2
  if [ "$status" -eq 0 ] ||
    ! grep -q -e "wine client error" -e "could not load kernel32.dll" \
      -e "Application could not be started" "$output" "$errors"; then
    exit "$status"
  fi
  sleep 1
done
exit "$status"
