#!/usr/bin/env bash
# Shared set-up of ./play and ./test: install what is missing, configure, build, forge the art.
#   scripts/setup.sh release|debug
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  fonts-wqy-microhei nlohmann-json3-dev libgtest-dev
  libcairo2-dev libpango1.0-dev libsndfile1-dev fonts-lxgw-wenkai
  clang libclang-rt-14-dev
  xvfb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
case "$kind" in
  release)
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release -j "$jobs" --target vornakel vornakel-forge assets
    ;;
  debug)
    cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DVORNAKEL_SANITIZE=ON >/dev/null
    cmake --build build/debug -j "$jobs"
    ;;
  *)
    echo "usage: scripts/setup.sh release|debug" >&2
    exit 2
    ;;
esac
