# Every writer of the velko command against hostile and careless outputs:
# an output that is one of the inputs, a folder, a missing folder, links
# planted where a temporary could go, FIFOs and device stand-ins that must
# be written through, a read-only file that must keep its mode. Each case
# checks the refusal or the result and that nothing outside was touched.
# Device stand-ins are nodes made in the scratch folder, never /dev's own.
source "$(dirname "$0")/lib.bash" "$@"

cd "$work"
expect_status 0 "$velko" table -o t.rdt
# Refused before it is read, so any bytes do (printing a page takes long).
printf 'printer data' >page.vpd
printf 'P6\n2 1\n255\n\x00\x00\x00\x10\x20\x30' >in.ppm
head -c 3376 /dev/zero >zero.rec
expect_status 0 "$velko" sheet --save rec.rec
printf '# nothing but a comment\n' >script.vsh

# sums FILE...: the files' checksums, to prove them untouched.
sums() { md5sum "$@" 2>&1; }

# An output that is an input: refused as bad usage before any work, the
# input unchanged (through a link as well).
ln -s page.vpd page-link
same_file_cases=(
  "decode page.vpd -o page.vpd|page.vpd"
  "decode page.vpd -o page-link|page.vpd"
  "apply --table t.rdt in.ppm in.ppm|in.ppm"
  "apply --table t.rdt in.ppm t.rdt|t.rdt"
  "table --settings zero.rec -o zero.rec|zero.rec"
  "table --settings zero.rec --cube zero.rec|zero.rec"
  "table -o t.rdt --cube t.rdt|t.rdt"
  "table -o new.rdt --cube ./new.rdt|new.rdt"
  "sheet --script script.vsh --save script.vsh|script.vsh"
  "print in.ppm -o in.ppm|in.ppm"
  "print in.ppm --settings rec.rec -o rec.rec|rec.rec"
  "print in.ppm --coder mh -o job.vpd --tiff job.vpd|in.ppm"
)
for case in "${same_file_cases[@]}"; do
  args=${case%|*} victim=${case#*|}
  before=$(sums "$victim")
  # shellcheck disable=SC2086
  expect_status 2 "$velko" $args
  expect_stderr "is the same file as"
  [ "$(sums "$victim")" = "$before" ] || fail "'$args' changed $victim"
done
[ -e new.rdt ] && fail "a refused run wrote new.rdt"
[ -e job.vpd ] && fail "a refused run wrote job.vpd"
# A record saved over itself is an edit in place, not a loss.
cp rec.rec edit.rec
expect_status 0 "$velko" sheet --settings edit.rec --save edit.rec
cmp -s rec.rec edit.rec || fail "sheet --settings R --save R changed an untouched record"

# Outputs that cannot be files: a clear message naming the path, exit 1.
mkdir -p adir
not_a_file_cases=(
  "table -o adir|adir: is a folder, not a file"
  "table --cube adir|adir: is a folder, not a file"
  "table -o no/such/dir/t.rdt|no/such/dir/t.rdt: cannot create a file in no/such/dir: No such file or directory"
)
for case in "${not_a_file_cases[@]}"; do
  args=${case%|*} message=${case#*|}
  # shellcheck disable=SC2086
  expect_status 1 "$velko" $args
  expect_stderr "$message"
  grep -q "Success" "$work/stderr" && fail "'$args' says Success: $(cat "$work/stderr")"
done
[ -d adir ] && [ -z "$(ls -A adir)" ] || fail "a refused write changed adir"

# A link planted at the old temporary name (OUT.tmpPID: exec keeps the
# shell's pid) or at the new pattern redirects nothing.
printf 'victim' >victim
bash -c 'ln -s victim planted.rdt.tmp$$ && ln -s victim .planted.rdt.XXXXXX && exec "$0" table -o planted.rdt' \
  "$velko" >"$work/stdout" 2>"$work/stderr" || fail "table with planted links failed: $(cat "$work/stderr")"
[ "$(cat victim)" = victim ] || fail "a planted link redirected the write into victim"
cmp -s planted.rdt t.rdt || fail "planted.rdt is not the table"
for link in planted.rdt.tmp* .planted.rdt.XXXXXX; do
  [ -L "$link" ] || fail "$link is no longer a link"
done

# A link as the output: followed, the link kept, its target replaced.
printf 'old' >real.rdt
ln -s real.rdt link.rdt
expect_status 0 "$velko" table -o link.rdt
[ -L link.rdt ] && [ "$(readlink link.rdt)" = real.rdt ] || fail "link.rdt is no longer the link to real.rdt"
cmp -s real.rdt t.rdt || fail "the link's target did not get the table"

# A read-only file keeps its mode (a writer that may rename over it).
printf 'old' >ro.rdt
chmod 0400 ro.rdt
expect_status 0 "$velko" table -o ro.rdt
[ "$(stat -c %a ro.rdt)" = 400 ] || fail "ro.rdt came back $(stat -c %a ro.rdt), not 400"
cmp -s ro.rdt t.rdt || fail "ro.rdt did not get the table"

# A FIFO is written through and stays a FIFO.
mkfifo fifo
timeout 20 cat fifo >from-fifo &
reader=$!
expect_status 0 "$velko" table -o fifo
wait "$reader"
[ -p fifo ] || fail "fifo is no longer a FIFO"
cmp -s from-fifo t.rdt || fail "the FIFO's reader did not get the table"

# Device stand-ins (made here; root only): /dev/null's device is written
# through and stays a device, /dev/full's refuses with its error.
if mknod null c 1 3 2>/dev/null && mknod full c 1 7 2>/dev/null && : 2>/dev/null >null; then
  expect_status 0 "$velko" table -o null --cube null
  [ -c null ] || fail "the null stand-in is no longer a character device"
  expect_status 1 "$velko" table -o full
  expect_stderr "full: cannot write: No space left on device"
  [ -c full ] || fail "the full stand-in is no longer a character device"
  # A shot that cannot be written completely fails the sheet run.
  printf 'shot 0 "full"\n' >shot.vsh
  expect_status 1 "$velko" sheet --script shot.vsh
  expect_stderr "cannot write full: No space left on device"
  [ -c full ] || fail "the shot replaced the full stand-in"
else
  echo "skipped: the device stand-ins (cannot make device nodes here)"
fi

# Nothing but the named outputs appeared: no temporaries left over.
leftovers=$(ls -A | grep -E '^\..*\.[A-Za-z0-9]{6}$|\.tmp[0-9]+$' | grep -v -e '^\.planted\.rdt\.XXXXXX$' -e '^planted\.rdt\.tmp')
[ -z "$leftovers" ] || fail "temporaries left: $leftovers"

finish
