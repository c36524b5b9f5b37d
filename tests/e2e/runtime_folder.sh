#!/usr/bin/env bash
# A runtime folder that cannot hold the single-instance guard (its path is
# too long for a local socket): the start says why in a box and goes on
# without the guard, and so does a second start, instead of ending unseen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > drive.sh <<'DRIVE'
export XDG_RUNTIME_DIR="$PWD/runtime/$(printf 'r%.0s' $(seq 1 100))"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
./lockwell &
LW_APP=$!
wait_for "^Lockwell$"; focus "^Lockwell$"; xdotool key Return
wait_for "^Welcome$"; focus "^Welcome$"; xdotool key Escape
wait_gone "^Welcome$"
first=$LW_APP
./lockwell &
LW_APP=$!
second_box() { xdotool search --onlyvisible --pid "$LW_APP" --name "^Lockwell$" >/dev/null 2>&1; }
wait_until "the second start showed no box" second_box
focus "^Lockwell$"; xdotool key Return
wait_for "^Welcome$"; focus "^Welcome$"; xdotool key Escape
wait_gone "^Welcome$"
for app in "$LW_APP" "$first"; do
    LW_APP=$app
    id=$(xdotool search --onlyvisible --pid "$app" --name "^ Lockwell$" | tail -1)
    [ -n "$id" ] || fail "the start $app shows no main window"
    xdotool windowfocus --sync "$id"
    menu x xdotool key alt+f
    wait_exit
done
DRIVE
lw_run_x drive.sh
echo "end-to-end runtime folder: 2 passed, 0 failed"
