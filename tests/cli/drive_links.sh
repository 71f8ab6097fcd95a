# Links planted in drive C: that lead out of it: the driver neither reads a
# picture through them nor writes its files through them, and what they
# lead to stays as it was; a link that stays inside the drive still works.
source "$(dirname "$0")/lib.bash" "$@"

drive=$VELKO_DRIVE_C
outside=$work/outside
rm -rf "$drive" && mkdir -p "$drive" "$outside/win"

# A 32 x 32 red picture (24-bit BMP, bottom-up).
red_bmp() {
  printf 'BM\x36\x0c\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x20\x00\x00\x00\x20\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x00\x0c\x00\x00'
  printf '\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  for _ in $(seq 1024); do printf '\x00\x00\xff'; done
}
red_bmp >"$outside/secret.bmp"
mkdir -p "$drive/Marks" && cp "$outside/secret.bmp" "$drive/Marks/logo.bmp"
ln -s "$outside" "$drive/outlink"
ln -s "$outside/secret.bmp" "$drive/outfile.bmp"
ln -s .. "$drive/up"
ln -s Marks "$drive/inlink"

# A listing of every file outside with its checksum.
outside_state() { (cd "$outside" && find . -print0 | sort -z | xargs -0 -I{} sh -c 'echo "{} $(md5sum <"{}" 2>/dev/null)"'); }
before=$(outside_state)

# The user watermark's preview with FILE as its picture, shot into NAME.png.
preview() {
  printf '%s\n' 'page options' 'set WatermarkOn 1' 'set WatermarkList[0].Name "Logo"' \
    "set WatermarkList[0].File \"$1\"" 'click 1082' 'select 2025 "Logo"' "shot 2029 \"$2.png\"" \
    cancel cancel >"$work/$2.vsh"
  (cd "$work" && "$velko" sheet --script "$2.vsh" >"$work/$2.out" 2>"$work/$2.err") ||
    fail "the preview of $1 failed: $(cat "$work/$2.err")"
}

# Case (picture path, shot name, expected: the picture on the drive or none).
cases=(
  'C:\\Marks\\logo.bmp'     inside   picture
  'C:\\inlink\\logo.bmp'    inlink   picture
  'C:\\missing.bmp'         missing  none
  'C:\\outlink\\secret.bmp' outlink  none
  'C:\\OUTLINK\\SECRET.BMP' outcase  none
  'C:\\outfile.bmp'         outfile  none
  'C:\\up\\outside\\secret.bmp' up   none
  'C:\\..\\outside\\secret.bmp' dots none
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do preview "${cases[i]}" "${cases[i + 1]}"; done
cmp -s "$work/inside.png" "$work/missing.png" && fail "the picture on the drive does not show in the preview"
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i + 1]}
  [ -s "$work/$name.png" ] || { fail "$name: no shot"; continue; }
  if [ "${cases[i + 2]}" = picture ]; then
    cmp -s "$work/$name.png" "$work/inside.png" || fail "$name: ${cases[i]} does not show the drive's picture"
  else
    cmp -s "$work/$name.png" "$work/missing.png" || fail "$name: ${cases[i]} shows a picture"
  fi
done

# The system folder linked out: the sheet still runs, but neither its
# settings file nor the sample pictures are written there.
rm -rf "$drive/WINDOWS" "$drive/Windows"
ln -s "$outside/win" "$drive/WINDOWS"
printf 'page options\nok\n' >"$work/system.vsh"
expect_status 0 "$velko" sheet --script "$work/system.vsh"

[ "$(outside_state)" = "$before" ] || fail "the files outside the drive changed: $(diff <(echo "$before") <(outside_state))"
finish
