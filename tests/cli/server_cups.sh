# velko server behind CUPS, as a desktop prints to it: a private cupsd on a
# free 127.0.0.1 port with every folder of its own in a temporary folder
# (nothing in /etc/cups or /var), a queue added with `lpadmin -m
# everywhere`, a table of jobs sent with `lp` (PDF, PostScript, PWG raster,
# Apple raster, JPEG, PNG; size, tray, quality, monochrome, copies), each
# printed job decoded and checked; then the printer's own defaults (pages per
# sheet, paper, toner saving) applied to a job sent with no options. Both
# daemons end cleanly on SIGTERM. Every call runs under a time limit.
# Skips (status 77) only when the CUPS programs are not installed.
source "$(dirname "$0")/lib.bash" "$@"
source "$(dirname "$0")/server_lib.bash"
PATH=$PATH:/usr/sbin
for tool in cupsd lpadmin lp ipptool gs pnmtopng; do
  command -v "$tool" >/dev/null ||
    skip "$tool is not installed (packages cups-daemon, cups-client, cups-filters, cups-ipp-utils, ghostscript, netpbm)"
done
[ -x /usr/lib/cups/filter/pdftopdf ] || skip "CUPS's pdftopdf filter is not installed (package cups-filters)"
state=$work/state out=$work/out docs=$work/docs
mkdir -p "$out" "$docs"
# The clients read no lpoptions of the user running the test.
export HOME=$work

# --- Documents, made here --------------------------------------------------
# Two A4 pages: a red square, then a blue one.
limit gs -q -dSAFER -sDEVICE=pdfwrite -o "$docs/two.pdf" -c \
  "1 0 0 setrgbcolor 100 100 300 300 rectfill showpage 0 0 1 setrgbcolor 100 100 300 300 rectfill showpage"
# Two pages of gray text, in PostScript.
limit gs -q -dSAFER -sDEVICE=ps2write -o "$docs/two.ps" -c \
  "/Helvetica findfont 60 scalefont setfont 1 1 2 { 0.4 setgray 100 400 moveto 3 string cvs show showpage } for"
# One PWG raster page at 300 dpi.
limit gs -q -dSAFER -sDEVICE=pwgraster -r300 -dcupsColorSpace=19 -dcupsBitsPerColor=8 -sPAPERSIZE=a6 \
  -dLastPage=1 -o "$docs/page.pwg" "$docs/two.pdf"
red_urf "$docs/red.urf"
red_white_ppm "$docs/picture.ppm"
pnmtopng "$docs/picture.ppm" >"$docs/picture.png"
pnmtojpeg "$docs/picture.ppm" >"$docs/picture.jpg"

# --- Folders and clean-up ----------------------------------------------------------
# As root cupsd runs filters and backends as the user lp, which must reach
# its folders: they go in a fresh folder under /tmp (the scratch folder, or
# TMPDIR, may be under a home only root can enter), removed at the end; its
# logs and the queue's PPD are kept in the scratch folder.
cups=$(mktemp -d /tmp/velko-cups.XXXXXX)
chmod 755 "$cups"
mkdir -p "$cups/etc" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log"
cupsd_pid=""
cleanup() {
  [ -n "$cupsd_pid" ] && kill -KILL "$cupsd_pid" 2>/dev/null
  kill_server
  cp -r "$cups/log" "$work/cups-log" 2>/dev/null
  cp -r "$cups/etc/ppd" "$work/cups-ppd" 2>/dev/null
  rm -rf "$cups"
}
trap cleanup EXIT

# --- The printer application -------------------------------------------------
# lpadmin asks the printer at once: it must answer first.
start_server

# --- The private cupsd ----------------------------------------------------------
# No browsing, sharing, DNS-SD or web pages; nobody but 127.0.0.1 gets in, and
# without any authentication, so that root and other users add queues alike.
# A job that fails is aborted rather than stopping the queue.
write_cupsd_conf() {
  cat >"$cups/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$1
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
ErrorPolicy abort-job
LogLevel debug
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$cups/etc/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
Printcap $cups/printcap
CONF
}

# A port nobody listens on; cupsd cannot pick one itself. Taken between the
# check and the bind by someone else, cupsd logs so and goes on without a
# socket: it is ended and the next port is tried.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
start_cupsd() {
  for _ in 1 2 3 4 5; do
    cups_port=$(free_port)
    write_cupsd_conf "$cups_port"
    rm -f "$cups/log/error_log"
    cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$work/cupsd.out" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do
      kill -0 "$cupsd_pid" 2>/dev/null || break
      grep -q 'Unable to open listen socket' "$cups/log/error_log" 2>/dev/null && break
      grep -q "Listening to 127.0.0.1:$cups_port" "$cups/log/error_log" 2>/dev/null && return
      sleep 0.1
    done
    kill -KILL "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=""
  done
  fail "cupsd did not start: $(cat "$work/cupsd.out"; tail -3 "$cups/log/error_log" 2>/dev/null)"
  finish
}
start_cupsd
# The clients ask this cupsd and read its folder, not /etc/cups (client.conf,
# lpoptions).
export CUPS_SERVER=127.0.0.1:$cups_port CUPS_SERVERROOT=$cups/etc
queue=ipp://127.0.0.1:$cups_port/printers/velko

limit lpadmin -h "$CUPS_SERVER" -p velko -E -v "$uri" -m everywhere >"$work/lpadmin.out" 2>&1 ||
  { fail "lpadmin -m everywhere: $(cat "$work/lpadmin.out")"; finish; }
# lpadmin returns before cupsd has read the printer and made the queue's PPD;
# until then the queue is a monochrome stand-in, whose defaults lp would
# copy into the job.
cat >"$work/ready.test" <<'TEST'
{
  NAME "Queue made from the printer"
  OPERATION Get-Printer-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword requested-attributes print-color-mode-supported,print-color-mode-default
  STATUS successful-ok
  EXPECT print-color-mode-supported WITH-VALUE color REPEAT-NO-MATCH REPEAT-LIMIT 100
  DELAY "0,0.1"
}
TEST
limit ipptool -t "$queue" "$work/ready.test" >"$work/ready.log" 2>&1 ||
  { fail "the queue does not take the printer's colors: $(grep -E 'GOT|EXPECTED|FAIL' "$work/ready.log" | head -3)"; finish; }

# lp_job NAME FILE [LP-OPTIONS...]: sends one job through the queue; its CUPS
# job number goes in jobs[NAME].
declare -A jobs
lp_job() {
  local name=$1 file=$2
  shift 2
  local reply
  reply=$(limit lp -h "$CUPS_SERVER" -d velko -t "$name" "$@" "$file" 2>&1)
  [[ "$reply" =~ velko-([0-9]+) ]] || { fail "$name: lp: $reply"; return; }
  jobs[$name]=${BASH_REMATCH[1]}
}

cat >"$work/wait.test" <<'TEST'
{
  NAME "Wait"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $jobid
  ATTR name requesting-user-name velko-test
  STATUS successful-ok
  EXPECT job-state WITH-VALUE >5 REPEAT-NO-MATCH REPEAT-LIMIT 280
  DELAY "0,0.1"
  DISPLAY job-state
  DISPLAY job-printer-state-message
}
TEST
# finished NAME: waits for the CUPS job to end (its backend waits for the
# printer's job); true when it completed.
finished() {
  local id=${jobs[$1]:-}
  [ -n "$id" ] || return 1
  limit ipptool -t -d "jobid=$id" "$queue" "$work/wait.test" >"$work/$1.log" 2>&1
  grep -q 'job-state (enum) = completed' "$work/$1.log" && return
  fail "$1: the CUPS job did not complete: $(grep -E 'job-state|job-printer-state-message|FAIL' "$work/$1.log" | head -3)"
  return 1
}

# decoded NAME: decodes out/NAME.vpd into $work/dec/NAME; its summary line.
decoded() {
  rm -rf "$work/dec/$1"
  limit "$velko" decode "$out/$1.vpd" -o "$work/dec/$1" 2>&1 | head -1
}
header_u32() { od -An -tu4 -j "$2" -N 4 "$1" | xargs; }

# --- The table of jobs -------------------------------------------------------
# Vendor options do not pass through CUPS (its generated queue knows only the
# standard attributes), so the table holds standard ones.
# The queue's PPD has the tray as InputSlot (CUPS drops media-source=); CUPS
# rounds a custom size to whole points (150 x 250 mm arrives as 14993 x
# 24976 hundredths).
# name | document | lp options | the summary must hold
A6='-o media=iso_a6_105x148mm'
table=$(
  cat <<JOBS
pdf|two.pdf||2 sheets, fine coder, convert 1, 600 dpi, sheet 210 x 297 mm; 1 copy
pdf-a6-draft|two.pdf|$A6 -o print-quality=3|2 sheets, quick coder, convert 1, 600 dpi, sheet 105 x 148 mm; 1 copy
pdf-copies|two.pdf|-n 2|2 sheets, fine coder, convert 1, 600 dpi, sheet 210 x 297 mm; 2 collated copies
custom|two.pdf|-o media=Custom.150x250mm|2 sheets, fine coder, convert 1, 600 dpi, sheet 149.9 x 249.8 mm
ps|two.ps|$A6|2 sheets, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
pwg|page.pwg|$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
urf|red.urf|$A6|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
jpeg-high|picture.jpg|$A6 -o print-quality=5|1 sheet, fine2 coder, convert 1, 600 dpi, sheet 105 x 148 mm
png-mono|picture.png|$A6 -o print-color-mode=monochrome -n 2|1 sheet, mono coder, convert 0, 600 dpi, sheet 105 x 148 mm; 2 collated copies
tray|picture.png|$A6 -o InputSlot=Tray2|1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm
JOBS
)
# All are queued first: CUPS sends them one after another.
while IFS='|' read -r name file options expect; do
  # shellcheck disable=SC2086 # the options are words
  lp_job "$name" "$docs/$file" $options
done <<<"$table"
while IFS='|' read -r name file options expect; do
  finished "$name" || continue
  summary=$(decoded "$name")
  [[ "$summary" == *"$expect"* ]] || fail "$name ($options): decoded '$summary', expected '$expect'"
done <<<"$table"

# The tray travels in the job header (print/FORMAT.md: PaperTray at byte 36).
[ "$(header_u32 "$out/tray.vpd" 36 2>/dev/null)" = 2 ] ||
  fail "tray: PaperTray in the header is '$(header_u32 "$out/tray.vpd" 36 2>/dev/null)', expected 2"
# Monochrome is black and white on the sheet, color stays color.
colors() {
  local png=$work/dec/$1
  [ -d "$png" ] && png=$png/sheet-001.png
  pngtopnm "$png" | ppmhist -noheader | wc -l
}
[ "$(colors png-mono 2>/dev/null)" = 2 ] || fail "png-mono: the sheet is not black and white"
[ "$(colors jpeg-high 2>/dev/null)" -gt 2 ] 2>/dev/null || fail "jpeg-high: the sheet has no colors"

# --- The printer's defaults --------------------------------------------------
# What CUPS does not send comes from the printer's record: two pages a
# sheet, A6 paper and toner saving, set on the printer, print a job sent
# with no options.
cat >"$work/defaults.test" <<'TEST'
{
  NAME "Set-Printer-Attributes"
  OPERATION Set-Printer-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name velko-test
  GROUP printer-attributes-tag
  ATTR integer pages-per-sheet-default 2
  ATTR keyword media-default iso_a6_105x148mm
  ATTR boolean toner-save-default true
  STATUS successful-ok
}
TEST
limit ipptool -t "$uri" "$work/defaults.test" >"$work/set-defaults.log" 2>&1 ||
  fail "Set-Printer-Attributes: $(grep -E 'FAIL|status-code' "$work/set-defaults.log" | head -3)"
lp_job defaults "$docs/two.pdf"
if finished defaults; then
  summary=$(decoded defaults)
  [[ "$summary" == *"1 sheet, fine coder, convert 1, 600 dpi, sheet 105 x 148 mm"* ]] ||
    fail "no options after new printer defaults: decoded '$summary'"
  [ "$(header_u32 "$out/defaults.vpd" 64)" = 1 ] || fail "no options after new printer defaults: toner saving is off"
fi

# --- Shutting down -------------------------------------------------------------
stop_daemon cupsd "$cupsd_pid"
cupsd_pid=""
stop_server

finish
