# velko server end to end, on 127.0.0.1: the printer application started on
# a free port with its own state and output folders, a table of jobs sent
# with ipptool (PDF, PostScript, PWG raster, Apple raster, JPEG, PNG; color, monochrome,
# print qualities, pages per sheet, a watermark, a custom size), each
# printed job decoded and checked; a damaged PDF ends aborted and leaves no
# file; a cancelled job leaves no file; changed defaults are the record,
# kept over a restart, and print a job sent with no options; SIGTERM ends
# the server with status 0. Jobs queued at a stop print after the restart,
# once each: a paused printer stays paused with its queue, a job printing at
# SIGTERM ends first, a job cut off by SIGKILL prints again from the start.
# Every call runs under a time limit.
source "$(dirname "$0")/lib.bash" "$@"
source "$(dirname "$0")/server_lib.bash"
state=$work/state out=$work/out docs=$work/docs
mkdir -p "$out" "$docs"

# --- Documents, made here --------------------------------------------------
# Two A4 pages: a red square, then a blue one.
limit gs -q -dSAFER -sDEVICE=pdfwrite -o "$docs/two.pdf" -c \
  "1 0 0 setrgbcolor 100 100 300 300 rectfill showpage 0 0 1 setrgbcolor 100 100 300 300 rectfill showpage"
# Four pages of gray text, in PostScript.
limit gs -q -dSAFER -sDEVICE=ps2write -o "$docs/four.ps" -c \
  "/Helvetica findfont 60 scalefont setfont 1 1 4 { 0.4 setgray 100 400 moveto 3 string cvs show showpage } for"
# A PWG raster page at 300 dpi: the printer resamples it to 600.
limit gs -q -dSAFER -sDEVICE=pwgraster -r300 -dcupsColorSpace=19 -dcupsBitsPerColor=8 -sPAPERSIZE=a6 \
  -dLastPage=1 -o "$docs/page.pwg" "$docs/two.pdf"
# The same as sGray, as a monochrome driver sends it.
limit gs -q -dSAFER -sDEVICE=pwgraster -r300 -dcupsColorSpace=18 -dcupsBitsPerColor=8 -sPAPERSIZE=a6 \
  -dLastPage=1 -o "$docs/gray.pwg" "$docs/two.pdf"
red_urf "$docs/red.urf"
# A red and white picture as PNG and JPEG; a white one for the watermark.
{
  printf 'P6\n64 32\n255\n'
  for _ in $(seq 32); do
    for _ in $(seq 32); do printf '\xff\x00\x00'; done
    for _ in $(seq 32); do printf '\xff\xff\xff'; done
  done
} >"$docs/picture.ppm"
pnmtopng "$docs/picture.ppm" >"$docs/picture.png"
pnmtojpeg "$docs/picture.ppm" >"$docs/picture.jpg"
ppmmake white 32 32 | pnmtopng >"$docs/white.png"
# Many pages, for cancelling while it prints.
limit gs -q -dSAFER -sDEVICE=ps2write -o "$docs/long.ps" -c \
  "1 1 100 { 0.5 setgray 50 50 500 700 rectfill showpage } for"
# A job file of velko print, which the printer takes as it is.
limit "$velko" print "$docs/picture.png" --set PaperSize=70 --set OutputSize=548 -o "$docs/job.vpd" >/dev/null
# A PDF whose body is damaged.
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >>\nendobj\ngarbage\n' >"$docs/damaged.pdf"

# --- Bad usage, refused before anything starts --------------------------------------
while IFS='|' read -r output message; do
  expect_status 2 limit "$velko" server --state "$work/unused" --output "$output"
  expect_stderr "$message"
done <<'BAD'
bogus|expected file:///folder or socket://host:port
file:///nonexistent/folder/x|is no folder, nor a file in one
BAD
printf 'short' >"$work/short.rec"
mkdir -p "$work/damaged-state" && cp "$work/short.rec" "$work/damaged-state/defaults.rec"
expect_status 1 limit "$velko" server --state "$work/damaged-state" --output "file://$out"
expect_stderr "defaults.rec: a settings record is 3376 bytes, this file has 5"

# --- The server ----------------------------------------------------------------

wait_job='{
  NAME "Wait"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  '"$common"'
  ATTR integer job-id $job-id
  STATUS successful-ok
  EXPECT job-state WITH-VALUE >5 REPEAT-NO-MATCH REPEAT-LIMIT 300
  DELAY "0,0.1"
  DISPLAY job-state
  DISPLAY job-state-message
}'

# print_job NAME FORMAT FILE [ATTRIBUTE-LINES]: prints and waits for the end;
# the job's final state in $work/NAME.log.
print_job() {
  local name=$1 format=$2 file=$3 attrs=${4:-}
  cat >"$work/$name.test" <<TEST
{
  NAME "Print-Job"
  OPERATION Print-Job
  GROUP operation-attributes-tag
  $common
  ATTR mimeMediaType document-format $format
  ATTR name job-name $name
  GROUP job-attributes-tag
  $attrs
  FILE \$filename
  STATUS successful-ok
}
$wait_job
TEST
  limit ipptool -t -f "$file" "$uri" "$work/$name.test" >"$work/$name.log" 2>&1 ||
    fail "$name: ipptool failed: $(grep -E 'FAIL|status-code|EXPECTED' "$work/$name.log" | head -3)"
}

# decoded NAME: decodes out/NAME.vpd into $work/dec/NAME; its summary line.
decoded() {
  rm -rf "$work/dec/$1"
  limit "$velko" decode "$out/$1.vpd" -o "$work/dec/$1" 2>&1 | head -1
}

# colors NAME: the number of distinct colors of the first decoded sheet of a
# job (a one-sheet job decodes to one PNG file).
colors() {
  local png=$work/dec/$1
  [ -d "$png" ] && png=$png/sheet-001.png
  pngtopnm "$png" | ppmhist -noheader | wc -l
}

start_server

# --- The table of jobs -------------------------------------------------------
# name | format | document | attributes (; between lines) | the summary must hold
A6='ATTR keyword media iso_a6_105x148mm'
while IFS='|' read -r name format file attrs expect; do
  print_job "$name" "$format" "$docs/$file" "${attrs//;/$'\n'}"
  grep -q 'job-state (enum) = completed' "$work/$name.log" ||
    { fail "$name: not completed: $(grep job-state "$work/$name.log" | tail -2)"; continue; }
  summary=$(decoded "$name")
  [[ "$summary" == *"$expect"* ]] || fail "$name: decoded '$summary', expected '$expect'"
done <<JOBS
pdf|application/pdf|two.pdf||2 sheets, fine coder, convert 1, 600 dpi, sheet 210 x 297 mm; 1 copy
ps-2up|application/postscript|four.ps|ATTR integer pages-per-sheet 2;$A6|2 sheets, fine coder
ps-4up|application/postscript|four.ps|ATTR integer pages-per-sheet 4;$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
pwg|image/pwg-raster|page.pwg|$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
pwg-gray|image/pwg-raster|gray.pwg|$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
urf|image/urf|red.urf|$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
png-draft|image/png|picture.png|ATTR enum print-quality 3;$A6|1 sheet, quick coder
jpeg-high|image/jpeg|picture.jpg|ATTR enum print-quality 5;$A6|1 sheet, fine2 coder
png-mono|image/png|picture.png|ATTR keyword print-color-mode monochrome;$A6|1 sheet, mono coder
png-copies|image/png|picture.png|ATTR integer copies 3;$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm; 3 collated copies
white|image/png|white.png|$A6|1 sheet, fine coder
white-watermark|image/png|white.png|ATTR keyword watermark draft;$A6|1 sheet, fine coder
raw|application/vnd.velko-job|job.vpd||1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
custom|application/pdf|two.pdf|ATTR collection media-col { MEMBER collection media-size { MEMBER integer x-dimension 15000 MEMBER integer y-dimension 25000 } }|2 sheets, fine coder, convert 1, 600 dpi, sheet 150 x 250 mm
JOBS

cmp -s "$docs/job.vpd" "$out/raw.vpd" || fail "raw: the job file was not sent as it is"

# The tray and toner saving travel in the job header (print/FORMAT.md:
# PaperTray at byte 36, TonerSave at 64).
print_job tray image/png "$docs/picture.png" "ATTR collection media-col { MEMBER keyword media-source tray-2 MEMBER collection media-size { MEMBER integer x-dimension 10500 MEMBER integer y-dimension 14800 } }
ATTR boolean toner-save true"
header_u32() { od -An -tu4 -j "$2" -N 4 "$1" | xargs; }
[ "$(header_u32 "$out/tray.vpd" 36) $(header_u32 "$out/tray.vpd" 64)" = "2 1" ] ||
  fail "tray: PaperTray and TonerSave in the header are '$(header_u32 "$out/tray.vpd" 36) $(header_u32 "$out/tray.vpd" 64)'"

# What the options did to the sheets.
[ "$(colors png-mono 2>/dev/null)" = 2 ] || fail "png-mono: the sheet is not black and white"
[ "$(colors png-draft 2>/dev/null)" -gt 1 ] 2>/dev/null || fail "png-draft: the sheet is blank"
[ "$(colors urf 2>/dev/null)" -gt 1 ] 2>/dev/null || fail "urf: the sheet is blank"
[ "$(colors pwg-gray 2>/dev/null)" -gt 1 ] 2>/dev/null || fail "pwg-gray: the sheet is blank"
[ "$(colors white 2>/dev/null)" = 1 ] || fail "white: the blank sheet is not blank"
[ "$(colors white-watermark 2>/dev/null)" -gt 1 ] 2>/dev/null ||
  fail "white-watermark: no watermark on the sheet"

# --- Failures ---------------------------------------------------------------------
print_job damaged application/pdf "$docs/damaged.pdf"
grep -q 'job-state (enum) = aborted' "$work/damaged.log" || fail "damaged PDF: not aborted: $(grep job-state "$work/damaged.log")"
grep -q 'job-state-message.*damaged.pdf' "$work/damaged.log" ||
  fail "damaged PDF: the message does not name the document: $(grep job-state-message "$work/damaged.log")"
[ ! -e "$out/damaged.vpd" ] || fail "damaged PDF: an output file was left"

# A format the printer does not take ends aborted with no printer data.
# PAPPL 1.3.1 accepts it first (its check at submission looks for the
# formats in the wrong attribute set) and opens the file device before it
# finds no filter, so an empty file stays; none of our code runs for it.
printf 'plain text\n' >"$docs/text.txt"
print_job text text/plain "$docs/text.txt"
grep -q 'job-state (enum) = aborted' "$work/text.log" || fail "text/plain: not aborted: $(grep job-state "$work/text.log")"
[ ! -s "$out/text.vpd" ] || fail "text/plain: printer data was written"

# Cancelled while printing: nothing is left in the output folder.
cat >"$work/cancel.test" <<TEST
{
  NAME "Print-Job"
  OPERATION Print-Job
  GROUP operation-attributes-tag
  $common
  ATTR mimeMediaType document-format application/postscript
  ATTR name job-name cancelled
  FILE \$filename
  STATUS successful-ok
}
{
  NAME "Printing"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  $common
  ATTR integer job-id \$job-id
  EXPECT job-impressions-completed WITH-VALUE >0 REPEAT-NO-MATCH REPEAT-LIMIT 300
  DELAY "0,0.1"
}
{
  NAME "Cancel-Job"
  OPERATION Cancel-Job
  GROUP operation-attributes-tag
  $common
  ATTR integer job-id \$job-id
  STATUS successful-ok
}
{
  NAME "Wait"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  $common
  ATTR integer job-id \$job-id
  EXPECT job-state WITH-VALUE 7 REPEAT-NO-MATCH REPEAT-LIMIT 300
  DELAY "0,0.1"
}
TEST
limit ipptool -t -f "$docs/long.ps" "$uri" "$work/cancel.test" >"$work/cancel.log" 2>&1 ||
  fail "cancel: $(grep -E 'FAIL|status-code|EXPECTED|GOT' "$work/cancel.log" | head -4)"
[ ! -e "$out/cancelled.vpd" ] || fail "cancel: an output file was left"

# The server went on serving after all of that.
print_job after image/png "$docs/picture.png" "$A6"
grep -q 'job-state (enum) = completed' "$work/after.log" || fail "the server stopped printing after the failures"

# --- Defaults ----------------------------------------------------------------------
cat >"$work/defaults.test" <<TEST
{
  NAME "Set-Printer-Attributes"
  OPERATION Set-Printer-Attributes
  GROUP operation-attributes-tag
  $common
  GROUP printer-attributes-tag
  ATTR keyword print-color-mode-default monochrome
  ATTR integer pages-per-sheet-default 2
  ATTR keyword media-default iso_a6_105x148mm
  STATUS successful-ok
}
TEST
limit ipptool -t "$uri" "$work/defaults.test" >"$work/defaults.log" 2>&1 ||
  fail "Set-Printer-Attributes: $(grep -E 'FAIL|status-code' "$work/defaults.log" | head -3)"
print_job plain-1 application/pdf "$docs/two.pdf"
[[ "$(decoded plain-1)" == *"1 sheet, mono coder, convert 0, 600 dpi, sheet 105 x 148 mm"* ]] ||
  fail "no options after new defaults: $(decoded plain-1)"
# The record follows (the server saves its state about once a second).
# ColorMode, PagesPerSheet, PaperSize (A6), OutputSize (as the paper).
record_fields() {
  local offset
  for offset in 100 40 0 24; do od -An -tu4 -j $offset -N 4 "$state/defaults.rec"; done | xargs
}
for _ in $(seq 50); do
  [ "$(record_fields)" = "3 1 70 548" ] && break
  sleep 0.1
done
[ "$(record_fields)" = "3 1 70 548" ] || fail "the record does not hold the new defaults: $(record_fields)"
stop_server

# Restarted on the same state folder: the defaults are kept.
start_server
print_job plain-2 application/pdf "$docs/two.pdf"
[[ "$(decoded plain-2)" == *"1 sheet, mono coder, convert 0, 600 dpi, sheet 105 x 148 mm"* ]] ||
  fail "no options after a restart: $(decoded plain-2)"

# --- The queue over a restart ------------------------------------------------------
# printer_op OPERATION: a printer operation (Pause-Printer, Resume-Printer).
printer_op() {
  cat >"$work/$1.test" <<TEST
{
  NAME "$1"
  OPERATION $1
  GROUP operation-attributes-tag
  $common
  STATUS successful-ok
}
TEST
  limit ipptool -t "$uri" "$work/$1.test" >"$work/$1.log" 2>&1 || fail "$1: $(grep -E 'FAIL|status-code' "$work/$1.log" | head -2)"
}
# submit NAME FILE [ATTRIBUTE-LINES]: Print-Job of a PDF, not waiting; the
# job's id in $job_id.
submit() {
  cat >"$work/$1.test" <<TEST
{
  NAME "Print-Job"
  OPERATION Print-Job
  GROUP operation-attributes-tag
  $common
  ATTR mimeMediaType document-format application/pdf
  ATTR name job-name $1
  GROUP job-attributes-tag
  ${3:-}
  FILE \$filename
  STATUS successful-ok
  DISPLAY job-id
}
TEST
  limit ipptool -t -f "$2" "$uri" "$work/$1.test" >"$work/$1.log" 2>&1 || fail "$1: $(grep -E 'FAIL|status-code' "$work/$1.log" | head -2)"
  job_id=$(sed -n 's/.*job-id (integer) = \([0-9]*\).*/\1/p' "$work/$1.log" | head -1)
}
# jobs: "ID STATE" a line for every job the printer knows; a failed request
# (ipptool also fails a duplicated attribute) gives a line saying so.
jobs() {
  cat >"$work/jobs.test" <<TEST
{
  NAME "Get-Jobs"
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  $common
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state
  STATUS successful-ok
}
TEST
  limit ipptool -tv "$uri" "$work/jobs.test" >"$work/jobs.log" 2>&1 ||
    echo "Get-Jobs failed: $(grep -E 'FAIL|Duplicate|status-code' "$work/jobs.log" | head -2)"
  awk '/job-id \(integer\)/ {id=$4} /job-state \(enum\)/ {print id, $4}' "$work/jobs.log" | sort -n
}
# wait_jobs WANT: waits until jobs prints WANT.
wait_jobs() {
  for _ in $(seq 300); do
    [ "$(jobs)" = "$1" ] && return
    sleep 0.1
  done
  fail "the jobs are '$(jobs | xargs)', expected '$(echo "$1" | xargs)'"
}
printer_state() {
  limit ipptool -tv "$uri" get-printer-attributes.test 2>/dev/null | sed -n 's/.*printer-state (enum) = //p'
}
before=$(jobs)

# Paused, two jobs queued, stopped: after the restart the printer is still
# paused with both jobs waiting under their ids (all but the oldest held, so
# that Resume-Printer starts the oldest); resumed, they print oldest first,
# each with its own attributes (over the monochrome 2-up defaults set above).
printer_op Pause-Printer
submit queued-1 "$docs/two.pdf" "$A6
ATTR integer pages-per-sheet 2"
q1=$job_id
submit queued-2 "$docs/two.pdf" "$A6
ATTR integer pages-per-sheet 1"
q2=$job_id
stop_server
start_server
[ "$(printer_state)" = stopped ] || fail "a paused printer is '$(printer_state)' after a restart"
wait_jobs "$before
$q1 pending
$q2 pending-held"
[ ! -e "$out/queued-1.vpd" ] && [ ! -e "$out/queued-2.vpd" ] || fail "a paused printer printed over a restart"
printer_op Resume-Printer
wait_jobs "$before
$q1 completed
$q2 completed"
[ "$(find "$out" -name 'queued-*.vpd' -printf '%T@ %f\n' | sort -n | awk '{print $2}' | xargs)" = "queued-1.vpd queued-2.vpd" ] ||
  fail "the queued jobs did not print oldest first"
[[ "$(decoded queued-1)" == *"1 sheet, mono coder, convert 0, 600 dpi, sheet 105 x 148 mm"* ]] ||
  fail "queued-1 lost its attributes over the restart: $(decoded queued-1)"
[[ "$(decoded queued-2)" == *"2 sheets, mono coder, convert 0, 600 dpi, sheet 105 x 148 mm"* ]] ||
  fail "queued-2 lost its attributes over the restart: $(decoded queued-2)"

# wait_processing ID: waits until job ID prints.
wait_processing() {
  for _ in $(seq 300); do
    [ "$(jobs | grep "^$1 ")" = "$1 processing" ] && return
    sleep 0.05
  done
  fail "job $1 never printed: $(jobs | xargs)"
}
# Twelve small pages: a job that prints long enough to be stopped in.
limit gs -q -dSAFER -sDEVICE=pdfwrite -o "$docs/twelve.pdf" -c "1 1 12 { 0.5 setgray 20 20 200 300 rectfill showpage } for"
mtime() { stat -c %y "$1" 2>/dev/null; }

# SIGTERM while a job prints: it ends whole before the server does; the job
# behind it waits for the next start and then prints; nothing is sent again.
before=$(jobs)
submit sigterm-1 "$docs/twelve.pdf" "$A6
ATTR integer pages-per-sheet 1"
s1=$job_id
submit sigterm-2 "$docs/two.pdf" "$A6
ATTR integer pages-per-sheet 1"
s2=$job_id
wait_processing "$s1"
stop_server
[[ "$(decoded sigterm-1)" == *"12 sheets"* ]] || fail "SIGTERM: the job in progress did not end whole: $(decoded sigterm-1)"
[ ! -e "$out/sigterm-2.vpd" ] || fail "SIGTERM: the queued job was started"
printed=$(mtime "$out/sigterm-1.vpd")
start_server
wait_jobs "$before
$s1 completed
$s2 completed"
[[ "$(decoded sigterm-2)" == *"2 sheets"* ]] || fail "sigterm-2 after the restart: $(decoded sigterm-2)"
[ "$(mtime "$out/sigterm-1.vpd")" = "$printed" ] || fail "sigterm-1 was printed again after the restart"

# SIGKILL while a job prints: the state on disk is whole, the job prints
# again from the start (its output removed here so that the new one shows).
# The state is saved by the server's loop, within a second of a change:
# the kill comes once it holds the job.
before=$(jobs)
submit killed "$docs/twelve.pdf" "$A6
ATTR integer pages-per-sheet 1"
k1=$job_id
wait_processing "$k1"
for _ in $(seq 100); do
  grep -q "^Job .* id=\"$k1\" " "$state/server.state" && break
  sleep 0.02
done
{
  kill -KILL "$server_pid"
  wait "$server_pid"
} 2>/dev/null
server_pid=""
rm -f "$out/killed.vpd"
start_server
wait_jobs "$before
$k1 completed"
[[ "$(decoded killed)" == *"12 sheets"* ]] || fail "the killed job after the restart: $(decoded killed)"
stop_server
[ "$(find "$state" -maxdepth 1 -type f | sort | xargs -n1 basename | xargs)" = "defaults.rec server.log server.state" ] ||
  fail "the state folder holds more than the record, the log and the state: $(ls "$state")"
[ -z "$(find "$state/spool" -type f)" ] || fail "the spool keeps files of printed jobs: $(ls "$state/spool")"

finish
