#!/usr/bin/env bash
# ./run as a newcomer starts it, without a display: its own build steps stubbed out, the game replaced by
# a stand-in that records the arguments it was given.
set -euo pipefail
run="${1:?usage: RunScriptTest.sh path/to/run}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/tree/build/release/src/app" "$work/bin"
cp "$run" "$work/tree/run"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "$@" >"%s/args"\n' "$work" >"$work/tree/build/release/src/app/kestrel"
chmod +x "$work/tree/run" "$work/tree/scripts/install-deps.sh" "$work/bin/cmake" \
  "$work/tree/build/release/src/app/kestrel"

start() { env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" "$work/tree/run" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

start --headless --frames 10 2>"$work/err" || fail "headless refused: $(cat "$work/err")"
[ "$(cat "$work/args")" = "--headless --frames 10" ] || fail "the game got '$(cat "$work/args")'"
rm -f "$work/args"

start --help >/dev/null 2>"$work/err" || fail "help refused: $(cat "$work/err")"
[ "$(cat "$work/args")" = "--help" ] || fail "the game got '$(cat "$work/args")' for --help"
rm -f "$work/args"

# A window without a display is refused before the game starts, with the way out.
if start 2>"$work/err"; then fail "a window started without a display"; fi
grep -q -- "--headless" "$work/err" || fail "no hint: $(cat "$work/err")"
[ ! -e "$work/args" ] || fail "the game was started"
echo "ok"
