# `velko ui` and the command line around it: an unknown command is named,
# a --save file in a missing folder is refused before the server starts, and
# a run ended by a signal fails and writes nothing.
source "$(dirname "$0")/lib.bash" "$@"

expect_status 2 "$velko" frob
expect_stderr "unknown command 'frob'"
expect_stderr "ui"

expect_status 2 "$velko" ui --save "$work/missing/settings.rec"
expect_stderr "the folder $work/missing does not exist"
grep -q "ui: open" "$work/stdout" && fail "the server started for a --save that cannot be written"
mkdir -p "$work/folder.rec"
expect_status 2 "$velko" ui --save "$work/folder.rec"
expect_stderr "that is a folder"

# Each signal ends the run with status 1, its name, and no record.
for signal in TERM INT; do
  save=$work/$signal.rec
  "$velko" ui --port 0 --save "$save" >"$work/ui.out" 2>"$work/ui.err" &
  pid=$!
  for _ in $(seq 200); do grep -q "ui: open" "$work/ui.out" && break; sleep 0.05; done
  grep -q "ui: open" "$work/ui.out" || fail "velko ui did not start: $(cat "$work/ui.err")"
  kill -"$signal" "$pid"
  wait "$pid"
  got=$?
  [ "$got" = 1 ] || fail "SIG$signal: exit $got, expected 1"
  grep -qF "interrupted by SIG$signal; nothing written" "$work/ui.err" || fail "SIG$signal: $(cat "$work/ui.err")"
  [ -e "$save" ] && fail "SIG$signal: a record was written"
done

finish
