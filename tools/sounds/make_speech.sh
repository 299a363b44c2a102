#!/bin/sh
# Speaks the numbers one to ten, the three sign words and six praise phrases in
# English and German into assets/sounds/{En,De}Snd*.wav (espeak-ng and sox).
# Clips are mono 22050 Hz 16-bit, trimmed of silence and normalised to -1 dB.
#
#     sh tools/sounds/make_speech.sh [output-folder]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# speak VOICE NAME TEXT
speak() {
    espeak-ng -v "$1" -s 140 -p 60 -a 180 -w "$tmp/raw.wav" "$3"
    sox "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse
    sox "$tmp/trim.wav" -r 22050 -c 1 -b 16 "$out/$2.wav" fade t 0.005 0 0.02 pad 0.02 0.05 norm -1
    printf '%s: %ss\n' "$2" "$(soxi -D "$out/$2.wav")"
}

i=1
for word in one two three four five six seven eight nine ten; do
    speak en "EnSnd$i" "$word"
    i=$((i + 1))
done
speak en EnSndPlus "plus"
speak en EnSndMinus "minus"
speak en EnSndEquals "equals"
speak en EnSndSuccess1 "Great!"
speak en EnSndSuccess2 "Well done!"
speak en EnSndSuccess3 "Super!"
speak en EnSndSuccess4 "Excellent!"
speak en EnSndSuccess5 "Fantastic!"
speak en EnSndSuccess6 "Good job!"

i=1
for word in eins zwei drei vier fünf sechs sieben acht neun zehn; do
    speak de "DeSnd$i" "$word"
    i=$((i + 1))
done
speak de DeSndPlus "plus"
speak de DeSndMinus "minus"
speak de DeSndEquals "gleich"
speak de DeSndSuccess1 "Toll gemacht!"
speak de DeSndSuccess2 "Prima!"
speak de DeSndSuccess3 "Klasse!"
speak de DeSndSuccess4 "Super!"
speak de DeSndSuccess5 "Sehr gut!"
speak de DeSndSuccess6 "Wunderbar!"
