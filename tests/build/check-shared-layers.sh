#!/usr/bin/env bash
# Fails when a test program carries its own static copy of the world layer instead of linking the shared
# one: with static copies the sanitizer build grew past 10 GB.
set -euo pipefail
program="$1"
if ! readelf -d "$program" | grep -q 'NEEDED.*libworld\.so'; then
  echo "$program does not link libworld.so" >&2
  exit 1
fi
