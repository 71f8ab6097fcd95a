# Shared by the command-line test scripts: usage is
#   source lib.bash "$@"   (arguments: path of velko, a scratch folder)
set -u
velko=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect_status CODE CMD...: runs CMD, keeps its stderr in $work/stderr.
expect_status() {
  local want=$1; shift
  "$@" >"$work/stdout" 2>"$work/stderr"
  local got=$?
  [ "$got" = "$want" ] || fail "'$*' exited $got, expected $want: $(cat "$work/stderr")"
}

expect_stderr() {
  grep -qF -- "$1" "$work/stderr" || fail "stderr lacks '$1': $(cat "$work/stderr")"
}

# bytes_at FILE OFFSET COUNT: the bytes as decimal numbers, space separated.
bytes_at() {
  od -An -tu1 -j "$2" -N "$3" "$1" | xargs
}

# red_white_ppm FILE: a 64x16 picture, left half red, right half white.
red_white_ppm() {
  {
    printf 'P6\n64 16\n255\n'
    for _ in $(seq 16); do
      for _ in $(seq 32); do printf '\xff\x00\x00'; done
      for _ in $(seq 32); do printf '\xff\xff\xff'; done
    done
  } >"$1"
}

# skip REASON: the test cannot run on this machine (a tool is missing);
# ctest reports it skipped.
skip() { echo "SKIP: $*" >&2; exit 77; }

finish() {
  if [ "$failures" = 0 ]; then echo "all checks passed"; exit 0; fi
  echo "$failures checks failed" >&2
  exit 1
}
