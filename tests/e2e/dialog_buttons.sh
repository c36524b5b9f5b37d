#!/usr/bin/env bash
# Under openbox, a dialog's caption bar offers no minimise and no maximise:
# neither its _MOTIF_WM_HINTS ask for them nor does the window manager allow
# them (_NET_WM_ALLOWED_ACTIONS). The welcome, which wants no close box
# either, does not ask for one; the about box keeps its close box; the file
# dialog may still be resized. The main window keeps all of its buttons.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > drive.sh <<'DRIVE'
lw_start_openbox
window_of() { xdotool search --onlyvisible --name "$1" | tail -1; }
# "functions decorations" that the window's Motif hints ask for, in hex;
# "all" when the hints leave that part to the window manager.
motif() {
    local values
    values=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$values" ] || { echo "all all"; return; }
    IFS=, read -r flags functions decorations _ <<<"$values"
    (( flags & 1 )) || functions=all
    (( flags & 2 )) || decorations=all
    echo "$functions $decorations"
}
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# A dialog: no minimise or maximise asked for or allowed; CLOSE as given.
check_dialog() {
    local name="$1" id="$2" close="$3" functions decorations actions
    read -r functions decorations <<<"$(motif "$id")"
    actions=$(allowed "$id")
    [ "$functions" != all ] || fail "$name leaves its functions to the window manager"
    (( (functions & 0x18) == 0 )) || fail "$name asks for minimise or maximise: functions $functions"
    [ "$decorations" = all ] || (( (decorations & 0x60) == 0 )) ||
        fail "$name asks for minimise or maximise buttons: decorations $decorations"
    case "$actions" in
    *MINIMIZE* | *MAXIMIZE*) fail "$name is offered minimise or maximise: $actions" ;;
    esac
    if [ "$close" = yes ]; then
        (( functions & 0x20 )) || fail "$name asks for no close box: functions $functions"
        [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "$name is offered no close: $actions"
    else
        (( (functions & 0x20) == 0 )) || fail "$name asks for a close box: functions $functions"
    fi
}

lw_start
wait_for "^Welcome$"
check_dialog Welcome "$(window_of "^Welcome$")" no
focus "^Welcome$"; xdotool key Escape
wait_gone "^Welcome$"

main_actions=$(allowed "$(window_of "^ Lockwell$")")
[[ "$main_actions" == *MINIMIZE*MAXIMIZE_HORZ* ]] || fail "the main window lost its buttons: $main_actions"

focus "^ Lockwell$"
menu a xdotool key alt+h
wait_for "^About Lockwell$"
check_dialog "the about box" "$(window_of "^About Lockwell$")" yes
focus "^About Lockwell$"; xdotool key Escape
wait_gone "^About Lockwell$"

focus "^ Lockwell$"
menu o xdotool key alt+f
wait_for "^Open Password Database$"
id=$(window_of "^Open Password Database$")
check_dialog "the file dialog" "$id" yes
[[ "$(allowed "$id")" == *_NET_WM_ACTION_RESIZE* ]] || fail "the file dialog cannot be resized: $(allowed "$id")"
focus "^Open Password Database$"; xdotool key Escape
wait_gone "^Open Password Database$"

lw_exit_closed() { focus "^ Lockwell$"; menu x xdotool key alt+f; wait_exit; }
lw_exit_closed
kill "$LW_WM"
DRIVE
lw_run_x drive.sh
echo "end-to-end dialog buttons: 4 passed, 0 failed"
