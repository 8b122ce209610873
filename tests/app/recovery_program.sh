#!/usr/bin/env bash
# The real program under a virtual X display, with real keys and real signals: typing into a
# page journals it, kill -9 leaves the journal, the next start asks and Enter recovers the
# page modified under its name; SIGTERM with a modal error box open exits 0 with the journal
# written; SIGTERM during a start-up error box exits 0 too.
set -u
program="$1"
command -v xdotool > /dev/null || { echo "recovery: xdotool is missing"; exit 77; }
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -z "${KEEP:-}" ] && rm -rf "$work"' EXIT
export VELQUINT_HOME="$work/home" VELQUINT_CONFIG="$work/config" XDG_STATE_HOME="$work/state"
recovery="$work/state/velquint5/recovery"
site="$work/my site"
page="$site/page one.htm"
mkdir -p "$site"
printf '<HTML>\r\n</HTML>\r\n' > "$page"

# SHOT=file.png keeps a screenshot of the failure.
fail() { echo "recovery: $*"; [ -n "${SHOT:-}" ] && import -window root "$SHOT"; [ -f "$work/out.log" ] && cat "$work/out.log"; exit 1; }
# Waits up to ten seconds for a command to succeed.
wait_for() { for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done; return 1; }
# The id of a shown window with exactly this name; fails when there is none.
window_named() { local w; w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1); [ -n "$w" ] && echo "$w"; }
journals() { ls "$recovery"/*.journal 2>/dev/null; }
journal_has() { local j; j=$(journals) && [ "$(echo "$j" | wc -l)" -eq 1 ] && grep -qF "$1" "$j"; }
start() { "$program" "$@" > "$work/out.log" 2>&1 & pid=$!; }
# Sends SIGTERM and sets rc to the exit code; a program still running after ten seconds is
# killed (rc 137).
terminate() {
  kill -TERM "$pid"
  ( sleep 10; kill -9 "$pid" 2>/dev/null ) &
  local dog=$!
  wait "$pid"; rc=$?
  kill "$dog" 2>/dev/null; wait "$dog" 2>/dev/null; pid=""
}
type_into() { xdotool windowfocus --sync "$1"; sleep 0.2; xdotool type --delay 20 "$2"; }

# 1. Typing is journaled; kill -9 leaves the journal behind.
start "$page"
wait_for window_named 'Velquint 5 - \[page one.htm\]' > /dev/null || fail "no main window with the page"
sleep 1.5 # the welcome window comes after a second; keys go to the main window after it
main=$(window_named 'Velquint 5 - \[page one.htm\]')
type_into "$main" "typed by hand"
wait_for journal_has "typed by hand" || fail "no journal with the typed text"
head -1 "$(journals)" | grep -qF "my%20site/page%20one.htm" || fail "journal header lacks the file name"
old_journal=$(journals)
kill -9 "$pid"; wait "$pid" 2>/dev/null; pid=""
[ -f "$old_journal" ] || fail "kill -9 lost the journal"
no_windows() { [ -z "$(xdotool search --name 'Velquint 5' 2>/dev/null)" ]; }
wait_for no_windows || fail "the killed program's windows stayed"

# 2. The next start asks once; Enter recovers the page, modified and not saved.
start
wait_for window_named "Recover Documents" > /dev/null || fail "no recovery question"
sleep 0.5 # let the dialog settle before it gets the keyboard
xdotool windowfocus --sync "$(window_named "Recover Documents")"; sleep 0.3; xdotool key Return
question_gone() { ! window_named "Recover Documents" > /dev/null; }
wait_for question_gone || fail "Enter did not answer the question"
wait_for window_named 'Velquint 5 - \[page one.htm\]' > /dev/null || fail "page not recovered under its name"
wait_for bash -c "[ ! -e '$old_journal' ]" || fail "the killed run's journal was not taken over"
wait_for journal_has "typed by hand" || fail "the recovered page is not journaled"
grep -qF "typed by hand" "$page" && fail "the recovered page was saved without asking"

# 3. SIGTERM with a modal error box open: the page's folder is gone, so Ctrl+S fails.
main=$(window_named 'Velquint 5 - \[page one.htm\]')
type_into "$main" " and more"
rm -rf "$site"
before=$(xdotool search --onlyvisible --name '^Velquint 5$' | sort)
xdotool key ctrl+s
box_appeared() { [ -n "$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '^Velquint 5$' | sort))" ]; }
wait_for box_appeared || fail "no error box after a failed save"
terminate
[ "$rc" = 0 ] || fail "SIGTERM with an error box open: exit $rc"
# The recovered page opens with the caret at its start.
journal_has " and moretyped by hand" || fail "SIGTERM did not journal the last edit"

# 4. SIGTERM during a start-up error box (a file that cannot be opened).
rm -rf "$recovery"
start "$work/missing.htm"
wait_for window_named "Velquint 5" > /dev/null || fail "program did not start"
wait_for bash -c "[ \$(xdotool search --onlyvisible --name '^Velquint 5\$' | wc -l) -ge 2 ]" || fail "no start-up error box"
terminate
[ "$rc" = 0 ] || fail "SIGTERM during a start-up error box: exit $rc"

echo "recovery: journal after typing, kill -9, Enter recovers; SIGTERM with an error box exits 0"
