#!/usr/bin/env bash
# A folder or a pipe under the database's name at start-up: a message says
# what stands there instead of the welcome dialog offering a new database,
# and the program goes on without a database until the user exits.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

mkdir family.pdb
mkfifo pipe.pdb

cat > drive.sh <<'DRIVE'
for name in family pipe; do
    lw_start "$PWD/$name.pdb"
    wait_for "^Lockwell$"
    lw_window_hidden "^Welcome$" || fail "the welcome dialog came up for $name.pdb"
    focus "^Lockwell$"; xdotool key Return
    wait_gone "^Lockwell$"
    lw_window_hidden "^Welcome$" || fail "the welcome dialog came up after the message for $name.pdb"
    focus "^ Lockwell"
    menu x xdotool key alt+f
    wait_exit
done
DRIVE
lw_run_x drive.sh

[ -d family.pdb ] || fail "family.pdb is no longer a folder"
[ -p pipe.pdb ] || fail "pipe.pdb is no longer a pipe"
[ ! -e Log.txt ] || fail "an unlock was logged: $(cat Log.txt)"
echo "end-to-end not a file: 1 passed, 0 failed"
