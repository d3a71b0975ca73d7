#!/usr/bin/env bash
# The desktop benchmark in a real window: on the current display, or on a virtual X server
# (Xvfb) when there is none.  Arguments go to the benchmark (--renderer gpu|software|auto...).
#   bench/desktop.sh [BUILD_DIR] [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ $# -gt 0 ] && [ -d "$1" ]; then
  build=$1
  shift
fi
bench=$build/vornakel_desktop_bench
if [ ! -x "$bench" ]; then
  echo "no $bench: build it with cmake --build $build --target vornakel_desktop_bench assets" >&2
  exit 2
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bench" "$@"
elif command -v xvfb-run >/dev/null; then
  echo "no display: measuring in a window on Xvfb (a software-only X server)"
  exec xvfb-run -a -s "-screen 0 1600x900x24 -nolisten tcp" "$bench" "$@"
else
  echo "no display and no Xvfb (Debian package xvfb): measuring on SDL's invisible display," \
    "which is not a real window" >&2
  SDL_VIDEODRIVER=dummy exec "$bench" "$@"
fi
