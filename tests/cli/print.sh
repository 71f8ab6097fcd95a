# velko print and velko decode end to end on a small user picture with every
# coder, and the exit status of each refusal. The picture is fitted to an A6
# sheet (2480 x 3496 pixels at 600 dpi), small enough to be quick.
source "$(dirname "$0")/lib.bash" "$@"
a6=(--set PaperSize=70 --set OutputSize=548)

red_white_ppm "$work/page.ppm"

for coder in quick fine fine2 mono mh; do
  expect_status 0 "$velko" print "$work/page.ppm" -o "$work/$coder.vpd" --coder "$coder" "${a6[@]}"
  expect_status 0 "$velko" decode "$work/$coder.vpd" -o "$work/$coder.png"
  size=$(pngtopnm "$work/$coder.png" | head -2 | tail -1)
  [ "$size" = "2480 3496" ] || fail "$coder: decoded sheet is '$size', expected '2480 3496'"
done

# Without conversion the fine coder keeps the picture's pure red exactly;
# through the color table it becomes the printer's red.
has_red() { pngtopnm "$1" | ppmhist -noheader | awk '$1 == 255 && $2 == 0 && $3 == 0 { found = 1 } END { exit !found }'; }
expect_status 0 "$velko" print "$work/page.ppm" -o "$work/raw.vpd" --coder fine --no-convert "${a6[@]}"
expect_status 0 "$velko" decode "$work/raw.vpd" -o "$work/raw.png"
has_red "$work/raw.png" || fail "fine --no-convert lost the pure red"
has_red "$work/fine.png" && fail "fine through the color table kept the input's red"

# Refusals: --tiff needs MH lines (2), a picture that is not one (1), a
# file that is not printer data (2); nothing is written by a refused run.
expect_status 2 "$velko" print "$work/page.ppm" -o "$work/x.vpd" --coder fine --tiff "$work/x.tif"
expect_status 0 "$velko" print "$work/page.ppm" -o "$work/t.vpd" --coder mh --tiff "$work/t.tif" "${a6[@]}"
[ "$(tiffinfo "$work/t.tif" 2>/dev/null | grep -c 'Image Width: 2480 Image Length: 3496')" = 1 ] ||
  fail "the MH TIFF does not hold the sheet"
printf 'P6\n64 16\n255\n\x00' >"$work/cut.ppm"
expect_status 1 "$velko" print "$work/cut.ppm" -o "$work/y.vpd"
expect_stderr "cut.ppm"
expect_status 2 "$velko" decode "$work/page.ppm" -o "$work/z.png"
for f in x.vpd x.tif y.vpd z.png; do [ -e "$work/$f" ] && fail "$f was written"; done

finish
