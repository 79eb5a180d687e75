#!/usr/bin/env bash
# Starts the game in a window when there is a display, else says so and plays the headless demo.
set -euo pipefail
bin="$1"; shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --has-window >/dev/null 2>&1; then
  exec "$bin" "$@"
fi
echo "No display found: playing the headless demo instead."
exec "$bin" --headless --demo "$@"
