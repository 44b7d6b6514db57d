#!/usr/bin/env bash
# Rebuilds the example folder from examples/code/ in a scratch copy and compares it with the
# committed one byte for byte: the committed files are what the script writes.
#   make_examples_test.sh EXAMPLES_DIR ZUVEZA
set -euo pipefail
examples="$1"
zuveza="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$examples" "$scratch/examples"
bash "$scratch/examples/make_examples.sh" "$zuveza" > "$scratch/log" 2>&1 || {
  cat "$scratch/log"
  exit 1
}
diff -r "$examples/userprograms" "$scratch/examples/userprograms"
# A tool that does not run leaves the folder as it is.
if bash "$scratch/examples/make_examples.sh" "$scratch/no-such-zuveza" 2>/dev/null; then
  echo "make_examples.sh ran without its tool"
  exit 1
fi
diff -r "$examples/userprograms" "$scratch/examples/userprograms"
echo "examples rebuilt byte for byte"
