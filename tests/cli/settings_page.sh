# velko server's settings page behind the web password: a server reachable
# from other machines without a password, or with a password file that
# gives none, is refused at the start; with a password the settings page
# and PAPPL's own settings pages show the login form, the wrong password is
# refused, the right one opens the sheet and hands out the session's cookie
# and the login cookie that opens PAPPL's pages; API requests without that cookie, from another site, not in
# JSON or too large are refused; SIGTERM ends the server with status 0.
source "$(dirname "$0")/lib.bash" "$@"
source "$(dirname "$0")/server_lib.bash"
command -v curl >/dev/null || { fail "curl is not installed"; finish; }
state=$work/state out=$work/out
mkdir -p "$out"
printf 'open sesame\nsecond line is not the password\n' >"$work/password"
: >"$work/empty"
printf '\n' >"$work/blank"

# --- Refused before anything starts -------------------------------------------
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086 # the arguments split on purpose
  expect_status 2 limit "$velko" server --state "$work/unused" --output "file://$out" $args
  expect_stderr "$message"
done <<BAD
--listen 0.0.0.0|--listen 0.0.0.0 is reachable from other machines: give --admin-password-file
--listen 192.0.2.7|--listen 192.0.2.7 is reachable from other machines
--admin-password-file $work/missing|--admin-password-file $work/missing: cannot be read, or is empty
--admin-password-file $work/empty|cannot be read, or is empty
--admin-password-file $work/blank|the first line (the password) is empty
BAD
[ -e "$work/unused" ] && fail "a refused start made the state folder"

# --- The server with a password -------------------------------------------------
start_server --admin-password-file "$work/password"
port=${uri#ipp://127.0.0.1:}
port=${port%%/*}
base=http://127.0.0.1:$port
settings=$base/velko/settings

# fetch NAME CURL-ARGS...: headers in $work/NAME.head, body in $work/NAME.body;
# prints the status.
fetch() {
  local name=$1; shift
  limit curl -s -D "$work/$name.head" -o "$work/$name.body" -w '%{http_code}' "$@"
}

# The settings page and PAPPL's own pages ask for the password and hand
# out no session.
for page in "$base/printing" "$base/media" "$settings/"; do
  status=$(fetch login "$page")
  [ "$status" = 200 ] && grep -q 'type="password"' "$work/login.body" ||
    fail "$page: no login form (status $status)"
  grep -qi 'velko_settings=' "$work/login.head" && fail "$page: a session cookie before the login"
done
# The form of the last, the settings page, carries the login's CSRF field.
csrf=$(grep -o 'name="session" value="[^"]*"' "$work/login.body" | head -1 | cut -d'"' -f4)

status=$(fetch wrong -X POST --data-urlencode "session=$csrf" --data-urlencode "password=open sesame!" "$settings/")
grep -q 'Password incorrect' "$work/wrong.body" || fail "a wrong password: no refusal (status $status)"
grep -qi 'velko_settings=' "$work/wrong.head" && fail "a wrong password handed out a session"

# The right password: the page, with the session's cookie.
status=$(fetch page -X POST --data-urlencode "session=$csrf" --data-urlencode "password=open sesame" "$settings/")
[ "$status" = 200 ] && grep -q 'app.js' "$work/page.body" || fail "the right password: no page (status $status)"
cookie_line=$(grep -i '^set-cookie: velko_settings=' "$work/page.head" | tr -d '\r')
[[ "$cookie_line" =~ ^[Ss]et-[Cc]ookie:\ velko_settings=([0-9a-f]{32})\;\ Path=/velko/settings\;\ HttpOnly\;\ SameSite=Strict$ ]] ||
  fail "the session cookie is '$cookie_line'"
token=${BASH_REMATCH[1]:-none}
login=$(grep -io '^set-cookie: auth=[0-9a-f]*' "$work/page.head" | cut -d= -f2)
[ -n "$login" ] || fail "the right password: no login cookie"

# PAPPL's own pages: their login form admits nobody, not even with the
# password (its check would take any); the settings page's login opens them.
status=$(fetch pappl_login -X POST --data-urlencode "session=$csrf" --data-urlencode "password=anything" "$base/printing")
grep -q 'type="password"' "$work/pappl_login.body" || fail "PAPPL's login form let a wrong password in"
status=$(fetch pappl_right -X POST --data-urlencode "session=$csrf" --data-urlencode "password=open sesame" "$base/printing")
grep -q 'type="password"' "$work/pappl_right.body" || fail "PAPPL's login form let a password in by itself"
status=$(fetch pappl_in -H "Cookie: auth=$login" "$base/printing")
[ "$status" = 200 ] && ! grep -q 'type="password"' "$work/pappl_in.body" && grep -q 'print-color-mode' "$work/pappl_in.body" ||
  fail "PAPPL's printing defaults did not open with the login cookie (status $status)"
status=$(fetch pappl_forged -H "Cookie: auth=${login//[0-9]/a}" "$base/printing")
grep -q 'type="password"' "$work/pappl_forged.body" || fail "PAPPL's page opened with a forged login cookie"
for header in 'Cache-Control: no-store' 'Referrer-Policy: no-referrer' 'X-Frame-Options: DENY' 'X-Content-Type-Options: nosniff'; do
  grep -qiF "$header" "$work/page.head" || fail "the page's answer lacks '$header'"
done

# --- The API -----------------------------------------------------------------------
head -c 70000 /dev/zero | tr '\0' ' ' >"$work/large.json"
good='{"action":"page","index":2}'
while IFS='|' read -r name method cookie origin type body want; do
  args=()
  [ -n "$cookie" ] && args+=(-H "Cookie: $cookie")
  [ -n "$origin" ] && args+=(-H "Origin: $origin")
  if [ "$method" = POST ]; then
    args+=(-H "Content-Type: $type")
    if [ "$body" = LARGE ]; then args+=(--data-binary "@$work/large.json"); else args+=(--data-binary "$body"); fi
  fi
  status=$(fetch "api_$name" "${args[@]}" "$settings/api/$( [ "$method" = POST ] && echo action || echo state )")
  [ "$status" = "$want" ] || fail "api $name: status $status, expected $want: $(head -c 200 "$work/api_$name.body")"
  grep -qiF 'Cache-Control: no-store' "$work/api_$name.head" || fail "api $name: no Cache-Control"
done <<CASES
no-cookie|GET|||||403
no-cookie-post|POST|||application/json|$good|403
wrong-token|GET|velko_settings=0123456789abcdef0123456789abcdef||||403
state|GET|other=1; velko_settings=$token||||200
foreign-origin|POST|velko_settings=$token|http://evil.example|application/json|$good|403
not-json|POST|velko_settings=$token||text/plain|$good|415
too-large|POST|velko_settings=$token||application/json|LARGE|413
bad-json|POST|velko_settings=$token||application/json|{"action":|400
own-origin|POST|velko_settings=$token|http://127.0.0.1:$port|application/json|$good|200
CASES
grep -q '"windows"' "$work/api_state.body" || fail "api state: no screen"

# The page loaded again (logged in) joins the open sheet: the same token.
status=$(fetch again -H "Cookie: auth=$login" "$settings/")
grep -qi "velko_settings=$token;" "$work/again.head" || fail "a second page load did not join the open sheet"

# --- SIGTERM with the sheet open ----------------------------------------------------
before=$(md5sum <"$work/state/defaults.rec")
stop_server
[ "$(md5sum <"$work/state/defaults.rec")" = "$before" ] || fail "SIGTERM saved the record"
finish
