#!/usr/bin/env bash
# Starts the real program on the test's X display, waits for the main window and the startup
# window, then asks it to quit and expects a clean exit.
set -u
program="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELQUINT_HOME="$work/home" VELQUINT_CONFIG="$work/config" XDG_STATE_HOME="$work/state"
"$program" > "$work/out.log" 2>&1 &
pid=$!
# Windows of the program titled "Velquint 5", leaving out the 340x61 splash: the main window
# and, after a second, the startup window.
count_windows() { xwininfo -root -tree 2>/dev/null | grep '"Velquint 5": ("velquint5"' | grep -vc ' 340x61+'; }
for _ in $(seq 1 100); do
  [ "$(count_windows)" -ge 2 ] && break
  sleep 0.1
done
found=$(count_windows)
kill -TERM "$pid"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "smoke: the program did not quit"; kill -9 "$pid"; exit 1
fi
wait "$pid"; rc=$?
if [ "$found" -lt 2 ]; then
  echo "smoke: expected the main window and the startup window, saw $found"; cat "$work/out.log"; exit 1
fi
[ -f "$VELQUINT_CONFIG/velquint5.ini" ] || { echo "smoke: speed bar layout not written"; exit 1; }
[ "$rc" -eq 0 ] || { echo "smoke: exit code $rc"; cat "$work/out.log"; exit 1; }
echo "smoke: main window and startup window shown; clean exit"
