#!/usr/bin/env bash
# The real program's command line, on the test's X display.
set -u
program="$1"
work=$(mktemp -d)
trap 'kill -9 $first 2>/dev/null; rm -rf "$work"' EXIT
first=
export VELQUINT_HOME="$work/home" VELQUINT_CONFIG="$work/config" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "command line: $*"; exit 1; }

# --help and --version need no display at all.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help > "$work/help" 2> "$work/help.err"
[ $? -eq 0 ] || fail "--help did not exit 0"
grep -q '^Usage: velquint5' "$work/help" || fail "--help printed no usage: $(cat "$work/help" "$work/help.err")"
[ "$(env -u DISPLAY "$program" --version)" = "velquint5 5.0" ] || fail "--version"
env -u DISPLAY "$program" --no-such-option > "$work/bad" 2> "$work/bad.err"
[ $? -eq 2 ] || fail "an unknown option did not exit 2"
[ -s "$work/bad" ] && fail "an unknown option printed to standard output"
grep -q 'Usage' "$work/bad.err" || fail "an unknown option printed no usage line"

# A second start hands its file to the running program and ends.
printf '<P>first</P>\r\n' > "$work/a.htm"
printf '<P>second</P>\r\n' > "$work/b.htm"
"$program" "$work/a.htm" > "$work/first.log" 2>&1 &
first=$!
for _ in $(seq 1 100); do
  ls "$XDG_RUNTIME_DIR"/velquint5-* >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$XDG_RUNTIME_DIR"/velquint5-* >/dev/null 2>&1 || fail "the first program opened no channel"
timeout 20 "$program" "$work/b.htm" > "$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second start ended with $rc: $(cat "$work/second.log")"
kill -0 "$first" 2>/dev/null || fail "the first program is gone: $(cat "$work/first.log")"
kill -TERM "$first"
wait "$first"
echo "command line: help, version, bad option and hand-over work"
