#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. Does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libepoxy-dev libbox2d-dev
  libstb-dev libspng-dev libturbojpeg0-dev libutf8proc-dev nlohmann-json3-dev zlib1g-dev libzip-dev libpcre2-dev
  libfmt-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-noto-core fonts-droid-fallback xvfb xauth libgl1-mesa-dri python3
  clang-16 libclang-rt-16-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
