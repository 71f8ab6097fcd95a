# velko print as a job: the record (--settings, --set) chooses the coder,
# conversion and copies the job header carries; several documents make
# several sheets; bad inputs are refused before anything is written; the
# decoder writes one PNG per sheet, reads version 1 files and refuses a
# header whose calls are missing.
source "$(dirname "$0")/lib.bash" "$@"
# Pictures are fitted to A6 sheets (2480 x 3496 at 600 dpi) unless a test
# says otherwise: small enough to be quick.
a6=(--set PaperSize=70 --set OutputSize=548)

red_white_ppm "$work/page.ppm"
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
  expect_status 0 "$velko" print "$work/page.ppm" -o "$work/set.vpd" "${a6[@]}" "${args[@]}"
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
expect_status 0 "$velko" print "$work/page.ppm" -o "$work/mh.vpd" "${a6[@]}" --set ColorMode=3 --coder mh \
  --set PaperTray=2 --set TonerSave=1 --set Option1226Inverted=1
[ "$(bytes_at "$work/mh.vpd" 14 2)" = "5 1" ] || fail "--coder mh did not override the record"
[ "$(header_u32 "$work/mh.vpd" 36) $(header_u32 "$work/mh.vpd" 64) $(header_u32 "$work/mh.vpd" 108)" = "2 1 1" ] ||
  fail "PaperTray, TonerSave, Option1226Inverted not carried"

# Monochrome sheets are tile records: the decoded sheet holds only black and
# white.
expect_status 0 "$velko" print "$work/gray.pgm" -o "$work/mono.vpd" "${a6[@]}" --set ColorMode=3
expect_status 0 "$velko" decode "$work/mono.vpd" -o "$work/mono.png"
levels=$(pngtopnm "$work/mono.png" | ppmhist -noheader | awk '{ print $1 "," $2 "," $3 }' | sort | xargs)
[ "$levels" = "0,0,0 255,255,255" ] || fail "monochrome sheet has colors '$levels', expected black and white"

# Copies are reported by the decoder, the sheets written once.
expect_status 0 "$velko" print "$work/page.ppm" "$work/gray.pgm" -o "$work/two.vpd" "${a6[@]}" --set Copies=3
expect_status 0 "$velko" decode "$work/two.vpd" -o "$work/two"
grep -qF "3 collated copies: the printer prints sheets 1 to 2 3 times" "$work/stdout" ||
  fail "decode does not report the copies: $(cat "$work/stdout")"
[ -f "$work/two/sheet-001.png" ] && [ -f "$work/two/sheet-002.png" ] && [ ! -e "$work/two/sheet-003.png" ] ||
  fail "two sheets did not decode to sheet-001.png and sheet-002.png: $(ls "$work/two")"
cmp -s "$work/two/sheet-001.png" "$work/two/sheet-002.png" && fail "both sheets show the same page"
expect_status 0 "$velko" decode "$work/two.vpd" --sheet 2 -o "$work/second.png"
cmp -s "$work/second.png" "$work/two/sheet-002.png" || fail "--sheet 2 differs from sheet-002.png"
expect_status 2 "$velko" decode "$work/two.vpd" -o "$work/both.png"
expect_status 2 "$velko" decode "$work/two.vpd" --sheet 3 -o "$work/third.png"

# A job to a pipe: the header cannot be rewritten, the decoder counts.
"$velko" print "$work/page.ppm" -o /dev/stdout "${a6[@]}" 2>/dev/null | cat >"$work/piped.vpd"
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

# Without documents the built-in A4 test page prints: one sheet, A4.
expect_status 0 "$velko" print -o "$work/test.vpd"
[ "$(header_u32 "$work/test.vpd" 8) $(header_u32 "$work/test.vpd" 16) $(header_u32 "$work/test.vpd" 20)" = \
  "1 4960 7016" ] || fail "the test page is not one A4 sheet"
expect_status 0 "$velko" decode "$work/test.vpd" -o "$work/test.png"
[ "$(pngtopnm "$work/test.png" | head -2 | tail -1)" = "4960 7016" ] || fail "the test page did not decode"

# Pages per sheet and page ranges shape the sheets.
expect_status 0 "$velko" print "$work/page.ppm" "$work/gray.pgm" -o "$work/up.vpd" "${a6[@]}" --set PagesPerSheet=1
[ "$(header_u32 "$work/up.vpd" 8)" = 1 ] || fail "two pages per sheet made $(header_u32 "$work/up.vpd" 8) sheets"
expect_status 0 "$velko" print "$work/page.ppm" "$work/gray.pgm" -o "$work/one.vpd" "${a6[@]}" --pages 1
[ "$(header_u32 "$work/one.vpd" 8)" = 2 ] || fail "--pages 1 of two documents is not two sheets"

# End to end: the record a sheet script saves - A3 paper on A4 output, two
# pages per sheet at the 50% the main page shows, a red DRAFT watermark,
# monochrome - prints what the sheet showed: A4 sheets of tiles, both pages
# on one sheet.
cat >"$work/draft.vsh" <<'EOF'
select 1010 "A3 297 x 420 mm"
select 1011 "A4"
select 1019 1
expect text 1026 "50%"
page color
click 1055
expect field ColorMode 3
page options
click 1082
click 2030
select 2025 "DRAFT"
select 2024 1
ok
expect field WatermarkName "DRAFT"
expect field WatermarkColor 1
EOF
expect_status 0 "$velko" sheet --script "$work/draft.vsh" --save "$work/draft.rec"
expect_status 0 "$velko" print "$work/page.ppm" "$work/gray.pgm" -o "$work/draft.vpd" --settings "$work/draft.rec"
grep -qF "(2 pages on 1 sheet, 1 copy) with the mono coder" "$work/stdout" || fail "draft: $(cat "$work/stdout")"
got="$(header_u32 "$work/draft.vpd" 8) $(bytes_at "$work/draft.vpd" 14 2) $(header_u32 "$work/draft.vpd" 16)"
got="$got $(header_u32 "$work/draft.vpd" 20) $(header_u32 "$work/draft.vpd" 24) $(header_u32 "$work/draft.vpd" 28)"
[ "$got" = "1 4 1 4960 7016 21000 29700" ] || fail "draft: sheets, coder, mono, size are '$got'"
expect_status 0 "$velko" decode "$work/draft.vpd" -o "$work/draft.png"
for half in 0 3508; do
  colors=$(pngtopnm "$work/draft.png" | pnmcut -top $half -height 3508 | ppmhist -noheader |
    awk '{ print $1 "," $2 "," $3 }' | sort | xargs)
  [ "$colors" = "0,0,0 255,255,255" ] || fail "draft: the half from row $half shows '$colors', not a page in dots"
done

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
2 "$work/page.ppm" -o "$work/out.vpd" --pages 3-x
1 "$work/page.ppm" -o "$work/out.vpd" --pages 2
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
