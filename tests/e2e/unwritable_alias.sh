#!/usr/bin/env bash
# A database path on the command line while the file that keeps the current
# database cannot be written (a folder of its name): the error box shows the
# reason, start-up goes on to the welcome dialog, and the program ends
# normally when the user closes it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > drive.sh <<'DRIVE'
lw_create family secret1
lw_exit family
rm alias.ini
mkdir alias.ini
lw_start "$PWD/family.pdb"
wait_for "^Lockwell$"; focus "^Lockwell$"; xdotool key Return
wait_for "^Welcome$"; focus "^Welcome$"; xdotool key Escape
wait_gone "^Welcome$"
focus "^ Lockwell$"
xdotool key alt+f; sleep 0.3; xdotool key x
for _ in $(seq 1 100); do
    kill -0 "$LW_APP" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$LW_APP" || status=$?
[ "$status" = 0 ] || fail "the program ended with $status"
DRIVE
lw_run_x drive.sh

[ -d alias.ini ] || fail "alias.ini is no longer a folder"
[ "$(grep -c ' ... family ... success' Log.txt)" = 1 ] || fail "log: $(cat Log.txt)"
echo "end-to-end unwritable alias: 1 passed, 0 failed"
