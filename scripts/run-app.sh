#!/usr/bin/env bash
# Runs the app. With a display it simply opens the window. Without one (a
# server, CI) it runs the app under Xvfb, saves a screenshot of the loaded
# window next to the executable and keeps running until interrupted.
set -euo pipefail

app="$(realpath "$1")"
if [ -n "${DISPLAY:-}" ]; then
  exec "$app"
fi

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb
echo "No display: running naltoKAVRI under Xvfb on $DISPLAY"

setsid "$app" &
app_pid=$!
# The app's web processes live in its process group; end them all.
kavri_cleanup_hooks=("kill -- -$app_pid 2>/dev/null" "${kavri_cleanup_hooks[@]}")

screenshot="$(dirname "$app")/naltokavri-window.png"
python3 "$(dirname "${BASH_SOURCE[0]}")/window_screenshot.py" naltoKAVRI "$screenshot"
echo "Screenshot of the loaded window: $screenshot"
echo "The app keeps running; press Ctrl+C to stop it."
wait "$app_pid"
