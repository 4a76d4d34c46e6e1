#!/usr/bin/env bash
# Builds the demo game folder from demo/ the way an author builds a game: the pictures and
# sounds tova-demo-art draws are laid out beside the scripts and the configuration text as a
# game source folder, and `tova-tool build` turns that folder into the game folder.
#   build-demo.sh TOVA_TOOL DEMO_ART SOURCE_DIR OUT_DIR
set -euo pipefail
tool=$1 art=$2 src=$3 out=$4
stage="$out.src"
rm -rf "$stage"
mkdir -p "$stage/art" "$stage/pictures" "$stage/music" "$stage/voice" "$stage/effect" "$stage/movies"

cp "$src/config.txt" "$stage/config.txt"
cp -r "$src/scripts" "$stage/scripts"

"$art" "$stage/art"
mv "$stage/art"/*.png "$stage/pictures/"
mv "$stage/art/PANIC.BMP" "$stage/PANIC.BMP"
# Sounds by set: music "BGM*", voices "V_*", the rest effects.
for wav in "$stage/art/sound"/*.wav; do
  name=$(basename "$wav")
  case "$name" in
    BGM*) set=music ;;
    V_*) set=voice ;;
    *) set=effect ;;
  esac
  mv "$wav" "$stage/$set/$name"
done
mv "$stage/art/movie"/*.mpg "$stage/movies/"
rm -rf "$stage/art"

# Encoded pictures and sounds are kept beside the build, so a rebuild re-encodes only what changed.
"$tool" build "$stage" "$out" --cache "$(dirname "$out")/build-cache"
rm -rf "$stage"
touch "$out/.built"
