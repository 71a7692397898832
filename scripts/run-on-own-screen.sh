#!/usr/bin/env bash
# Runs a command on a virtual screen of its own size: `run-on-own-screen.sh 1280x720x24 program args...`.
# The X server picks a free display itself (-displayfd) and reports it once it takes connections, so runs
# side by side never race for one number, as `xvfb-run -a` can.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: run-on-own-screen.sh WIDTHxHEIGHTxDEPTH command [args...]" >&2
  exit 2
fi
screen="$1"
shift

ready=$(mktemp)
log=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" 2>"$log" &
server=$!
# The command's status is the script's, whatever the server does as it is stopped.
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$ready" "$log"' EXIT

display=""
for _ in $(seq 1 200); do
  display=$(tr -d '\n' <"$ready")
  [ -n "$display" ] && break
  kill -0 "$server" 2>/dev/null || { echo "run-on-own-screen.sh: Xvfb did not start:" >&2; cat "$log" >&2; exit 1; }
  sleep 0.05
done
[ -n "$display" ] || { echo "run-on-own-screen.sh: Xvfb reported no display" >&2; exit 1; }

status=0
DISPLAY=":$display" "$@" || status=$?
exit $status
