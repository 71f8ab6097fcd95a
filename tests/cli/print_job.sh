# velko print as a job: the record (--settings, --set) chooses the coder,
# conversion and copies the job header carries; several documents make
# several sheets; bad inputs are refused before anything is written; the
# decoder writes one PNG per sheet, reads version 1 files and refuses a
# header whose calls are missing.
source "$(dirname "$0")/lib.bash" "$@"

# A 64x16 picture: left half red, right half white.
{
  printf 'P6\n64 16\n255\n'
  for _ in $(seq 16); do
    for _ in $(seq 32); do printf '\xff\x00\x00'; done
    for _ in $(seq 32); do printf '\xff\xff\xff'; done
  done
} >"$work/page.ppm"
# A 32x24 gray picture.
{ printf 'P5\n32 24\n255\n'; head -c $((32 * 24)) /dev/zero | tr '\0' '\200'; } >"$work/gray.pgm"

# header_u16 FILE OFFSET / header_u32 FILE OFFSET: a little-endian number.
header_u16() { od -An -tu2 -j "$2" -N 2 "$1" | xargs; }
header_u32() { od -An -tu4 -j "$2" -N 4 "$1" | xargs; }

# --set: the record's modes choose the coder (offset 14), monochrome flag
# (15), convert (48); Copies travel in the header (12).
while read -r sets coder mono convert copies; do
  args=()
  for s in ${sets//,/ }; do args+=(--set "$s"); done
  expect_status 0 "$velko" print "$work/page.ppm" -o "$work/set.vpd" "${args[@]}"
  got="$(bytes_at "$work/set.vpd" 14 1) $(bytes_at "$work/set.vpd" 15 1) $(header_u32 "$work/set.vpd" 48)"
  got="$got $(header_u16 "$work/set.vpd" 12)"
  [ "$got" = "$coder $mono $convert $copies" ] || fail "--set $sets: coder, mono, convert, copies are '$got'"
done <<'EOF'
PrintMode=0 2 0 1 1
PrintMode=1 1 0 1 1
PrintMode=2 3 0 1 1
PrintMode=7 2 0 1 1
ColorMode=3 4 1 0 1
ColorMode=3,PrintMode=2 4 1 0 1
ColorMode=6,PrintMode=1 1 0 0 1
Copies=5 2 0 1 5
Copies=2000 2 0 1 999
EOF
# --coder overrides the record; the record's switches are carried.
expect_status 0 "$velko" print "$work/page.ppm" -o "$work/mh.vpd" --set ColorMode=3 --coder mh \
  --set PaperTray=2 --set TonerSave=1 --set Option1226Inverted=1
[ "$(bytes_at "$work/mh.vpd" 14 2)" = "5 1" ] || fail "--coder mh did not override the record"
[ "$(header_u32 "$work/mh.vpd" 36) $(header_u32 "$work/mh.vpd" 64) $(header_u32 "$work/mh.vpd" 108)" = "2 1 1" ] ||
  fail "PaperTray, TonerSave, Option1226Inverted not carried"

# Monochrome sheets are tile records: the decoded sheet holds only black and
# white.
expect_status 0 "$velko" print "$work/gray.pgm" -o "$work/mono.vpd" --set ColorMode=3
expect_status 0 "$velko" decode "$work/mono.vpd" -o "$work/mono.png"
levels=$(pngtopnm "$work/mono.png" | tail -c $((32 * 24 * 3)) | od -An -tu1 -v | xargs -n1 | sort -un | xargs)
[ "$levels" = "0 255" ] || fail "monochrome sheet has levels '$levels', expected '0 255'"

# Copies are reported by the decoder, the sheets written once.
expect_status 0 "$velko" print "$work/page.ppm" "$work/gray.pgm" -o "$work/two.vpd" --set Copies=3
expect_status 0 "$velko" decode "$work/two.vpd" -o "$work/two"
grep -qF "3 collated copies: the printer prints sheets 1 to 2 3 times" "$work/stdout" ||
  fail "decode does not report the copies: $(cat "$work/stdout")"
[ -f "$work/two/sheet-001.png" ] && [ -f "$work/two/sheet-002.png" ] && [ ! -e "$work/two/sheet-003.png" ] ||
  fail "two sheets did not decode to sheet-001.png and sheet-002.png: $(ls "$work/two")"
[ "$(pngtopnm "$work/two/sheet-002.png" | head -2 | tail -1)" = "32 24" ] || fail "sheet 2 is not the gray page"
expect_status 0 "$velko" decode "$work/two.vpd" --sheet 2 -o "$work/second.png"
cmp -s "$work/second.png" "$work/two/sheet-002.png" || fail "--sheet 2 differs from sheet-002.png"
expect_status 2 "$velko" decode "$work/two.vpd" -o "$work/both.png"
expect_status 2 "$velko" decode "$work/two.vpd" --sheet 3 -o "$work/third.png"

# A job to a pipe: the header cannot be rewritten, the decoder counts.
"$velko" print "$work/page.ppm" -o /dev/stdout 2>/dev/null | cat >"$work/piped.vpd"
[ "$(header_u32 "$work/piped.vpd" 8)" = 0 ] || fail "a piped job claims a sheet count"
expect_status 0 "$velko" decode "$work/piped.vpd" -o "$work/piped.png"

# A version 1 file (an 8x2 mh page of two raw lines) still decodes.
printf 'VKPD\x01\x00\x05\x00\x08\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00' >"$work/v1.vpd"
head -c 12 /dev/zero >>"$work/v1.vpd"  # stride, pad, convert
printf '\x03\x00\x00\x00\x01\x00\x00\x00\xf0\x03\x00\x00\x00\x01\x00\x00\x00\x0f\x00' >>"$work/v1.vpd"
expect_status 0 "$velko" decode "$work/v1.vpd" -o "$work/v1.png"
[ "$(pngtopnm "$work/v1.png" | tail -c 48 | od -An -tu1 -v | xargs | cut -d' ' -f1,13)" = "0 255" ] ||
  fail "the version 1 page did not decode to its dots"

# A header that claims an 18000 x 19800 page and holds no call: refused
# (1), no PNG.
# (quick coder: bands of 48 rows of 18000 bytes).
printf 'VKPD\x01\x00\x01\x00\x50\x46\x00\x00\x58\x4d\x00\x00\x30\x00\x00\x00\x50\x46\x00\x00' >"$work/huge.vpd"
head -c 9 /dev/zero >>"$work/huge.vpd"  # pad, convert, the end chunk
expect_status 1 "$velko" decode "$work/huge.vpd" -o "$work/huge.png"
expect_stderr "the calls cover rows 0 to 0"
[ -e "$work/huge.png" ] && fail "huge.png was written"

# Refusals, all before a document is read: status, and no output left.
printf 'not a picture' >"$work/text.txt"
printf 'keep' >"$work/keep.vpd"
cp "$work/page.ppm" "$work/same.ppm"
head -c 3376 /dev/zero >"$work/zero.rec"
while read -r status args; do
  eval "set -- $args"
  expect_status "$status" "$velko" print "$@"
  [ "$(cat "$work/keep.vpd")" = keep ] || fail "print $args changed keep.vpd"
  [ -e "$work/out.vpd" ] && fail "print $args left out.vpd" && rm -f "$work/out.vpd"
done <<EOF
2 "$work/missing.ppm" -o "$work/out.vpd"
1 "$work/text.txt" -o "$work/out.vpd"
1 "$work/page.ppm" "$work/text.txt" -o "$work/out.vpd"
1 "$work/text.txt" -o "$work/keep.vpd"
2 "$work/page.ppm" -o "$work/out.vpd" --set NoSuchField=1
2 "$work/page.ppm" -o "$work/out.vpd" --set PagesPerSheet=two
2 "$work/page.ppm" -o "$work/out.vpd" --set PagesPerSheet
2 "$work/page.ppm" -o "$work/out.vpd" --set WatermarkName=ABCDEFGHIJKLMNOPQRSTUVWXYZ
2 "$work/page.ppm" -o "$work/out.vpd" --coder best
2 "$work/same.ppm" -o "$work/same.ppm"
2 "$work/page.ppm" -o "$work/zero.rec" --settings "$work/zero.rec"
2 "$work/page.ppm" -o "$work/out.vpd" --settings "$work/page.ppm"
2 "$work/page.ppm" -o "$work/out.vpd" --coder fine --tiff "$work/out.tif"
EOF
cmp -s "$work/same.ppm" "$work/page.ppm" || fail "printing onto the input changed it"
expect_status 2 "$velko" print "$work/page.ppm" -o "$work/out.vpd" --set PagesPerSheet=x
expect_stderr "PagesPerSheet"
ls -a "$work" | grep -q '^\.out\.vpd\.' && fail "a temporary file was left behind"

finish
