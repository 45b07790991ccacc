#!/usr/bin/env bash
# Contact sheet of the game's art, for looking at the pictures side by side.
#   tools/art-sheet.sh OUT.png [FOLDER...]   tiles every picture of the art folders (default: items)
#   tools/art-sheet.sh --stack OUT.png       a sample burger stacked the way the game stacks it
# Needs only rsvg-convert. Pictures are drawn at their own size, shrunk to fit their tile if larger.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
art="$here/../assets/art"
stack=0
if [[ "${1:-}" == "--stack" ]]; then stack=1; shift; fi
out="${1:?usage: art-sheet.sh [--stack] OUT.png [FOLDER...]}"
shift
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(items)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The SVG's own width or height attribute (first occurrence on the <svg> element).
size_of() { sed -n "s/.*<svg[^>]* $2=\"\([0-9.]*\)\".*/\1/p" "$1" | head -n 1; }

raster() {  # raster REL -> png under $work/png/REL.png
  mkdir -p "$work/png/$(dirname "$1")"
  rsvg-convert --format=png --output="$work/png/$1.png" "$art/$1.svg"
}

if [[ $stack -eq 1 ]]; then
  # Item 1 first at height 15, every further piece 10 higher, the last one drawn on top.
  pieces=(1 3 4 5 6 7 8 9 10 11 12 2)
  w=1100; h=560; cx=240; base=470
  {
    echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$w\" height=\"$h\">"
    echo "<rect width=\"$w\" height=\"$h\" fill=\"#fbe9cf\"/>"
    k=0
    for n in "${pieces[@]}"; do
      raster "items/$n"
      pw=$(size_of "$art/items/$n.svg" width); ph=$(size_of "$art/items/$n.svg" height)
      y=$((base - 15 - 10 * k))
      echo "<image xlink:href=\"png/items/$n.png\" x=\"$(awk "BEGIN{print $cx-$pw/2}")\" y=\"$(awk "BEGIN{print $y-$ph/2}")\" width=\"$pw\" height=\"$ph\"/>"
      k=$((k + 1))
    done
    # A short burger beside it: bun, patty, cheese, lettuce, bun, with the add-ons on the tray.
    k=0
    for n in 1 3 4 5 2; do
      pw=$(size_of "$art/items/$n.svg" width); ph=$(size_of "$art/items/$n.svg" height)
      y=$((base - 15 - 10 * k))
      echo "<image xlink:href=\"png/items/$n.png\" x=\"$(awk "BEGIN{print 620-$pw/2}")\" y=\"$(awk "BEGIN{print $y-$ph/2}")\" width=\"$pw\" height=\"$ph\"/>"
      k=$((k + 1))
    done
    x=790
    for n in 13 14; do
      raster "items/$n"
      pw=$(size_of "$art/items/$n.svg" width); ph=$(size_of "$art/items/$n.svg" height)
      echo "<image xlink:href=\"png/items/$n.png\" x=\"$x\" y=\"$((base - ph + 10))\" width=\"$pw\" height=\"$ph\"/>"
      x=$((x + pw))
    done
    echo "</svg>"
  } > "$work/sheet.svg"
else
  cell=300; label=26; cols=4
  files=()
  for f in "${folders[@]}"; do
    while IFS= read -r svg; do files+=("${svg#"$art/"}"); done < <(find "$art/$f" -name '*.svg' | sort -V)
  done
  rows=$(( (${#files[@]} + cols - 1) / cols ))
  w=$((cols * cell)); h=$((rows * (cell + label)))
  {
    echo "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"$w\" height=\"$h\">"
    echo "<defs><pattern id=\"chk\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><rect width=\"20\" height=\"20\" fill=\"#eee4d8\"/><rect width=\"10\" height=\"10\" fill=\"#ddd0c0\"/><rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ddd0c0\"/></pattern></defs>"
    echo "<rect width=\"$w\" height=\"$h\" fill=\"url(#chk)\"/>"
    i=0
    for rel in "${files[@]}"; do
      rel="${rel%.svg}"
      raster "$rel"
      pw=$(size_of "$art/$rel.svg" width); ph=$(size_of "$art/$rel.svg" height)
      x=$(( (i % cols) * cell )); y=$(( (i / cols) * (cell + label) ))
      fit=$(awk "BEGIN{s=($cell-16)/($pw>$ph?$pw:$ph); if(s>1)s=1; print s}")
      iw=$(awk "BEGIN{print $pw*$fit}"); ih=$(awk "BEGIN{print $ph*$fit}")
      echo "<image xlink:href=\"png/$rel.png\" x=\"$(awk "BEGIN{print $x+($cell-$iw)/2}")\" y=\"$(awk "BEGIN{print $y+($cell-$ih)/2}")\" width=\"$iw\" height=\"$ih\"/>"
      echo "<text x=\"$((x + cell / 2))\" y=\"$((y + cell + 18))\" font-family=\"DejaVu Sans\" font-size=\"16\" text-anchor=\"middle\" fill=\"#4a2a14\">$rel (${pw}x${ph})</text>"
      i=$((i + 1))
    done
    echo "</svg>"
  } > "$work/sheet.svg"
fi
rsvg-convert --format=png --output="$out" "$work/sheet.svg"
echo "wrote $out"
