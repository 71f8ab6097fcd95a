# The printer application for the server tests: started on a free port of
# 127.0.0.1 with the state folder $state and the output folder $out (set by
# the test), stopped with SIGTERM; every call under a time limit. Sourced
# after lib.bash.
command -v ipptool >/dev/null || { fail "ipptool (cups-ipp-utils) is not installed"; finish; }
limit() { timeout 30 "$@"; }

server_pid=""
# start_server [ARG...]: the server with ARGs added; sets $uri once ipptool
# gets an answer from it.
start_server() {
  "$velko" server --port 0 --state "$state" --output "file://$out?ext=vpd" "$@" \
    >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  uri=""
  for _ in $(seq 200); do
    uri=$(grep -o 'ipp://[^ ]*' "$work/server.out" 2>/dev/null)
    [ -n "$uri" ] && break
    sleep 0.1
  done
  [ -n "$uri" ] || { fail "the server printed no URI: $(cat "$work/server.err")"; finish; }
  for _ in $(seq 50); do
    limit ipptool -q "$uri" get-printer-attributes.test && return
    sleep 0.1
  done
  fail "the server at $uri does not answer"
  finish
}
# stop_daemon NAME PID: SIGTERM, then at most 20 s until it has ended with
# status 0 (killed when it has not).
stop_daemon() {
  kill -TERM "$2"
  for _ in $(seq 200); do
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$2" 2>/dev/null && { fail "SIGTERM: $1 did not end"; kill -KILL "$2"; }
  local status=0
  wait "$2" || status=$?
  [ "$status" = 0 ] || fail "SIGTERM: $1 exited $status: $(tail -n 5 "$work/server.err" 2>/dev/null)"
}
stop_server() {
  stop_daemon "the server" "$server_pid"
  server_pid=""
}
# For a test's own EXIT trap to call too.
kill_server() { [ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null; }
trap kill_server EXIT

# red_urf FILE: an Apple raster (URF) page of 16 x 16 red pixels at 300 dpi:
# the header, then one line repeated 16 times, one run of 16 pixels.
red_urf() {
  {
    printf 'UNIRAST\0\0\0\0\1'
    printf '\x18\x01\x01\x04\0\0\0\0\0\0\0\0\0\0\0\x10\0\0\0\x10\0\0\x01\x2c\0\0\0\0\0\0\0\0'
    printf '\x0f\x0f\xff\x00\x00'
  } >"$1"
}

# The operation attributes of every request.
common='ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name velko-test'
