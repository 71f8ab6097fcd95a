# The printer application for the server tests: started on a free port of
# 127.0.0.1 with the state folder $state and the output folder $out (set by
# the test), stopped with SIGTERM; every call under a time limit. Sourced
# after lib.bash.
command -v ipptool >/dev/null || { fail "ipptool (cups-ipp-utils) is not installed"; finish; }
limit() { timeout 30 "$@"; }

server_pid=""
start_server() {
  "$velko" server --port 0 --state "$state" --output "file://$out?ext=vpd" >"$work/server.out" 2>"$work/server.err" &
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
stop_server() {
  kill -TERM "$server_pid"
  # Bounded: the server is killed when it has not ended in 20 s.
  for _ in $(seq 200); do
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$server_pid" 2>/dev/null && { fail "SIGTERM: the server did not end"; kill -KILL "$server_pid"; }
  local status=0
  wait "$server_pid" || status=$?
  [ "$status" = 0 ] || fail "SIGTERM: the server exited $status"
  server_pid=""
}
trap '[ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null' EXIT

# The operation attributes of every request.
common='ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name velko-test'
