#!/usr/bin/env bash
# Draws the program's pictures and writes them as 32-bit BMP files with alpha (and the program
# file's icon). Run it after changing a picture; the results are committed. Small pictures are
# drawn by ImageMagick 6 four times larger and scaled down for smooth edges.
set -euo pipefail
cd "$(dirname "$0")"
im=$(command -v convert-im6.q16 || command -v convert-im6 || command -v convert)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bmp() { "$im" "$1" -define bmp:format=bmp4 -alpha on "BMP:$2"; }
small() { "$im" -size 64x64 xc:none "$@" -filter Lanczos -resize 16x16 "$tmp/out.png"; }

# The tray icon: a blue tile with three taskbar buttons, the middle one lifted out in orange.
tile=(-fill '#2f6fd6' -stroke '#0f2f75' -strokewidth 3 -draw 'roundrectangle 2,2 61,61 12,12'
      -stroke none -fill '#5d95ea' -draw 'roundrectangle 6,6 57,24 8,8')
bars=(-stroke '#0b2a66' -strokewidth 2 -fill white -draw 'roundrectangle 9,10 48,20 3,3'
      -fill '#ff9a1f' -draw 'roundrectangle 16,27 56,37 3,3'
      -fill white -draw 'roundrectangle 9,44 48,54 3,3')
small "${tile[@]}" "${bars[@]}"; bmp "$tmp/out.png" tray.bmp
"$im" "$tmp/out.png" -colorspace Gray -level 0%,85% "$tmp/grey.png"; bmp "$tmp/grey.png" tray_starting.bmp

# The program file's icon at 48, 32 and 16 pixels.
"$im" -size 64x64 xc:none "${tile[@]}" "${bars[@]}" "$tmp/big.png"
"$im" "$tmp/big.png" -filter Lanczos -resize 48x48 "$tmp/i48.png"
"$im" "$tmp/big.png" -filter Lanczos -resize 32x32 "$tmp/i32.png"
"$im" "$tmp/big.png" -filter Lanczos -resize 16x16 "$tmp/i16.png"
"$im" "$tmp/i48.png" "$tmp/i32.png" "$tmp/i16.png" Ordex.ico

# Button, tab and menu pictures.
arrow_up=(-fill '#2f6fd6' -stroke '#0f2f75' -strokewidth 3
          -draw 'polygon 32,4 60,34 44,34 44,60 20,60 20,34 4,34')
small "${arrow_up[@]}"; bmp "$tmp/out.png" up.bmp
"$im" "$tmp/out.png" -flip "$tmp/down.png"; bmp "$tmp/down.png" down.bmp
small -fill '#2f6fd6' -stroke '#0f2f75' -strokewidth 3 -draw 'circle 32,32 32,3' \
      -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 46 -gravity center -annotate +1+2 '?'
bmp "$tmp/out.png" help.bmp
small -fill '#f7d046' -stroke '#7a5a00' -strokewidth 3 -draw 'polygon 4,44 44,4 60,20 20,60' \
      -stroke '#7a5a00' -strokewidth 3 -draw 'line 14,34 20,40' -draw 'line 22,26 26,30' \
      -draw 'line 30,18 36,24' -draw 'line 38,10 42,14'
bmp "$tmp/out.png" ruler.bmp
small -stroke '#5a3410' -strokewidth 3 -fill '#b8793a' -draw 'polygon 10,58 4,52 34,22 40,28' \
      -fill '#9aa3ad' -stroke '#3b434c' -draw 'polygon 22,20 38,4 46,8 60,22 54,28 44,18 32,30'
bmp "$tmp/out.png" hammer.bmp
small -fill none -stroke '#b3261e' -strokewidth 9 -draw 'arc 8,10 56,58 -50,230' \
      -strokewidth 9 -draw 'line 32,4 32,30'
bmp "$tmp/out.png" power.bmp
small -fill none -stroke '#1f8f2a' -strokewidth 10 -draw 'polyline 8,34 24,50 56,14'
bmp "$tmp/out.png" ok.bmp

# The balloon's arrows, 50 x 50: the bubble's pointer, in the bubble's own colours, its base on
# the bubble's outline where the balloon's layout puts the picture (rows or columns below), its
# tip at the picture's hot spot. Drawn pixel by pixel: the balloon's colour key leaves no room
# for blended edges.
python3 - <<'PY'
import struct

FILL = (222, 222, 239)
LINE = (86, 104, 160)

def pointer(name, axis, base, tip, centre, half):
    px = [[None] * 50 for _ in range(50)]
    length = abs(tip - base)
    step = 1 if tip > base else -1
    for along in range(base, tip + step, step):
        hw = half * (1.0 - abs(along - base) / length)
        for across in range(50):
            d = abs(across - centre)
            if d > hw + 0.5:
                continue
            edge = d > hw - 0.5 or along == tip
            if along == base:
                colour = LINE if d > hw - 1 else FILL
            else:
                colour = LINE if edge else FILL
            x, y = (across, along) if axis == 'rows' else (along, across)
            px[y][x] = colour
    rows = b''
    for y in range(49, -1, -1):  # bottom-up
        for x in range(50):
            c = px[y][x]
            rows += struct.pack('<BBBB', c[2], c[1], c[0], 255) if c else b'\0\0\0\0'
    header = struct.pack('<IiiHHIIiiII', 124, 50, 50, 1, 32, 3, len(rows), 2835, 2835, 0, 0)
    header += struct.pack('<IIII', 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b'BGRs' + b'\0' * 36 + struct.pack('<III', 0, 0, 0) + struct.pack('<IIII', 4, 0, 0, 0)
    offset = 14 + len(header)
    with open(name, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + header + rows)

# bottom: outline at row 24, tip at (28, 49); top: row 10, tip (25, 0);
# left: column 10, tip (0, 25); right: column 44, tip (49, 25).
pointer('arrow_down.bmp', 'rows', 24, 49, 28, 12)
pointer('arrow_up.bmp', 'rows', 10, 0, 25, 8)
pointer('arrow_left.bmp', 'cols', 10, 0, 25, 8)
pointer('arrow_right.bmp', 'cols', 44, 49, 25, 5)
PY
