#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program as a new user would:
# no VELQUINT_HOME, an empty home folder, nothing but the prefix. The program shows its window,
# keeps its files in the user's data folder (the prefix stays as installed) and F1 opens the
# installed help through the desktop's opener.
set -u
build="$1"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -z "${KEEP:-}" ] && rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install: $*"; [ -f "$work/out.log" ] && cat "$work/out.log"; exit 1; }
# Waits up to ten seconds for a command to succeed.
wait_for() { for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done; return 1; }
window_named() { local w; w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1); [ -n "$w" ] && echo "$w"; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
app_id=org.example.velquint.Velquint5
for f in bin/velquint5 bin/velquint-compress share/velquint5/Help/index.htm \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/velquint5.svg share/man/man1/velquint5.1 \
         share/doc/velquint5/LICENSE; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -n "$(find "$prefix" -path '*/velquint5/vq_preview_engine.so')" ] ||
  fail "not installed: the preview engine module"
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop file not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/metainfo.log" 2>&1 ||
  { cat "$work/metainfo.log"; fail "metainfo not valid"; }

# A new user: fresh folders, no program folder of its own, and a stand-in for the desktop's
# opener (xdg-open) that records what it was asked to open.
export HOME="$work/user"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_STATE_HOME="$HOME/.local/state" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
unset VELQUINT_HOME VELQUINT_CONFIG
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/opener" && chmod 700 "$XDG_RUNTIME_DIR"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' "$work/opened" > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
export PATH="$work/opener:$PATH"
page="$work/page.htm"
printf '<HTML>\r\n</HTML>\r\n' > "$page"
(cd "$prefix" && find . | sort) > "$work/prefix.before"

"$prefix/bin/velquint5" "$page" > "$work/out.log" 2>&1 &
pid=$!
wait_for window_named 'Velquint 5 - \[page.htm\]' > /dev/null || fail "no main window with the page"
sleep 1.5 # the welcome window may come after a second; keys go to the main window after it
xdotool windowfocus --sync "$(window_named 'Velquint 5 - \[page.htm\]')"; sleep 0.3
xdotool key F1
wait_for test -s "$work/opened" || fail "F1 opened nothing"
help="$XDG_DATA_HOME/velquint5/Help/index.htm"
grep -qF "$help" "$work/opened" || fail "F1 opened $(cat "$work/opened"), not $help"
cmp -s "$help" "$prefix/share/velquint5/Help/index.htm" || fail "the help was not copied from the prefix"

kill -TERM "$pid"
( sleep 10; kill -9 "$pid" 2>/dev/null ) &
dog=$!
wait "$pid"; rc=$?
kill "$dog" 2>/dev/null; wait "$dog" 2>/dev/null; pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc"
(cd "$prefix" && find . | sort) | diff "$work/prefix.before" - || fail "the program wrote into the prefix"
echo "install: installed layout valid; the installed program ran from the prefix and opened its help"
