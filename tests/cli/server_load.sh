# velko server under load: five clients (ipptool runs side by side) each
# send their jobs back to back without waiting, each client its own
# document and format. Every job must print once: job ids and completion
# (the output file's last write) follow each client's submission order,
# the output folder holds exactly one file per job, and every file decodes
# to its client's sheets. The jobs of one client print alike, so one
# decoded file a client and the others byte for byte equal to it are the
# check. Under the sanitizers (VELKO_SANITIZED=1) each client sends 5
# jobs instead of 50.
source "$(dirname "$0")/lib.bash" "$@"
source "$(dirname "$0")/server_lib.bash"
state=$work/state out=$work/out docs=$work/docs
mkdir -p "$out" "$docs"
per_client=${VELKO_LOAD_JOBS:-50}  # VELKO_LOAD_JOBS: another count, by hand
[ "${VELKO_SANITIZED:-0}" = 1 ] && per_client=5
# PWG and Apple raster are left out: PAPPL streams them into the printer
# and answers server-error-busy while another job prints (IPP clients such
# as CUPS send again later).
clients=(pdf png jpeg ps pdf2)

# --- Documents: small A6 pages ------------------------------------------------------
limit gs -q -dSAFER -sDEVICE=pdfwrite -sPAPERSIZE=a6 -o "$docs/pdf" -c \
  "1 0 0 setrgbcolor 20 20 100 100 rectfill showpage"
limit gs -q -dSAFER -sDEVICE=ps2write -sPAPERSIZE=a6 -o "$docs/ps" -c \
  "0 0 1 setrgbcolor 20 20 100 100 rectfill showpage 0 1 0 setrgbcolor 40 40 60 60 rectfill showpage"
limit gs -q -dSAFER -sDEVICE=pdfwrite -sPAPERSIZE=a6 -o "$docs/pdf2" "$docs/ps"
red_white_ppm "$work/picture.ppm"
pnmtopng "$work/picture.ppm" >"$docs/png"
pnmtojpeg "$work/picture.ppm" >"$docs/jpeg"
declare -A format=([pdf]=application/pdf [png]=image/png [jpeg]=image/jpeg [ps]=application/postscript
  [pdf2]=application/pdf)
declare -A sheets=([pdf]=1 [png]=1 [jpeg]=1 [ps]=2 [pdf2]=2)

# One ipptool run a client: its jobs named CLIENT-N, one Print-Job after
# the other, each answer's job id shown.
for client in "${clients[@]}"; do
  for n in $(seq "$per_client"); do
    cat <<TEST
{
  NAME "Print-Job $client-$n"
  OPERATION Print-Job
  GROUP operation-attributes-tag
  $common
  ATTR mimeMediaType document-format ${format[$client]}
  ATTR name job-name $client-$n
  GROUP job-attributes-tag
  ATTR keyword media iso_a6_105x148mm
  FILE \$filename
  STATUS successful-ok
  DISPLAY job-id
}
TEST
  done >"$work/$client.test"
done

start_server
pids=()
for client in "${clients[@]}"; do
  timeout 120 ipptool -t -f "$docs/$client" "$uri" "$work/$client.test" >"$work/$client.log" 2>&1 &
  pids+=($!)
done
for i in "${!clients[@]}"; do
  wait "${pids[$i]}" || fail "${clients[$i]}: not every job was taken: $(grep -E 'FAIL|status-code' "$work/${clients[$i]}.log" | head -2)"
done

# Until the queue is empty (bounded).
queued() { limit ipptool -tv "$uri" get-printer-attributes.test 2>/dev/null | sed -n 's/.*queued-job-count (integer) = //p'; }
for _ in $(seq 1200); do
  [ "$(queued)" = 0 ] && break
  sleep 0.1
done
[ "$(queued)" = 0 ] || fail "jobs still queued: $(queued)"
stop_server

# Exactly the files of the jobs sent, no other.
expected=$(for c in "${clients[@]}"; do seq -f "$c-%g.vpd" "$per_client"; done | sort)
[ "$(ls "$out" | sort)" = "$expected" ] ||
  fail "the output folder does not hold one file a job: $(diff <(echo "$expected") <(ls "$out" | sort) | head -5 | xargs)"

# The order of the last writes, and each file's checksum.
find "$out" -name '*.vpd' -printf '%T@ %f\n' | sort -n | awk '{print $2}' >"$work/completed"
(cd "$out" && cksum ./*.vpd) | awk '{sub("./", "", $3); print $3, $1, $2}' | sort >"$work/sums"
for client in "${clients[@]}"; do
  # Job ids as answered, in submission order: rising.
  ids=$(sed -n 's/.*job-id (integer) = //p' "$work/$client.log" | xargs)
  [ "$(echo "$ids" | wc -w)" = "$per_client" ] || fail "$client: $(echo "$ids" | wc -w) job ids for $per_client jobs"
  [ "$(echo "$ids" | tr ' ' '\n' | sort -n | xargs)" = "$ids" ] || fail "$client: job ids out of submission order: $ids"
  # Completion order: the client's files in order of their last write.
  done_order=$(grep "^$client-" "$work/completed" | xargs)
  [ "$done_order" = "$(seq -f "$client-%g.vpd" "$per_client" | xargs)" ] ||
    fail "$client: jobs completed out of submission order: $done_order"
  # One file decoded to the client's sheets, every other one equal to it.
  summary=$(limit "$velko" decode "$out/$client-1.vpd" -o "$work/dec/$client" 2>&1 | head -1)
  want="${sheets[$client]} sheet"
  [[ "$summary" == *": $want"* && "$summary" == *"sheet 105 x 148 mm"* ]] ||
    fail "$client-1: decoded '$summary', expected $want(s) of A6"
  [ "$(ls "$work/dec/$client" 2>/dev/null | wc -l)" = "${sheets[$client]}" ] || fail "$client-1: the sheets did not all decode"
  sums=$(grep "^$client-" "$work/sums" | awk '{print $2, $3}' | sort -u)
  [ "$(echo "$sums" | wc -l)" = 1 ] || fail "$client: the jobs did not all print alike: $(echo "$sums" | xargs)"
done
# The printer prints one job at a time: over all clients, completion
# follows the job ids.
all_ids=$(for c in "${clients[@]}"; do paste -d' ' <(seq -f "$c-%g.vpd" "$per_client") \
  <(sed -n 's/.*job-id (integer) = //p' "$work/$c.log"); done | sort -k2 -n | awk '{print $1}' | xargs)
[ "$(xargs <"$work/completed")" = "$all_ids" ] || fail "the jobs did not complete in the order of their ids"

finish
