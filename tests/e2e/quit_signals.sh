#!/usr/bin/env bash
# SIGTERM (sent twice) and SIGHUP end the program as File > Exit does, with an
# account edit still pending: the edit is stored without a question, the file
# is left scrambled, nothing of the run stays behind and the exit code is 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

cat > drive.sh <<'DRIVE'
# Sends the signals, then waits for the end and checks the exit code.
quit_by() {
    for s in "$@"; do kill "-$s" "$LW_APP"; done
    for _ in $(seq 1 100); do
        kill -0 "$LW_APP" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$LW_APP" 2>/dev/null && { kill -KILL "$LW_APP"; fail "SIG$1 did not end the program: $(lw_window_titles)"; }
    local rc=0
    wait "$LW_APP" || rc=$?
    [ "$rc" -eq 0 ] || fail "SIG$1 ended the program with exit code $rc"
}
add_account() {
    focus "^ Lockwell - sig$"; xdotool key alt+a; wait_for "Add Description$"; focus "Add Description$"
    xdotool type --delay 20 "$1"; xdotool key Return; wait_gone "Add Description$"
    # The ID box has the focus; what is typed stays a pending edit.
    focus "^ Lockwell - sig$"; xdotool type --delay 20 "$2"; sleep 0.3
}

lw_create sig secret1
add_account checking alice
quit_by TERM TERM
echo "$(ls -A runtime)" > after-term.txt

lw_unlock sig secret1
add_account saving bob
quit_by HUP
echo "$(ls -A runtime)" > after-hup.txt
DRIVE
lw_run_x drive.sh

for f in after-term.txt after-hup.txt; do
    # The sound system keeps a folder of its own there.
    [ -z "$(grep -v -x pulse "$f" || true)" ] || fail "left in the runtime folder ($f): $(cat "$f")"
done
left=$(ls -A | grep -v -x -e lockwell -e drive.sh -e sig.pdb -e runtime -e 'after-.*\.txt' -e lw.ini -e Log.txt -e alias.ini || true)
[ -z "$left" ] || fail "left beside the database: $left"
[ "$(head -c 15 sig.pdb)" != "SQLite format 3" ] || fail "sig.pdb is a plain SQLite file"
lw_unscramble sig.pdb secr plain.pdb
rows=$(lw_sql plain.pdb secret1 "SELECT Description || '|' || ID FROM Passwords WHERE ID <> '' ORDER BY Description;")
[ "$rows" = "$(printf 'Checking|alice\nSaving|bob')" ] || fail "stored rows: $rows"
echo "end-to-end quit signals: 2 passed, 0 failed"
