# e2e: the visual style's parts as an owner-drawn control paints them through its canvas
# (themedemo.exe), once with the style the prefix has (Wine 8 ships and activates "Light") and
# once with no style in force, where GDI draws the classic look. Either way the checked box
# shows a dark tick in its middle and the unchecked one none, a pressed header item differs from
# a normal one, and the selected item is filled with the highlight colour; the two runs differ.
. "$(dirname "$0")/lib.sh"

fail() { echo "FAIL themes: $*"; exit 1; }
cmp=$(command -v compare-im6.q16 || command -v compare)
pixel() { "$im" "$1" -format "%[pixel:p{$2,$3}]" info:; }
# How many pixels of the w x h area at (x, y) are dark (below a third of full brightness).
dark_pixels() {
  "$im" "$1" -crop "${4}x${5}+$2+$3" +repage -colorspace Gray -threshold 33% -negate \
    -format "%[fx:round(mean*w*h)]" info:
}
# A pixel's brightness, 0 to 255.
brightness() { "$im" "$1" -format "%[fx:round(255*p{$2,$3}.intensity)]" info:; }
rgb() { echo "srgb($1)"; }
# How many pixels of the w x h area at (x, y) differ from the colour r,g,b.
off_colour() {
  "$im" -size "${4}x${5}" "xc:srgb($6)" "$E2E_TMP/solid.png"
  "$im" "$1" -crop "${4}x${5}+$2+$3" +repage "$E2E_TMP/area.png"
  "$cmp" -metric AE "$E2E_TMP/area.png" "$E2E_TMP/solid.png" null: 2>&1 | sed 's/[^0-9].*//'
}
style_key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'

# Runs the demo to its "ready" line; leaves its report in $E2E_TMP/<name>.txt and a screenshot.
run_demo() {
  local out=$E2E_TMP/$1.txt
  wine "$BIN/themedemo.exe" >"$out" 2>/dev/null &
  demo=$!
  wait_for 150 grep -q '^ready' "$out" || fail "themedemo did not paint ($1)"
  sleep 1
  shot "themes-$1"
}
end_demo() {
  kill "$demo" 2>/dev/null
  wait "$demo" 2>/dev/null
}
report() { tr -d '\r' <"$E2E_TMP/$1.txt"; }
rect() { report "$1" | sed -n "s/^part $2 [^ ]* [0-9]* [0-9]* //p"; }
value() { report "$1" | sed -n "s/^themedemo.* $2=\([0-9,]*\).*/\1/p"; }
# How many pixels differ between two screenshots within the parts' area of a run.
pixels_differ() {
  local l t r b hl ht hr hb area
  IFS=, read -r l t r b <<<"$(rect "$1" box-unchecked-normal)"
  IFS=, read -r hl ht hr hb <<<"$(rect "$1" item-hot)"
  area="$((hr - l))x$((hb - t))+$l+$t"
  "$im" "$2" -crop "$area" +repage "$E2E_TMP/a.png"
  "$im" "$3" -crop "$area" +repage "$E2E_TMP/b.png"
  "$cmp" -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1 | sed 's/[^0-9].*//'
}

# The checks that hold in any look.
check_parts() {
  local run=$1 png=$E2E_OUT/themes-$1.png l t r b
  IFS=, read -r l t r b <<<"$(rect "$run" box-checked-normal)"
  [ -n "$b" ] || fail "$run: no checked box reported"
  [ "$(dark_pixels "$png" $((l + 3)) $((t + 3)) 7 7)" -ge 5 ] || fail "$run: the checked box shows no dark tick"
  IFS=, read -r l t r b <<<"$(rect "$run" box-unchecked-normal)"
  [ "$(dark_pixels "$png" $((l + 3)) $((t + 3)) 7 7)" -eq 0 ] || fail "$run: the unchecked box shows a tick"
  IFS=, read -r l t r b <<<"$(rect "$run" header-normal)"
  local normal_edge normal_body
  normal_edge=$(pixel "$png" $((l + 1)) $((t + 1)))
  normal_body=$(pixel "$png" $((r - 4)) $((t + 10)))
  IFS=, read -r l t r b <<<"$(rect "$run" header-pressed)"
  [ "$(pixel "$png" $((l + 1)) $((t + 1)))" != "$normal_edge" ] || [ "$(pixel "$png" $((r - 4)) $((t + 10)))" != "$normal_body" ] ||
    fail "$run: the pressed header item looks like a normal one"
  # A windowless child's box lands at the child's place, cut off at the child's bounds.
  IFS=, read -r l t r b <<<"$(rect "$run" cell-checked)"
  [ "$(dark_pixels "$png" $((l + 3)) $((t + 3)) 7 7)" -ge 5 ] || fail "$run: the child's box is not at the child's place"
  IFS=, read -r l t r b <<<"$(rect "$run" cell-clipped)"
  local bg
  bg=$(value "$run" windowcolor)
  [ "$(off_colour "$png" "$l" "$t" 13 $((b - t)) "$bg")" -gt 0 ] || fail "$run: the cut-off box is not drawn"
  [ "$(off_colour "$png" "$l" "$b" 13 6 "$bg")" -eq 0 ] || fail "$run: the box spills out of its child's bounds"
  IFS=, read -r l t r b <<<"$(rect "$run" item-selected)"
  local fill
  fill=$(pixel "$png" $((r - 4)) $((t + 9)))
  [ "$fill" = "$(rgb "$(value "$run" highlight)")" ] ||
    fail "$run: the selected item shows $fill, not the highlight colour $(value "$run" highlight)"
}

# The prefix's own style first; a style change makes the demo reopen the style and repaint alike.
run_demo styled
styled=$(value styled themed)
check_parts styled
if [ "$styled" = 1 ]; then
  wine "$BIN/themedemo.exe" retheme "$(value styled window)" 2>/dev/null
  wait_for 50 grep -q '^rethemed themed=1' "$E2E_TMP/styled.txt" || fail "the demo did not hear the style change"
  sleep 1
  shot themes-rethemed
  differ=$(pixels_differ styled "$E2E_OUT/themes-styled.png" "$E2E_OUT/themes-rethemed.png")
  [ "$differ" = 0 ] || fail "after the style change $differ pixels of the parts changed"
fi
end_demo

# Then without a style: uxtheme reads the switch when the next process loads it.
wine reg add "$style_key" /v ThemeActive /t REG_SZ /d 0 /f >/dev/null 2>&1
run_demo classic
end_demo
[ "$(value classic themed)" = 0 ] || fail "the style stayed in force: $(report classic | head -1)"
check_parts classic
png=$E2E_OUT/themes-classic.png
# The classic header is raised (a light inner edge), pressed it is sunken (a dark one).
IFS=, read -r l t r b <<<"$(rect classic header-normal)"
raised=$(brightness "$png" $((l + 1)) $((t + 1)))
IFS=, read -r l t r b <<<"$(rect classic header-pressed)"
sunken=$(brightness "$png" $((l + 1)) $((t + 1)))
[ "$sunken" -lt $((raised - 60)) ] || fail "classic: the pressed header item is not sunken ($sunken against $raised)"
IFS=, read -r l t r b <<<"$(rect classic item-selectednotfocus)"
fill=$(pixel "$png" $((r - 4)) $((t + 9)))
[ "$fill" = "$(rgb "$(value classic btnface)")" ] || fail "classic: the unfocused selection shows $fill, not the face colour"

if [ "$styled" = 1 ]; then
  # The style drew the parts, not GDI's classic look.
  differ=$(pixels_differ styled "$E2E_OUT/themes-styled.png" "$png")
  [ "${differ:-0}" -gt 100 ] || fail "the styled and classic parts look alike ($differ pixels differ)"
else
  echo "themes: the prefix has no visual style; only the classic look was checked" >&2
fi
echo "PASS themes"
