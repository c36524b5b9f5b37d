#!/usr/bin/env bash
# A second start while Lockwell runs: with a database path (relative to its
# own folder) it hands the database to the running window and ends; the
# running window closes its database and asks for the new one's password.
# Without a path it only brings the running window to the front. A start
# with a line break in its path says why it starts without it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > drive.sh <<'DRIVE'
lw_create first secret1
lw_exit first
cp first.pdb other.pdb
lw_unlock first secret1
# The second start runs from another folder, with the runtime folder of the first.
mkdir elsewhere
status=0
(cd elsewhere && ./../lockwell ../other.pdb) || status=$?
[ "$status" = 0 ] || fail "the second start ended with $status"
kill -0 "$LW_APP" || fail "the first start has gone"
wait_for "^Lockwell - other$"; focus "^Lockwell - other$"
xdotool type --delay 20 secret1; xdotool key Return
wait_gone "^Lockwell - other$"
wait_for "^ Lockwell - other$"
# Without a path: the running window comes to the front, nothing else.
status=0
./lockwell || status=$?
[ "$status" = 0 ] || fail "the start without a path ended with $status"
wait_for "^ Lockwell - other$"
lw_exit other

# A line break in the path: a box says why, then the start goes on with
# the database used last.
lw_start $'/no/such\nfolder.pdb'
wait_for "^Lockwell$"; focus "^Lockwell$"; xdotool key Return
wait_for "^Lockwell - other$"; focus "^Lockwell - other$"; xdotool key Escape
wait_gone "^Lockwell - other$"
focus "^ Lockwell$"
menu x xdotool key alt+f
wait_exit
DRIVE
lw_run_x drive.sh

grep -q "^Path=.*/other.pdb$" alias.ini || fail "alias: $(cat alias.ini)"
[ "$(grep -c ' ... first ... success' Log.txt)" = 2 ] || fail "log: $(cat Log.txt)"
[ "$(grep -c ' ... other ... success' Log.txt)" = 1 ] || fail "log: $(cat Log.txt)"
echo "end-to-end second start: 4 passed, 0 failed"
