#!/usr/bin/env bash
# Under a window manager (openbox), the keyboard goes back to the main window
# after a dialog has been closed with the mouse: the expired reminder comes up
# as the database opens, a click on its Close button closes it, and Ctrl+F,
# typed without touching the main window, opens Find.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > create.sh <<'DRIVE'
lw_create focus secret1
lw_exit focus
DRIVE
lw_run_x create.sh

lw_unscramble focus.pdb secr plain.pdb
lw_sql plain.pdb secret1 "
INSERT INTO Passwords (GroupID, Description, ID, ExpireDate)
  SELECT MIN(GroupID), 'Water', 'w-1', '2001-02-03 00:00:00' FROM Groups;" >/dev/null
lw_scramble plain.pdb secr focus.pdb

cat > reminder.sh <<'DRIVE'
lw_start_openbox
lw_unlock focus secret1 "^ Expired Accounts$"
focus "^ Expired Accounts$"
# The Close button sits at the right end of the row above the status bar.
id=$(xdotool search --onlyvisible --name "^ Expired Accounts$" | tail -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --window "$id" $((WIDTH - 45)) $((HEIGHT - 40)) click 1
wait_gone "^ Expired Accounts$"
sleep 0.5
xdotool key ctrl+f
wait_for "^Find$"
focus "^Find$"; xdotool key Escape; wait_gone "^Find$"
lw_exit focus
kill "$LW_WM"
DRIVE
lw_run_x reminder.sh
echo "end-to-end focus after a dialog: 1 passed, 0 failed"
