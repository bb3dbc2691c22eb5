#!/usr/bin/env bash
# What a still screen and a tap cost the real game in a real window (Xvfb), against a bare SDL2
# program with the same window and renderer (bench/Pacing/BareWindow.cpp), in one run:
#   - processor time of the game idling 10 s at the menu and 10 s in a still level (share of one core,
#     every thread counted), against the bare program that draws only on input and one that draws
#     every frame at 120 Hz;
#   - processor time while a piece moves (counted over the first 0.35 s of each of 6 moves between
#     the two empty containers; a move lasts about half a second);
#   - tap to changed pixels (the median of 20 taps on a container, and the tap on "Play"), against
#     the bare program's tap (the median of 20).
# Each renderer in turn: SDL's software renderer, then OpenGL (Mesa) when it is there.
#
# The game is the optimised build, started from a private folder: the executable linked beside a copy
# of the shipped content (which it reads first) and a fresh save folder (XDG_DATA_HOME), on SDL's
# dummy audio driver. It reaches the still level as a player does: a tap on "Play".
#
#   bash bench/pacing.sh                    the build's game (build/release/App/huestack)
#   bash bench/pacing.sh --before PROGRAM   also another build of the game (the main branch's, say),
#                                           measured alternately with this one in the same run
# ROUNDS=N (default 1) repeats every measurement N times, alternating the programs, and reports means.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

before=""
if [ "${1:-}" = "--before" ]; then
  before=$(realpath "$2")
  shift 2
fi

if [ -z "${HUESTACK_PACING_IN_XVFB:-}" ]; then
  bash scripts/install-deps.sh
  missing=()
  for p in xvfb xauth libx11-dev libxtst-dev libgl1-mesa-dri; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${JOBS:-4}" --target huestack huestack_bare_window huestack_tap_probe
  args=()
  [ -z "$before" ] || args=(--before "$before")
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env HUESTACK_PACING_IN_XVFB=1 bash "$0" "${args[@]}"
fi

game="$root/build/release/App/huestack"
bare="$root/build/release/bench/huestack_bare_window"
probe="$root/build/release/bench/huestack_tap_probe"
work=$(mktemp -d /tmp/huestack-pacing.XXXXXX)
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

# Where the shipped layout puts, at level 1, the first container of the top row, the second and third of
# the bottom row (empty), and the Play button of the menu, in reference units (origin top-left, y down).
FIRST_CONTAINER=(225 644)
EMPTY_A=(431 1130)
EMPTY_B=(642 1130)
PLAY_BUTTON=(540 1660)
TAPS=20

# Nanoseconds the process has run on a processor, all its threads together.
cpu_ns() {
  local total=0 run rest
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r run rest <"$stat" || continue
    total=$((total + run))
  done
  echo "$total"
}

# Share of one core the process used over the next N seconds, in percent.
cpu_percent() {
  local start end
  start=$(cpu_ns "$1")
  sleep "$2"
  end=$(cpu_ns "$1")
  awk -v a="$start" -v b="$end" -v s="$2" 'BEGIN { printf "%.3f", (b - a) / (s * 1e7) }'
}

# One tap at a point of the game's window.
tap() { "$probe" taps Huestack 100 50 "$@" >/dev/null; }

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# Starts a program of the game's build in a private folder; sets pid.
start_game() {
  local exe=$1 dir
  dir=$(mktemp -d "$work/game.XXXXXX")
  ln "$exe" "$dir/huestack" 2>/dev/null || cp "$exe" "$dir/huestack"
  cp -r "$root/Content" "$dir/Content"
  mkdir -p "$dir/data"
  XDG_DATA_HOME="$dir/data" HOME="$dir" "$dir/huestack" >"$dir/log.txt" 2>&1 &
  pid=$!
}

# Measures one build of the game with the renderer; prints "key value" lines.
measure_game() {
  local exe=$1 label=$2
  start_game "$exe"
  sleep 3 # the loading screen's least time (1.5 s) and the map's slide
  "$probe" stable Huestack 1000 20000 >/dev/null
  echo "$label menu_cpu $(cpu_percent "$pid" 10)"
  echo "$label play_tap_ms $("$probe" tap Huestack "${PLAY_BUTTON[@]}" 3000)"
  "$probe" stable Huestack 1000 20000 >/dev/null
  echo "$label level_cpu $(cpu_percent "$pid" 10)"
  local taps=()
  for _ in $(seq "$TAPS"); do # takes up the top run, then puts it back
    taps+=("$("$probe" tap Huestack "${FIRST_CONTAINER[@]}" 3000 || echo 3000)")
    "$probe" stable Huestack 300 5000 >/dev/null
  done
  echo "$label tap_ms $(printf '%s\n' "${taps[@]}" | median)"
  tap "${FIRST_CONTAINER[@]}"
  sleep 0.5
  tap "${EMPTY_A[@]}"
  sleep 1
  local spent=0 elapsed=0 from to before after started ended
  for move in $(seq 6); do
    if [ $((move % 2)) -eq 1 ]; then from=("${EMPTY_A[@]}") to=("${EMPTY_B[@]}"); else from=("${EMPTY_B[@]}") to=("${EMPTY_A[@]}"); fi
    tap "${from[@]}"
    sleep 0.5
    before=$(cpu_ns "$pid")
    started=$(date +%s%N)
    tap "${to[@]}"
    sleep 0.35
    after=$(cpu_ns "$pid")
    ended=$(date +%s%N)
    spent=$((spent + after - before))
    elapsed=$((elapsed + ended - started))
    sleep 0.6
  done
  echo "$label moving_cpu $(awk -v a="$spent" -v b="$elapsed" 'BEGIN { printf "%.3f", 100 * a / b }')"
  stop
}

measure_bare() {
  local mode=$1 label=$2
  "$bare" "$mode" >"$work/bare.txt" 2>&1 &
  pid=$!
  "$probe" stable "Bare window" 1000 20000 >/dev/null
  echo "$label cpu $(cpu_percent "$pid" 10)"
  local taps=()
  for _ in $(seq "$TAPS"); do
    taps+=("$("$probe" tap "Bare window" 540 960 3000 || echo 3000)")
    sleep 0.3
  done
  echo "$label tap_ms $(printf '%s\n' "${taps[@]}" | median)"
  stop
}

results="$work/results.txt"
renderers=(software)
SDL_RENDER_DRIVER=opengl timeout 3 "$bare" on-input >"$work/gl.txt" 2>&1 || true
if grep -q "renderer opengl" "$work/gl.txt"; then
  renderers+=(opengl)
fi

for renderer in "${renderers[@]}"; do
  export SDL_RENDER_DRIVER=$renderer
  for round in $(seq "${ROUNDS:-1}"); do
    echo "== $renderer, round $round" >&2
    {
      measure_bare on-input "$renderer bare_on_input"
      measure_bare paced "$renderer bare_paced"
      measure_game "$game" "$renderer game"
      [ -z "$before" ] || measure_game "$before" "$renderer before"
    } | tee -a "$results" >&2
  done
done

# The table (means over the rounds), with the ratios to the bare program that draws only on input
# (x_bare) and to the other build (x_before), and for the idle figures the ratio to the target
# (of_target), the lower of 2 % of a core and 3 x the bare program + 1 % of a core.
awk '
  {
    key = $1 " " $2 " " $3
    sum[key] += $4; count[key]++
    if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
  }
  function mean(key) { return count[key] ? sum[key] / count[key] : "" }
  function show(r, who, key, unit,   v, floor, other, idle, target) {
    v = mean(r " " who " " key)
    if (v == "") return
    printf "%-9s %-14s %-12s %9.3f %-2s", r, who, key, v, unit
    idle = key == "menu_cpu" || key == "level_cpu"
    floor = mean(r " bare_on_input " (unit == "%" ? "cpu" : "tap_ms"))
    if (who != "bare_on_input" && floor != "" && (unit == "ms" || idle)) {
      if (floor >= 0.001) printf "   x_bare %.2f", v / floor
      else printf "   x_bare n/a (bare < 0.001 %%)"
    }
    other = mean(r " before " key)
    if (who == "game" && other != "" && other > 0) printf "   x_before %.3f", v / other
    if (idle) {
      target = 3 * floor + 1 < 2 ? 3 * floor + 1 : 2
      printf "   of_target %.3f (%s)", v / target, (v <= target ? "met" : "missed")
    }
    printf "\n"
  }
  END {
    for (i = 1; i <= n; ++i) {
      r = order[i]
      show(r, "bare_on_input", "cpu", "%"); show(r, "bare_paced", "cpu", "%")
      show(r, "bare_on_input", "tap_ms", "ms"); show(r, "bare_paced", "tap_ms", "ms")
      split("game before", builds, " ")
      for (b = 1; b <= 2; ++b) {
        show(r, builds[b], "menu_cpu", "%"); show(r, builds[b], "level_cpu", "%")
        show(r, builds[b], "moving_cpu", "%"); show(r, builds[b], "tap_ms", "ms"); show(r, builds[b], "play_tap_ms", "ms")
      }
    }
  }' "$results"
