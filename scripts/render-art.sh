#!/usr/bin/env bash
# Renders every picture in resources/art with Qt's SVG renderer, the one the game uses, at 1x and
# 2x, and builds pictures for checking the artwork by eye:
#   1x/, 2x/            every picture as <name>.png
#   contact-1x.png      all pictures at their size, named, on the window's brown
#   contact-2x.png      the same at twice the size
#   small-zoom.png      the small pictures at 1x blown up 4 times, to judge their pixels
# The board with its pieces where the game puts them is best seen in the game itself.
# Fails (non-zero) when a picture is missing, uses a feature Qt's renderer does not draw, or does
# not render. Running it again gives the same result.
#
# Usage: scripts/render-art.sh [OUTDIR]        (default build/art-preview)
# Needs: what scripts/install-deps.sh installs, and imagemagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
art=$root/resources/art
out=${1:-$root/build/art-preview}
tooldir=$root/build/art
tool=$tooldir/tools/artrender/zorbles_artrender

# Every picture the game asks for.
names=(board zorble_red zorble_grey token_red token_grey
       die0 die1 die2 die3 die4 die5 die6
       button_roll button_endturn button_undo button_start turn eyes logo background
       phrase sounds smilies)
for n in $(seq 10 27); do
  names+=("smiley$n")
done

status=0
for name in "${names[@]}"; do
  if [ ! -f "$art/$name.svg" ]; then
    echo "MISSING $art/$name.svg" >&2
    status=1
  fi
done

# Qt's renderer draws SVG Tiny 1.2: no filters, masks, patterns, style sheets, bitmaps or outside
# references. Qt ignores most of these silently, so look for them here.
if grep -nE '<(filter|mask|pattern|image|style|foreignObject)\b|\bstyle=|\bfilter=|\bmask=|href="(https?:|file:|data:)' \
    "$art"/*.svg >&2; then
  echo "FAILED: the lines above use features the game's renderer does not draw" >&2
  status=1
fi

# The renderer: the project's own target, rebuilt when its source changes.
cmake -S "$root" -B "$tooldir" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$tooldir" --target zorbles_artrender > /dev/null
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # Qt wants a private runtime folder and warns without one.
  export XDG_RUNTIME_DIR=$tooldir/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

rm -rf "$out/1x" "$out/2x"
mkdir -p "$out"
rm -f "$out"/contact-1x.png "$out"/contact-2x.png "$out"/small-zoom.png
"$tool" render "$out/1x" 1 "$art"/*.svg || status=1
"$tool" render "$out/2x" 2 "$art"/*.svg || status=1
if [ "$status" -ne 0 ]; then
  echo "Some pictures failed; no contact sheets made." >&2
  exit "$status"
fi

# The contact sheets: the small pictures in a grid, the background tiled 2 x 2 (to show that it
# is seamless) and the board below.
small=()
for name in "${names[@]}"; do
  case $name in board | background) ;; *) small+=("$name") ;; esac
done
sheet() { # scale
  local dir=$out/${1}x files=() name
  for name in "${small[@]}"; do
    files+=("$dir/$name.png")
  done
  montage -label '%t' -background '#A0784B' -fill '#F0ECE8' -font Liberation-Sans-Bold \
    -pointsize $((10 * $1)) -geometry "$((140 * $1))x$((48 * $1))>+$((4 * $1))+$((4 * $1))" -tile 8x "${files[@]}" \
    "$out/.small.png"
  convert -size "$((256 * $1))x$((256 * $1))" "tile:$dir/background.png" "$out/.tiled.png"
  convert -background '#A0784B' "$out/.small.png" "$out/.tiled.png" "$dir/board.png" \
    -bordercolor '#A0784B' -border "$((8 * $1))" -gravity center -append "$out/contact-${1}x.png"
  rm -f "$out/.small.png" "$out/.tiled.png"
}
sheet 1
sheet 2
small_files=()
for name in "${small[@]}"; do
  small_files+=("$out/1x/$name.png")
done
montage -background '#A0784B' -filter point -resize 400% -geometry +6+6 -tile 8x \
  "${small_files[@]}" "$out/small-zoom.png"

echo "Rendered ${#names[@]} pictures into $out"
