#!/usr/bin/env bash
# Makes the game's thirty sound clips, resources/sounds/<name>.wav, which the build compiles into
# the program under :/sounds/:
#   dice slide unslide invalid endturn turn turnnew roundwinner winner entered
#                        the game sounds, synthesised (clicks, sweeps, chimes, brass)
#   wave1 .. wave20      the chatter sounds in menu order, spoken by espeak-ng or synthesised
# Every clip is 16-bit mono PCM at 22050 Hz, starts on its first sound, fades in and out over a
# few milliseconds so that it never clicks, and is levelled to one loudness: the loudest fifth of
# a second of every clip, weighted roughly as the ear hears it, sits at the same level, and no
# peak passes -1 dBFS. Noise uses a fixed seed, so running it again gives the same files.
# Old .wav files in the folder are removed first. Prints each clip's length and loudness.
#
# Usage: scripts/make-sounds.sh [OUTDIR]        (default resources/sounds)
# Needs: espeak-ng, sox.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/resources/sounds}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100       # working rate: room above the highest partial
outrate=22050    # the clips' rate
target=-16       # loudness of every clip, dB (see loudness below)
female=en-us+f3  # the chatter voices
male=en-us+m3

# -R: the same noise on every run. Working files are 32-bit so that quiet parts keep their detail.
# A fade that counts from the end ("-0") gets a sox run of its own, as sox cannot always tell the
# length after effects that change it.
sx() { sox -R -V2 "$@"; }
gen() { # OUT EFFECT...: synthesise from nothing
  local o=$1
  shift
  sx -n -r "$rate" -c 1 -b 32 "$o" "$@"
}
fx() { # IN OUT EFFECT...
  local i=$1 o=$2
  shift 2
  sx "$i" -b 32 "$o" "$@"
}
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
hz() { calc "440 * 2 ^ (($1 - 69) / 12)"; } # MIDI note number to Hz
t() { echo "$work/$1.wav"; }                # a working file by name

# partials OUT DUR FREQ MULTS WEIGHTS: sine partials at FREQ times each of MULTS, weighted by
# WEIGHTS (scaled to sum to 0.9 so that the sum never clips). FREQ may sweep: "A/B" exponentially,
# "A:B" linearly.
partials() {
  local o=$1 dur=$2 freq=$3 sep="" f1 f2="" sum i tones=() mix=""
  local -a mults weights
  read -r -a mults <<<"$4"
  read -r -a weights <<<"$5"
  f1=$freq
  if [[ $freq =~ ^([0-9.]+)([/:])([0-9.]+)$ ]]; then
    f1=${BASH_REMATCH[1]} sep=${BASH_REMATCH[2]} f2=${BASH_REMATCH[3]}
  fi
  sum=$(printf '%s\n' "${weights[@]}" | awk '{ s += $1 } END { print s }')
  for i in "${!mults[@]}"; do
    if [ -n "$sep" ]; then
      tones+=(sine "$(calc "$f1 * ${mults[i]}")$sep$(calc "$f2 * ${mults[i]}")")
    else
      tones+=(sine "$(calc "$f1 * ${mults[i]}")")
    fi
    mix+="$((i + 1))v$(calc "0.9 * ${weights[i]} / $sum"),"
  done
  sx -n -r "$rate" -c "${#mults[@]}" -b 32 -c 1 "$o" synth "$dur" "${tones[@]}" remix "${mix%,}"
}

# decay IN OUT RANGE: an exponential fall over the whole clip of RANGE times 2 dB, after an attack
# of 1 % of its length.
decay() {
  local dur
  dur=$(soxi -D "$1")
  fx "$1" "$(t decay)" synth 0 exp amod "$(calc "1 / $dur")" 0 0 1 "$3"
  # The envelope's next cycle would begin on the last sample; end on nothing instead.
  fx "$(t decay)" "$2" fade 0 -0 0.008
}

# note OUT PITCH DUR KIND: one struck or blown note; PITCH is a MIDI note number below 128, else Hz.
note() {
  local o=$1 f=$2 dur=$3 kind=$4 p
  p=$(t note-partials)
  if [[ $f =~ ^[0-9]+$ ]] && [ "$f" -lt 128 ]; then
    f=$(hz "$f")
  fi
  case $kind in
    chime) # soft glass chime
      partials "$p" "$dur" "$f" "1 2 3 4.2" "1 .22 .08 .03"
      decay "$p" "$o" 15 ;;
    bell) # small bell, inharmonic
      partials "$p" "$dur" "$f" "1 2.76 5.4" "1 .25 .06"
      decay "$p" "$o" 18 ;;
    marimba) # wooden bar
      partials "$p" "$dur" "$f" "1 4 9.9" "1 .18 .03"
      decay "$p" "$o" 22 ;;
    knock) # short wooden knock
      partials "$p" "$dur" "$f" "1 2.3 4.1" "1 .5 .2"
      decay "$p" "$o" 24 ;;
    brass) # soft brass: harmonics, a quick swell and a short release, a little vibrato
      partials "$p" "$dur" "$f" "1 2 3 4 5 6 7" "1 .8 .6 .42 .28 .16 .09"
      fx "$p" "$o" lowpass 3500 tremolo 6 8 fade q 0.02 -0 "$(calc "$dur * 0.3")" ;;
    *) echo "unknown note kind $kind" >&2; exit 1 ;;
  esac
}

# place OUT FILE@SECONDS[@GAIN_DB]...: the files mixed, each starting at its offset.
place() {
  local o=$1 i=0 item f at g rest args=()
  shift
  for item in "$@"; do
    f=${item%%@*} rest=${item#*@}
    at=${rest%%@*} g=0
    [ "$rest" != "$at" ] && g=${rest#*@}
    fx "$f" "$work/place$i.wav" pad "$at" gain "$g"
    args+=("$work/place$i.wav")
    i=$((i + 1))
  done
  if [ "$i" -eq 1 ]; then
    mv "$work/place0.wav" "$o"
  else
    # sox gives each input an equal share, so that nothing clips; the clip is levelled later.
    sx -m "${args[@]}" -b 32 "$o"
  fi
}

# say OUT VOICE PITCH SPEED TEXT: espeak-ng speaking TEXT (pitch 0-99, words a minute), without
# the silence around it, slightly softened at the top.
say() {
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$work/espeak.wav" "$5"
  fx "$work/espeak.wav" "$1" rate -v "$rate" highpass 90 treble -3 5000 \
    silence 1 0.002 -45d reverse silence 1 0.002 -50d reverse
}

# Loudness as used here: the loudest 0.2 s of the clip after a filter that stands in for the
# ear's (bass counts less, presence more), in dB. Peak in dB.
loudness() {
  sox "$1" -n highpass 150 treble 4 2000 stats -w 0.2 2>&1 | awk '/^RMS Pk dB/ { print $4 }'
}
peak() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'; }

# finish NAME RAW: trims, fades and levels RAW and writes it as the clip NAME.
finish() {
  local name=$1 raw=$2 a b c g g0 p l lim=-1.5 thr
  a=$(t fin-a) b=$(t fin-b) c=$(t fin-c)
  fx "$raw" "$c" gain -n -6 silence 1 0.001 -50d reverse silence 1 0.001 -40d reverse \
    rate -v "$outrate"
  fx "$c" "$a" fade h 0.004 -0 0.03
  g=$(calc "$target - ($(loudness "$a"))")
  g0=$g
  for _ in 1 2 3 4 5 6; do
    if awk "BEGIN { exit !($(peak "$a") + $g > $lim) }"; then
      # Peaks too loud for the loudness (clicks, plosives, noise): a limiter with a little
      # look-ahead holds them at lim dB after the gain, leaving the body of the sound alone.
      thr=$(calc "$lim - ($g)")
      fx "$a" "$c" compand 0,0.06 3:-90,-90,"$thr","$thr",0,"$thr" 0 -90 0.001 trim 0.001
    else
      cp "$a" "$c"
    fi
    # 6 dB short of the gain, so that nothing clips on the way.
    fx "$c" "$b" gain "$(calc "$g - 6")"
    p=$(calc "$(peak "$b") + 6")
    l=$(calc "$(loudness "$b") + 6")
    if awk "BEGIN { exit !($p <= -1 && ($l - $target) ^ 2 <= 0.09) }"; then
      break
    fi
    if awk "BEGIN { exit !($p > -1) }"; then
      lim=$(calc "$lim - ($p + 1) - 0.3")
    fi
    # Limiting takes some loudness away; give it back, up to 4.5 dB.
    g=$(calc "$g + ($target - $l)")
    if awk "BEGIN { exit !($g > $g0 + 4.5) }"; then
      g=$(calc "$g0 + 4.5")
    fi
  done
  # The last resort: the whole clip down until its peak is at -1 dB.
  g=6
  if awk "BEGIN { exit !($p > -1) }"; then
    g=$(calc "6 - ($p + 1)")
  fi
  sx "$b" -D -b 16 -e signed-integer -c 1 -r "$outrate" "$out/$name.wav" gain "$g" \
    fade h 0.002 -0 0.01
}

mkdir -p "$out"
rm -f "$out"/*.wav

# ---- Game sounds ----

# dice: two dice rattling to rest on the board, a few clicks of their edges with a little wooden
# knock, quicker and softer towards the end.
knocks=(1350@0.005@0 1580@0.045@-1 1190@0.1@-2 1470@0.14@-3 1260@0.205@-5 1620@0.245@-6
  1390@0.31@-9)
parts=()
i=0
for k in "${knocks[@]}"; do
  f=${k%%@*}
  note "$(t knock)" "$f" 0.035 knock
  gen "$(t tick-noise)" synth 0.015 whitenoise gain -6 bandpass 3500 1.5o
  decay "$(t tick-noise)" "$(t tick)" 10
  place "$(t click$i)" "$(t knock)@0@-14" "$(t tick)@0"
  parts+=("$(t click$i)@${k#*@}")
  i=$((i + 1))
done
place "$(t dice)" "${parts[@]}"
fx "$(t dice)" "$(t dice-room)" pad 0 0.1 reverb 20 60 20
finish dice "$(t dice-room)"

# slide: a zorble going up, a soft whistle sweeping up with a breath of air.
partials "$(t sweep)" 0.24 380/1100 "1 2 3" "1 .15 .04"
fx "$(t sweep)" "$(t sweep-env)" fade q 0.03 -0 0.12
gen "$(t air)" synth 0.24 pinknoise gain -6 bandpass 2500 1.5o fade q 0.06 -0 0.12 gain -8
place "$(t slide)" "$(t sweep-env)@0" "$(t air)@0"
finish slide "$(t slide)"

# unslide: knocked down or taken back, the same sweeping down.
partials "$(t sweep)" 0.26 1100/340 "1 2 3" "1 .15 .04"
fx "$(t sweep)" "$(t sweep-env)" fade q 0.02 -0 0.14
gen "$(t air)" synth 0.26 pinknoise gain -6 bandpass 1800 1.5o fade q 0.04 -0 0.14 gain -8
place "$(t unslide)" "$(t sweep-env)@0" "$(t air)@0"
finish unslide "$(t unslide)"

# invalid: a soft, low, slightly buzzy bonk.
partials "$(t bonk)" 0.3 170/125 "1 2 3 4 5" "1 .5 .3 .18 .1"
decay "$(t bonk)" "$(t bonk-env)" 12
fx "$(t bonk-env)" "$(t invalid)" lowpass 1500
finish invalid "$(t invalid)"

# endturn: two wooden notes stepping down, G to C.
note "$(t n1)" 79 0.32 marimba
note "$(t n2)" 72 0.4 marimba
place "$(t endturn)" "$(t n1)@0" "$(t n2)@0.13"
fx "$(t endturn)" "$(t endturn-room)" pad 0 0.2 reverb 30 50 40
finish endturn "$(t endturn-room)"

# turn (the classic turn sound): a two-note chime rising a fourth, G to C.
note "$(t n1)" 79 0.5 chime
note "$(t n2)" 84 0.6 chime
place "$(t turn)" "$(t n1)@0" "$(t n2)@0.17"
fx "$(t turn)" "$(t turn-room)" pad 0 0.2 reverb 40 50 60
finish turn "$(t turn-room)"

# turnnew (the new turn sound): three little bells running up C E G and a high C.
note "$(t n1)" 84 0.35 bell
note "$(t n2)" 88 0.35 bell
note "$(t n3)" 91 0.35 bell
note "$(t n4)" 96 0.5 bell
place "$(t turnnew)" "$(t n1)@0" "$(t n2)@0.075" "$(t n3)@0.15" "$(t n4)@0.225@-2"
fx "$(t turnnew)" "$(t turnnew-room)" pad 0 0.2 reverb 40 50 60
finish turnnew "$(t turnnew-room)"

# roundwinner: a short brass fanfare, C E G and a held C over G and E.
note "$(t b1)" 72 0.11 brass
note "$(t b2)" 76 0.11 brass
note "$(t b3)" 79 0.11 brass
note "$(t b4)" 84 0.36 brass
note "$(t b5)" 79 0.36 brass
note "$(t b6)" 76 0.36 brass
place "$(t roundwinner)" "$(t b1)@0" "$(t b2)@0.1" "$(t b3)@0.2" "$(t b4)@0.3" "$(t b5)@0.3@-4" \
  "$(t b6)@0.3@-6"
fx "$(t roundwinner)" "$(t roundwinner-room)" pad 0 0.2 reverb 40 50 70
finish roundwinner "$(t roundwinner-room)"

# winner: a longer fanfare, G C E G, a step back to E, then a held C major chord with a bell.
note "$(t b1)" 67 0.11 brass
note "$(t b2)" 72 0.11 brass
note "$(t b3)" 76 0.11 brass
note "$(t b4)" 79 0.2 brass
note "$(t b5)" 76 0.11 brass
note "$(t b6)" 84 0.42 brass
note "$(t b7)" 79 0.42 brass
note "$(t b8)" 76 0.42 brass
note "$(t b9)" 72 0.42 brass
note "$(t bell)" 96 0.5 bell
place "$(t winner)" "$(t b1)@0" "$(t b2)@0.1" "$(t b3)@0.2" "$(t b4)@0.3" "$(t b5)@0.5" \
  "$(t b6)@0.62" "$(t b7)@0.62@-3" "$(t b8)@0.62@-5" "$(t b9)@0.62@-6" "$(t bell)@0.64@-4"
fx "$(t winner)" "$(t winner-room)" pad 0 0.2 reverb 40 50 70
finish winner "$(t winner-room)"

# entered: someone came in, two bubbly pops going up.
partials "$(t pop1)" 0.08 420/820 "1 2" "1 .1"
partials "$(t pop2)" 0.1 620/1250 "1 2" "1 .1"
decay "$(t pop1)" "$(t pop1-env)" 8
decay "$(t pop2)" "$(t pop2-env)" 9
place "$(t entered)" "$(t pop1-env)@0" "$(t pop2-env)@0.1"
fx "$(t entered)" "$(t entered-room)" pad 0 0.15 reverb 30 50 40
finish entered "$(t entered-room)"

# ---- Chatter sounds, wave1 .. wave20 in menu order ----

# 1 "Doh"
say "$(t w)" "$male" 38 140 "Doh!"
finish wave1 "$(t w)"

# 2 "Cough": two coughs, each a hard burst from the throat and a breath of open throat with a
# little voice in it.
cough() { # OUT SECONDS
  gen "$(t c-bark)" synth 0.05 pinknoise gain -6 bandpass 1800 1.5o lowpass 5000 gain 6
  decay "$(t c-bark)" "$(t c-bark-env)" 12
  gen "$(t c-breath)" synth "$2" pinknoise gain -6 highpass 250 lowpass 3500
  fx "$(t c-breath)" "$(t c-f1)" bandpass 600 0.8o
  fx "$(t c-breath)" "$(t c-f2)" bandpass 1500 0.8o gain -2
  gen "$(t c-voice)" synth "$2" sawtooth 170/130 gain -6 lowpass 1200 gain -32
  place "$(t c-body)" "$(t c-f1)@0" "$(t c-f2)@0" "$(t c-voice)@0"
  decay "$(t c-body)" "$(t c-body-env)" 9
  place "$1" "$(t c-bark-env)@0" "$(t c-body-env)@0.006"
}
cough "$(t cough1)" 0.22
cough "$(t cough2)" 0.26
place "$(t w)" "$(t cough1)@0" "$(t cough2)@0.26@-2"
finish wave2 "$(t w)"

# 3 "Hello"
say "$(t w)" "$female" 58 160 "Hello!"
finish wave3 "$(t w)"

# 4 "Thank You"
say "$(t w)" "$female" 55 160 "Thank you!"
finish wave4 "$(t w)"

# 5 "Where have you been?"
say "$(t w)" "$female" 55 175 "Where have you been?"
finish wave5 "$(t w)"

# 6 "Snoring": a snore drawn in, the soft palate fluttering, and a breath let out.
gen "$(t in)" synth 0.7 pinknoise synth 0.7 sawtooth mix 75 gain -6 highpass 120 \
  bandpass 450 1.5o tremolo 30 85 fade q 0.4 -0 0.18
gen "$(t outbreath)" synth 0.36 pinknoise gain -6 bandpass 800 1o fade q 0.1 -0 0.24 gain -16
place "$(t w)" "$(t in)@0" "$(t outbreath)@0.72"
finish wave6 "$(t w)"

# 7 "Sneezing": ah ... ah ... choo, with a spray of breath on the choo.
say "$(t ah1)" "$female" 55 150 "ah"
say "$(t ah2)" "$female" 72 150 "ah"
say "$(t choo)" "$female" 62 170 "choo!"
fx "$(t ah1)" "$(t ah1-short)" trim 0 0.26
fx "$(t ah1-short)" "$(t ah1-cut)" fade q 0.03 -0 0.08 pad 0 0.04
fx "$(t ah2)" "$(t ah2-short)" trim 0 0.3 bend -f 50 0.05,250,0.22
fx "$(t ah2-short)" "$(t ah2-cut)" fade q 0.03 -0 0.06 pad 0 0.07
sx "$(t ah1-cut)" "$(t ah2-cut)" -b 32 "$(t ahah)"
gen "$(t spray)" synth 0.2 whitenoise gain -6 highpass 2200 fade l 0.004 -0 0.18 gain -4
ahah=$(soxi -D "$(t ahah)")
place "$(t w)" "$(t ahah)@0" "$(t choo)@$ahah" "$(t spray)@$(calc "$ahah + 0.02")"
finish wave7 "$(t w)"

# 8 "Sorry"
say "$(t w)" "$female" 50 155 "Sorry!"
finish wave8 "$(t w)"

# 9 "Welcome"
say "$(t w)" "$female" 58 160 "Welcome!"
finish wave9 "$(t w)"

# 10 "Yeehaa"
say "$(t w)" "$male" 72 160 "Yee-haa!"
finish wave10 "$(t w)"

# 11 "Yippee"
say "$(t w)" "$female" 80 160 "Yippee!"
finish wave11 "$(t w)"

# 12 "Oh No"
say "$(t w)" "$female" 45 145 "Oh no!"
finish wave12 "$(t w)"

# 13 "Applause": a few dozen hands, each clap a burst of noise with its own colour.
clapcolours=(900 1250 1700 2300)
for i in "${!clapcolours[@]}"; do
  gen "$(t "clap$i")" synth 0.04 pinknoise gain -6 bandpass "${clapcolours[i]}" 1.2o \
    fade l 0.001 -0 0.035
done
# Clap times from a fixed little random generator: dense in the middle, thinning at the end.
mapfile -t claps < <(awk 'BEGIN {
  s = 12345
  for (i = 0; i < 42; i++) {
    s = s * 16807 % 2147483647; at = (s / 2147483647) ^ 1.25 * 0.85
    s = s * 16807 % 2147483647; c = int(s / 2147483647 * 4)
    s = s * 16807 % 2147483647; g = -(s / 2147483647) * 8 - at * 6
    printf "%d@%.3f@%.1f\n", c, at, g
  }
}')
parts=()
for k in "${claps[@]}"; do
  parts+=("$(t "clap${k%%@*}")@${k#*@}")
done
place "$(t hands)" "${parts[@]}"
fx "$(t hands)" "$(t hands-room)" pad 0 0.15 reverb 50 50 80
fx "$(t hands-room)" "$(t w)" fade q 0.05 -0 0.35
finish wave13 "$(t w)"

# 14 "Honk": a rubber-bulb horn, two reeds a third apart, honk-honk, bending into and out of
# each honk.
honk() { # OUT SECONDS
  # Made at twice the rate and filtered, so that the sawtooths' upper harmonics do not fold back.
  sx -n -r 88200 -c 2 -b 32 -c 1 "$(t h-raw)" synth "$2" sawtooth 359 sawtooth 452 \
    remix 1v0.45,2v0.4 lowpass 2400 overdrive 8 gain -8 rate -v "$rate"
  fx "$(t h-raw)" "$(t h-bent)" bend -f 50 0,250,0.04 "$(calc "$2 - 0.13")",-300,0.08 \
    bandpass 900 2o
  fx "$(t h-bent)" "$1" fade q 0.015 -0 0.05
}
honk "$(t honk1)" 0.2
honk "$(t honk2)" 0.32
place "$(t w)" "$(t honk1)@0" "$(t honk2)@0.26"
finish wave14 "$(t w)"

# 15 "Oooh": an impressed ooh, drawn out, rising and falling.
say "$(t ooh)" "$female" 60 130 "Ooh!"
fx "$(t ooh)" "$(t ooh-slow)" tempo 0.55 bend -f 50 0,250,0.2 0.05,-600,0.4
fx "$(t ooh-slow)" "$(t w)" fade q 0.03 -0 0.2
finish wave15 "$(t w)"

# 16 "Razzberry": lips blown, a low rough buzz flapping, with a puff at the start.
gen "$(t lips)" synth 0.6 sawtooth 92 synth 0.6 sawtooth mix 101 synth 0.6 pinknoise mix \
  lowpass 1800 overdrive 12 tremolo 27 70 fade q 0.02 -0 0.2
gen "$(t puff)" synth 0.03 whitenoise gain -6 lowpass 2000 fade l 0.001 -0 0.028
place "$(t w)" "$(t puff)@0@-4" "$(t lips)@0.015"
finish wave16 "$(t w)"

# 17 "Cheer": a small crowd shouting hooray, yay and woo over clapping.
say "$(t v1)" "$female" 75 170 "Hooray!"
say "$(t v2)" "$male" 60 170 "Yay!"
say "$(t v3)" en-us+f4 85 180 "Woo!"
say "$(t v4)" en-us+m1 70 160 "Yay!"
say "$(t v5)" en-us+f2 90 180 "Yay!"
gen "$(t crowd)" synth 1.1 pinknoise gain -6 bandpass 1000 2o fade q 0.2 -0 0.5 gain -8
place "$(t w)" "$(t v1)@0" "$(t v2)@0.06" "$(t v3)@0.12@-2" "$(t v4)@0.3@-3" \
  "$(t v5)@0.42@-3" "$(t crowd)@0" "$(t hands)@0.1@-4"
fx "$(t w)" "$(t w1)" trim 0 1
fx "$(t w1)" "$(t w2)" fade q 0 -0 0.4
finish wave17 "$(t w2)"

# 18 "Woman Laughing" and 19 "Man Laughing": ha ha ha ha ha, falling away.
laugh() { # OUT VOICE SPACING PITCH...
  local o=$1 voice=$2 step=$3 n=0 p parts=()
  shift 3
  for p in "$@"; do
    say "$(t ha$n)" "$voice" "$p" 190 "ha"
    fx "$(t ha$n)" "$(t ha$n-short)" trim 0 0.14
    fx "$(t ha$n-short)" "$(t ha$n-cut)" fade q 0.005 -0 0.05
    parts+=("$(t ha$n-cut)@$(calc "$n * $step")@$(calc "-$n * 1.2")")
    n=$((n + 1))
  done
  place "$o" "${parts[@]}"
}
laugh "$(t w)" "$female" 0.14 88 82 76 70 64
finish wave18 "$(t w)"
laugh "$(t w)" "$male" 0.17 62 56 50 44
finish wave19 "$(t w)"

# 20 "Crying": boo hoo hoo, sobbing, the last one falling.
say "$(t boo)" "$female" 70 140 "boo"
say "$(t hoo1)" "$female" 66 140 "hoo"
say "$(t hoo2)" "$female" 62 140 "hoo"
sob() { # IN OUT SECONDS FADE_OUT EFFECT...: one syllable cut short and shaken
  fx "$1" "$(t sob)" "${@:5}" trim 0 "$3"
  fx "$(t sob)" "$2" fade q 0.01 -0 "$4"
}
sob "$(t boo)" "$(t boo-sob)" 0.22 0.06 tremolo 7 45
sob "$(t hoo1)" "$(t hoo1-sob)" 0.22 0.06 tremolo 7 45
sob "$(t hoo2)" "$(t hoo2-sob)" 0.5 0.2 tempo 0.8 tremolo 6 55 bend -f 50 0.1,-400,0.3
place "$(t w)" "$(t boo-sob)@0" "$(t hoo1-sob)@0.25" "$(t hoo2-sob)@0.5"
finish wave20 "$(t w)"

# ---- Report ----
total=0
printf '%-12s %8s %8s %9s %8s\n' clip seconds "RMS dB" loudness "peak dB"
for f in "$out"/*.wav; do
  name=$(basename "$f" .wav)
  printf '%-12s %8.3f %8s %9s %8s\n' "$name" "$(soxi -D "$f")" \
    "$(sox "$f" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')" "$(loudness "$f")" "$(peak "$f")"
  total=$((total + $(stat -c %s "$f")))
done
echo "$(find "$out" -name '*.wav' | wc -l) clips, $total bytes in $out"
