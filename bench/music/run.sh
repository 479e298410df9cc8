#!/usr/bin/env bash
# The cost of the music: CPU time and context switches over 20 s of the tune, and the resident memory
# that the first opening adds, for the game's media player (through its music module) against
# FluidSynth's own player with the same soundfont and settings (periods, gain, polyphony, sample
# format), and FluidSynth's defaults for reference. All play to ALSA's default device, here a
# PulseAudio server of our own with a null sink, which takes the sound in real time. Medians of a few
# rounds, each round running the three one after the other.
# Needs pulseaudio and libasound2-plugins; the FluidSynth player (package fluidsynth) where installed.
# Usage: run.sh <build folder, a Release build> [seconds, default 20] [rounds, default 3]
set -euo pipefail
build=${1:?build folder}
seconds=${2:-20}
rounds=${3:-3}
probe=$build/bin/music_probe
tune=$build/bin/Morvelan.mid
soundfont=/usr/share/sounds/sf2/default-GM.sf2
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT

command -v pulseaudio >/dev/null || { echo "needs pulseaudio and libasound2-plugins" >&2; exit 1; }
mkdir -p "$work/run"
chmod 700 "$work/run"
export HOME=$work XDG_RUNTIME_DIR=$work/run PULSE_SERVER=unix:$work/pulse.sock
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=file:"$work/pulse.log" \
  -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" -L "module-null-sink" &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s}'; }

# Measures the process over the seconds, a second after it started playing: "cpu-seconds switches".
measure() {
  local pid=$1 c0 s0
  sleep 1
  c0=$(cpu_ticks "$pid")
  s0=$(switches "$pid")
  sleep "$seconds"
  awk -v a="$c0" -v b="$(cpu_ticks "$pid")" -v hz="$hz" -v s="$(($(switches "$pid") - s0))" \
    'BEGIN {printf "%.2f %d\n", (b - a) / hz, s}'
}

game() {
  "$probe" $((seconds + 2)) >"$work/probe.out" 2>"$work/probe.err" &
  local pid=$!
  pids+=($pid)
  for _ in $(seq 100); do grep -q playing "$work/probe.out" && break; sleep 0.1; done
  grep -q playing "$work/probe.out" || { cat "$work/probe.err" >&2; exit 1; }
  echo "$(measure "$pid") $(awk '/rss_before/ {b = $2} /rss_open/ {o = $2} END {print o - b}' "$work/probe.out")" \
    >>"$work/game"
  wait "$pid" || true
  awk '/rss_before/ {b = $2} /rss_after/ {a = $2} END {print a - b}' "$work/probe.out" >>"$work/game.after"
}

fluid() { # name, then fluidsynth's options
  local name=$1 pid
  shift
  fluidsynth -ni -q -a alsa "$@" "$soundfont" "$tune" >/dev/null 2>&1 &
  pid=$!
  pids+=($pid)
  echo "$(measure "$pid") $(awk '/VmRSS/ {print $2}' "/proc/$pid/status")" >>"$work/$name"
  kill "$pid" 2>/dev/null || true
}

have_fluidsynth=$(command -v fluidsynth || true)
for _ in $(seq "$rounds"); do
  game
  if [ -n "$have_fluidsynth" ]; then
    fluid same -z 1024 -c 3 -g 0.5 -o synth.polyphony=128 -o audio.sample-format=float \
      -o synth.dynamic-sample-loading=1
    fluid defaults -g 0.5
  fi
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
printf "%-36s %7s %8s %9s %7s   (medians of %d rounds of %d s)\n" "" "cpu s" "of core" switches "per s" \
  "$rounds" "$seconds"
row() {
  local cpu sw
  cpu=$(col "$2" 1)
  sw=$(col "$2" 2)
  awk -v n="$1" -v c="$cpu" -v s="$sw" -v t="$seconds" \
    'BEGIN {printf "%-36s %7.2f %6.2f %% %9d %7.0f\n", n, c, 100 * c / t, s, s / t}'
}
row "game (1024 x 3 frames, float)" game
if [ -n "$have_fluidsynth" ]; then
  row "fluidsynth, the same settings" same
  row "fluidsynth, its defaults (64 x 16)" defaults
  awk -v a="$(col game 1)" -v b="$(col same 1)" -v x="$(col game 2)" -v y="$(col same 2)" \
    'BEGIN {printf "game / fluidsynth with the same settings: cpu %.2f, switches %.2f\n", a / b, x / y}'
  echo "fluidsynth's resident memory in all: $(awk -v k="$(col same 3)" 'BEGIN {printf "%.1f", k / 1024}') MiB"
else
  echo "(fluidsynth is not installed: no comparison)"
fi
echo "resident memory the game's first opening adds: $(awk -v k="$(col game 3)" 'BEGIN {printf "%.1f", k / 1024}') MiB," \
  "$(awk -v k="$(median <"$work/game.after")" 'BEGIN {printf "%.1f", k / 1024}') MiB by the end (samples load as notes need them)"
echo "each round (game: cpu switches KiB-added):" $(tr '\n' ';' <"$work/game")
