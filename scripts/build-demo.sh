#!/usr/bin/env bash
# Builds the demo game folder from demo/: the configuration file, the pictures drawn by
# tova-demo-art and packed, the compiled scripts packed into the script archive.
#   build-demo.sh TOVA_TOOL DEMO_ART SOURCE_DIR OUT_DIR
set -euo pipefail
tool=$1 art=$2 src=$3 out=$4
work="$out/.work"
rm -rf "$work"
mkdir -p "$out" "$work/art" "$work/pictures" "$work/scripts"

"$tool" config encode "$src/config.txt" "$out/_CONFIG.TVA"

"$art" "$work/art"
for png in "$work/art"/*.png; do
  name=$(basename "$png" .png)
  "$tool" picture encode "$png" "$work/pictures/$name"
done
"$tool" pack pictures "$out/tv_gra.tva" "$work/pictures"/*

"$tool" compile --config "$out/_CONFIG.TVA" "$src/scripts" "$work/scripts"
"$tool" pack scripts "$out/tv_scr.tva" --lines "$work/scripts/LINES.TXT" "$work/scripts"/*.CMP

# The panic picture is read from the game folder itself.
cp "$work/art/PANIC.BMP" "$out/PANIC.BMP"

# Sounds: the WAV files tova-demo-art wrote, encoded to Ogg and packed by set: music
# "BGM*" into the Ogg music archive, voices "V_*" into the voice archive, the rest into the
# effect archive.
mkdir -p "$work/ogg/music" "$work/ogg/voice" "$work/ogg/effect"
for wav in "$work/art/sound"/*.wav; do
  name=$(basename "$wav" .wav)
  case "$name" in
    BGM*) set=music ;;
    V_*) set=voice ;;
    *) set=effect ;;
  esac
  "$tool" ogg encode "$wav" "$work/ogg/$set/$name.ogg" --quality 0.3
done
"$tool" pack ogg-music "$out/tv_ogm.tva" "$work/ogg/music"/*.ogg
"$tool" pack ogg-music "$out/tv_cv.tva" "$work/ogg/voice"/*.ogg
"$tool" pack ogg-music "$out/tv_se.tva" "$work/ogg/effect"/*.ogg

rm -rf "$work"
touch "$out/.built"
