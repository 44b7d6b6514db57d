#!/usr/bin/env bash
# Crash consistency and races of the program store, through the zuveza host:
#   new-race   two `zuveza new Same` at once: exactly one may win, the file is the winner's
#   var-race   two `add-var` on one program at once: both variables must be in the file
#   kill-save  set-code / add-var killed at a random moment: the file stays loadable, and the
#              next save leaves no temporary behind
# Prints the losses of each; exits 1 when there is any.
# Usage: bench/save_races.sh [ZUVEZA] [TRIALS]   (defaults: build/default/src/cli/zuveza, 200)
set -u
zuveza=$(realpath "${1:-build/default/src/cli/zuveza}")
trials=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_folder() {
  rm -rf "$work/p" && mkdir -p "$work/p"
  printf '[DESKTOP]\nUPFOLDER=%s/p/\n' "$work" >"$work/settings.ini"
}
z() { "$zuveza" --settings "$work/settings.ini" "$@"; }

printf 'y = x\n' >"$work/a.txt"
printf 'y = x * 2\n' >"$work/b.txt"

new_losses=0
for ((i = 0; i < trials; i++)); do
  fresh_folder
  z new Same --code "$work/a.txt" --var x:input --var y:output >/dev/null 2>&1 &
  first=$!
  z new Same --code "$work/b.txt" --var x:input --var y:output >/dev/null 2>&1 &
  second=$!
  wait $first; a=$?
  wait $second; b=$?
  stored=$(z show Same --code 2>/dev/null | tr -d '\r')
  # A loss: both report success, or the file is not the code of the one that did.
  if [[ $a -eq 0 && $b -eq 0 ]] || [[ $a -eq 0 && $stored != "y = x" ]] ||
     [[ $b -eq 0 && $stored != "y = x * 2" ]] || [[ $a -ne 0 && $b -ne 0 ]]; then
    new_losses=$((new_losses + 1))
  fi
done
echo "new-race: $new_losses losses in $trials trials"

var_losses=0
for ((i = 0; i < trials; i++)); do
  fresh_folder
  z new P --code "$work/a.txt" --var x:input --var y:output >/dev/null 2>&1
  z add-var P --var u:other >/dev/null 2>&1 &
  first=$!
  z add-var P --var v:other >/dev/null 2>&1 &
  second=$!
  wait $first; a=$?
  wait $second; b=$?
  shown=$(z show P 2>/dev/null)
  # A loss: a command that reported success whose variable is not in the file.
  if { [[ $a -eq 0 ]] && ! grep -q $'^  u\t' <<<"$shown"; } ||
     { [[ $b -eq 0 ]] && ! grep -q $'^  v\t' <<<"$shown"; }; then
    var_losses=$((var_losses + 1))
  fi
done
echo "var-race: $var_losses losses in $trials trials"

damaged=0
leftover=0
fresh_folder
z new K --code "$work/a.txt" --var x:input --var y:output >/dev/null 2>&1
for ((i = 0; i < trials; i++)); do
  if ((i % 2)); then
    z set-code K --code "$work/$([[ $((i % 4)) -eq 1 ]] && echo a || echo b).txt" >/dev/null 2>&1 &
  else
    z add-var K --var "k$i:other" >/dev/null 2>&1 &
  fi
  victim=$!
  sleep "0.00$((RANDOM % 10))"
  kill -9 $victim 2>/dev/null
  wait $victim 2>/dev/null
  z show K >/dev/null 2>&1 || damaged=$((damaged + 1))
done
# The next save removes what the killed ones left.
z set-code K --code "$work/a.txt" >/dev/null 2>&1
leftover=$(find "$work/p" -name '.*.tmp' | wc -l)
locks=$(find "$work/p" -name '.*.lock' | wc -l)
echo "kill-save: $damaged unloadable files after $trials kills; $leftover temporaries and" \
  "$locks lock files left after the next save"

((new_losses + var_losses + damaged + leftover + locks == 0))
