#!/usr/bin/env bash
# Reports the size of the optimised game: the stripped executable against the floor (a bare program
# using the same libraries, bench/SizeFloor), the libraries it names, and everything it loads with
# each file's size, as ldd resolves them on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target huestack huestack_size_floor >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
strip -o "$out/huestack" build/release/App/huestack
strip -o "$out/floor" build/release/bench/huestack_size_floor

game=$(stat -c %s "$out/huestack")
floor=$(stat -c %s "$out/floor")
echo "huestack_stripped_bytes $game"
echo "floor_stripped_bytes $floor"
awk -v g="$game" -v f="$floor" 'BEGIN { printf "x_floor %.2f\n", g / f }'
size "$out/huestack" | awk 'NR == 2 { print "text_bytes", $1; print "data_bytes", $2; print "bss_bytes", $3 }'

echo "needed:" $(readelf -d "$out/huestack" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')

# Every library the loader brings in, with its size; and which of them the floor does not need.
closure() { ldd "$1" | awk '/=> \// { print $1, $3 } /^\t\/[^ ]+ \(/ { print $1, $1 }'; }
closure "$out/floor" | awk '{ print $1 }' | sort >"$out/floor.libs"
total=0
count=0
while read -r name path; do
  bytes=$(stat -L -c %s "$path")
  total=$((total + bytes))
  count=$((count + 1))
  extra=""
  grep -qx "$name" "$out/floor.libs" || extra=" (not loaded by the floor)"
  printf '  %-32s %9d%s\n' "$name" "$bytes" "$extra"
done < <(closure "$out/huestack" | sort)
echo "loaded_libraries $count"
echo "loaded_libraries_bytes $total"
