#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it in the sample emulator directory
# examples/vuno, so that its directory chooser opens right there.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/deps.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # So that the command named below works on a fresh machine too.
  need_packages xvfb xauth >/dev/null || true
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it as: xvfb-run ./scripts/run.sh" >&2
  exit 1
fi

need_packages "${BUILD_PACKAGES[@]}"

cmake --preset default >/dev/null
cmake --build --preset default --target blitedit -j "$(nproc)"

root="$(pwd)"
cd examples/vuno
exec "$root/build/bin/blitedit" "$@"
