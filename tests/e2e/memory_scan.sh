#!/usr/bin/env bash
# No secret stays readable in the program's memory once the database is
# closed: after File > Close, and after the idle lock, the master password
# and ten account passwords that the account page showed one after another
# are found nowhere in the process, in UTF-8 or in UTF-16.
# Reading another process's memory takes root (the program also forbids
# being traced by its own user).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || fail "reading the program's memory needs root; run this test as root"
SCAN="$(cd "$(dirname "$0")" && pwd)/memscan.py"
lw_setup "$1"
cp "$SCAN" memscan.py
# In a build with the address sanitizer its heap takes the place of the
# program's own, which zeroes what is freed: it is told to do the same.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_free_fill_size=2147483647:free_fill_byte=0"

MASTER='Qm7-Zebra-Owl!'
cat > create.sh <<DRIVE
lw_create mem '$MASTER'
lw_exit mem
DRIVE
lw_run_x create.sh

# Each account first in a group of its own, with 299 others: stepping
# through the groups shows every one on the account page, among 3,000.
SECRETS=()
sql=""
for i in $(seq -w 1 10); do
    SECRETS+=("Heron${i}-Kx7!vQz")
    sql="$sql
INSERT INTO Groups (Name) VALUES ('Vault$i');
INSERT INTO Passwords (GroupID, Description, ID, Password)
  SELECT GroupID, 'acct$i', 'user$i', 'Heron${i}-Kx7!vQz' FROM Groups WHERE Name = 'Vault$i';
INSERT INTO Passwords (GroupID, Description, ID, Password)
  SELECT GroupID, 'other' || n, 'user' || n, 'filler-' || n FROM Groups,
    (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 299) SELECT n FROM c)
  WHERE Name = 'Vault$i';"
done
lw_unscramble mem.pdb "${MASTER:0:4}" plain.pdb
lw_sql plain.pdb "$MASTER" "$sql
UPDATE Options SET [Group] = 'Vault01', showpassword = 1;" >/dev/null
lw_scramble plain.pdb "${MASTER:0:4}" mem.pdb
rm plain.pdb
# The idle lock after one minute.
if grep -q '^\[Options\]' lw.ini; then sed -i '/^\[Options\]/a locktime=1' lw.ini; else printf '[Options]\nlocktime=1\n' >> lw.ini; fi
printf '%s\n' "$MASTER" "${SECRETS[@]}" > secrets.txt

cat > drive.sh <<'DRIVE'
mapfile -t SECRETS < secrets.txt
scan() {
    local out rc=0
    out=$(python3 memscan.py "$LW_APP" "${SECRETS[@]}") || rc=$?
    echo "$1:"; echo "$out"
    [ "$rc" -eq 0 ] || echo "$1" >> found.txt
}
# While the database is open its master password is held: the scan must
# see it, or it sees nothing at all.
scan_sees_master() {
    python3 memscan.py "$LW_APP" "${SECRETS[0]}" >/dev/null && fail "the scan finds no master password while the database is open"
    return 0
}
# Down and Up in the group box, which has the focus after the unlock.
show_accounts() {
    focus "^ Lockwell - mem$"
    for _ in $(seq 1 10); do xdotool key Down; sleep 0.2; done
    for _ in $(seq 1 10); do xdotool key Up; sleep 0.2; done
}
lw_unlock mem "${SECRETS[0]}"
show_accounts
scan_sees_master
focus "^ Lockwell - mem$"
menu c xdotool key alt+f
wait_for "^ Lockwell$"
sleep 1
scan "after File > Close"
lw_exit_closed() { focus "^ Lockwell$"; menu x xdotool key alt+f; wait_exit; }
lw_exit_closed

lw_unlock mem "${SECRETS[0]}"
show_accounts
# A minute without input; the window hides, locked.
for _ in $(seq 1 90); do lw_window_hidden "^ Lockwell - mem$" && break; sleep 1; done
lw_window_hidden "^ Lockwell - mem$" || fail "the idle lock did not come"
sleep 1
scan "after the idle lock"
kill "$LW_APP"; wait "$LW_APP" || true
DRIVE
lw_run_x drive.sh
[ ! -s found.txt ] || fail "secrets left in memory $(tr '\n' ';' < found.txt)"
echo "end-to-end memory scan: 2 passed, 0 failed"
