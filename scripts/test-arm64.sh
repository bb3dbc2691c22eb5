#!/usr/bin/env bash
# Installs what is missing, cross-compiles the whole project for 64-bit ARM Linux with clang and
# runs every test program under user-mode emulation (qemu-aarch64-static), headless.
# Ends with "arm64: N passed, N failed"; exits non-zero when any test or program fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Debian's multiarch :arm64 libraries, the cross binutils and the emulator. SDL2_mixer's
# development package pulls in a JACK one that apt only resolves when asked for by name.
packages=(
  qemu-user-static binutils-aarch64-linux-gnu
  libstdc++-12-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
  libjack-dev:arm64
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${as_root[@]}" dpkg --add-architecture arm64
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt_options=(-o DPkg::Lock::Timeout=600)
  "${as_root[@]}" apt-get "${apt_options[@]}" update -qq
  # --no-remove: never trade away a build-machine package for a target one.
  "${as_root[@]}" apt-get "${apt_options[@]}" install -y -qq --no-install-recommends --no-remove \
    "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 4)
cmake --preset arm64
cmake --build --preset arm64 -j "$jobs"

build=build/arm64
manifest="$build/test-programs.txt"
logs="$build/test-logs"
rm -rf "$logs"
mkdir -p "$logs"

# What cannot run under user-mode emulation, with the reason: a program's name, or
# "<program>:<GoogleTest pattern>" for some of its tests.
# - Tests that start the aarch64 game as a child process without the emulator: the kernel runs a
#   foreign binary only through binfmt_misc, which this machine lacks (HUESTACK_PROGRAM_LAUNCHER,
#   defined for every test program, is the emulator to start it with).
native_only=(
  "soak_tests:CrashConsistency.*"
  "bad_input_tests:BadInput/ExecutableRefuses.*"
  "bad_input_tests:ExecutablePlays.*"
)

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
# Bound on one run; emulation is several times slower than the machine itself.
timeout_seconds=${HUESTACK_ARM64_TIMEOUT:-1200}
# A program runs in GoogleTest shards of about this many tests, side by side.
tests_per_shard=6

# Runs one "<folder><TAB><program><TAB><filter><TAB><shard><TAB><shards>" entry in its folder, as
# CTest does; writes <log> and <log>.rc (exit status and seconds taken).
# Without -L: qemu finds the multiarch loader (/lib/ld-linux-aarch64.so.1) by itself.
run_one() {
  local folder program filter shard shards
  IFS=$'\t' read -r folder program filter shard shards <<<"$1"
  local log="$logs/$(basename "$program").$shard.log"
  local rc=0 started=$SECONDS
  (cd "$folder" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
    timeout "$timeout_seconds" qemu-aarch64-static "$program" "--gtest_filter=$filter") \
    >"$log" 2>&1 </dev/null || rc=$?
  echo "$rc $((SECONDS - started))" >"$log.rc"
}
export -f run_one
export logs timeout_seconds

programs=() # "<folder><TAB><program><TAB><filter><TAB><shards>"
runs=()
while IFS=$'\t' read -r folder program; do
  [ -n "$program" ] || continue
  name=$(basename "$program")
  skip=no excluded=()
  for n in "${native_only[@]}"; do
    if [ "$n" = "$name" ]; then
      skip=yes
    elif [ "${n%%:*}" = "$name" ]; then
      excluded+=("${n#*:}")
    fi
  done
  filter='*'
  if [ "$skip" = yes ]; then
    echo "arm64: $name runs natively only"
    continue
  elif [ ${#excluded[@]} -gt 0 ]; then
    filter="-$(IFS=:; echo "${excluded[*]}")"
    echo "arm64: $name runs natively only: ${excluded[*]}"
  fi
  count=$(cd "$folder" && qemu-aarch64-static "$program" --gtest_list_tests "--gtest_filter=$filter" </dev/null |
    grep -c '^  ' || true)
  shards=$(((count + tests_per_shard - 1) / tests_per_shard))
  [ "$shards" -ge 1 ] || shards=1
  [ "$shards" -le "$jobs" ] || shards=$jobs
  programs+=("$folder"$'\t'"$program"$'\t'"$filter"$'\t'"$shards")
  for ((i = 0; i < shards; i++)); do
    runs+=("$folder"$'\t'"$program"$'\t'"$filter"$'\t'"$i"$'\t'"$shards")
  done
done <"$manifest"
if [ ${#programs[@]} -eq 0 ]; then
  echo "arm64: no test program found in $manifest" >&2
  exit 1
fi

echo "arm64: running ${#programs[@]} test programs in ${#runs[@]} shards under qemu-aarch64-static"
started=$SECONDS
printf '%s\0' "${runs[@]}" | xargs -0 -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

# Totals from each shard's GoogleTest summary; a shard that ends without one (a crash, a time-out)
# counts as one failure.
passed=0 failed=0 skipped=0
for entry in "${programs[@]}"; do
  IFS=$'\t' read -r _ program _ shards <<<"$entry"
  name=$(basename "$program")
  program_passed=0 program_failed=0 longest=0
  for ((i = 0; i < shards; i++)); do
    log="$logs/$name.$i.log"
    read -r rc seconds <"$log.rc"
    p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$log" | tail -1)
    f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -1)
    s=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log" | tail -1)
    p=${p:-0} f=${f:-0} s=${s:-0}
    if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then
      f=1
      if [ "$rc" -eq 124 ]; then
        echo "arm64: $name (shard $i) did not end within $timeout_seconds s (HUESTACK_ARM64_TIMEOUT)"
      else
        echo "arm64: $name (shard $i) exited with status $rc before reporting its results"
      fi
    fi
    if [ "$f" -gt 0 ]; then
      echo "---- $name, shard $i of $shards ($log) ----"
      grep -E '^\[  FAILED  \]|Failure|error|ERROR|Sanitizer' "$log" | head -40 || true
      tail -20 "$log"
    fi
    program_passed=$((program_passed + p)) program_failed=$((program_failed + f))
    skipped=$((skipped + s))
    [ "$seconds" -le "$longest" ] || longest=$seconds
  done
  passed=$((passed + program_passed)) failed=$((failed + program_failed))
  echo "arm64: $name: $program_passed passed, $program_failed failed in $shards shards, longest $longest s"
done

echo "arm64: ${#programs[@]} programs in $((SECONDS - started)) s under emulation"
if [ "$skipped" -gt 0 ]; then
  echo "arm64: $passed passed, $failed failed, $skipped skipped"
else
  echo "arm64: $passed passed, $failed failed"
fi
[ "$failed" -eq 0 ]
