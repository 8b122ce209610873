#!/usr/bin/env bash
# Draws which folder of src/ includes which (one "from -> to  count" line per pair) and fails
# on an include that runs up the layers, or on an area that reaches into the windows instead
# of taking the shell ports.
#   base < editor, widgets < app (the shell) < store < the areas < program
# Any folder not named here is an area (src/<area>/ or src/tools/<x>/).
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
cd "$src"

folder() { # the layer folder of a path under src/
    case "$1" in
    tools/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "${1%%/*}" ;;
    esac
}
rank() {
    case "$1" in
    base) echo 0 ;;
    editor | widgets) echo 1 ;;
    app) echo 2 ;;
    store) echo 3 ;;
    program) echo 9 ;;
    *) echo 4 ;;
    esac
}
# The windows themselves; areas get app/shell_ports.h instead.
windows='app/(edit_form|frame_form)\.h'

status=0
edges=$(
    grep -rEo --include='*.h' --include='*.cpp' '^#include "[^"]+"' . |
        sed -E 's|^\./||; s|:#include "| |; s|"$||' |
        while read -r file included; do
            [ -e "$included" ] || continue # a generated or test header
            echo "$(folder "$file") $(folder "$included") $file $included"
        done
)
while read -r from to file included; do
    [ -n "$from" ] || continue
    if [ "$(rank "$from")" -lt "$(rank "$to")" ]; then
        echo "upward include: $file includes $included ($from -> $to)" >&2
        status=1
    fi
    if [ "$(rank "$from")" -gt 2 ] && [ "$from" != program ] && [[ $included =~ ^$windows$ ]]; then
        echo "window include in an area: $file includes $included (use app/shell_ports.h)" >&2
        status=1
    fi
done <<<"$edges"
echo "$edges" | awk '$1 != $2 { print $1 " -> " $2 }' | sort | uniq -c | awk '{ print $2, $3, $4, " " $1 }'
exit $status
