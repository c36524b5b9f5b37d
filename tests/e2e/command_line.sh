#!/usr/bin/env bash
# The command line of the real program: --help and --version answer on the
# terminal without a display, a wrong option is refused, and a database path
# as the first argument becomes the current database and is unlocked.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
lw_setup "$1"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./lockwell --version) ||
    fail "--version ended with an error"
[[ "$version" =~ ^Lockwell\ [0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./lockwell --help) || fail "--help ended with an error"
for part in "Usage: " "[database]" "--version" "password database"; do
    grep -qF -- "$part" <<<"$help" || fail "--help lacks '$part': $help"
done
status=0
error=$(QT_QPA_PLATFORM=offscreen ./lockwell --bogus 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "--bogus ended with $status"
grep -q "bogus" <<<"$error" || fail "--bogus said '$error'"
# The same without any display: the usage error, not a crash of the toolkit.
status=0
error=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./lockwell --bogus 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] || fail "--bogus without a display ended with $status: $error"
grep -q "bogus" <<<"$error" || fail "--bogus without a display said '$error'"

cat > drive.sh <<'DRIVE'
lw_create first secret1
lw_exit first
cp first.pdb second.pdb
lw_start "$PWD/second.pdb"
wait_for "^Lockwell - second$"; focus "^Lockwell - second$"
xdotool type --delay 20 secret1; xdotool key Return
wait_gone "^Lockwell - second$"
lw_exit second
# Names that begin with "-": after "--", or as the name of an existing file.
cp first.pdb -- -third.pdb
lw_start -- -third.pdb
wait_for "^Lockwell - -third$"; focus "^Lockwell - -third$"
xdotool type --delay 20 secret1; xdotool key Return
wait_gone "^Lockwell - -third$"
lw_exit -third
cp first.pdb -- -fourth.pdb
lw_start -fourth.pdb
wait_for "^Lockwell - -fourth$"; focus "^Lockwell - -fourth$"
xdotool type --delay 20 secret1; xdotool key Return
wait_gone "^Lockwell - -fourth$"
lw_exit -fourth
DRIVE
lw_run_x drive.sh

grep -q "Path=.*-fourth.pdb$" alias.ini || fail "alias: $(cat alias.ini)"
for name in second -third -fourth; do
    [ "$(grep -c " ... $name ... success" Log.txt)" = 1 ] || fail "log: $(cat Log.txt)"
done
echo "end-to-end command line: 7 passed, 0 failed"
