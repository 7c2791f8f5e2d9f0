#!/usr/bin/env bash
# bench/render_memory.sh [RUNS] [POINTS] [BUILD-DIR...]: the memory tests/tools/render
# needs for a generated .bin beyond its start-up, as a multiple of the file's size.
#
# It generates one diagram of POINTS points (10^6 by default) and, RUNS times
# (5 by default), runs with each build in turn `render FILE` and `render
# /dev/null` (the start-up: the same window, no file), both writing a
# 1024 x 768 PNG, taking each run's peak memory (maximum resident set) from
# /usr/bin/time -v. It prints, for each build, the medians of the two peaks
# and of the pair-by-pair differences, and that difference over the file's
# size. Several builds (Release trees, e.g. one of another commit) are
# measured side by side; without one, build/bench is built as a Release tree
# and measured. The virtual X server that render needs is started once, before
# the runs, and is not counted.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-5}
points=${2:-1000000}
shift 2 || shift $# || true
builds=("$@")
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
if [ ${#builds[@]} -eq 0 ]; then
  builds=("$ROOT/build/bench")
  cmake -S "$ROOT" -B "${builds[0]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "${builds[0]}" --target render gen_bin -j "$JOBS" >/dev/null 2>&1 || { echo "bench: the build failed" >&2; exit 1; }
fi
for b in "${builds[@]}"; do
  [ -x "$b/tests/tools/render" ] || { echo "bench: $b/tests/tools/render is missing" >&2; exit 1; }
done
source "$(dirname "$0")/x_server.sh"

start_x_server

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# render /dev/null fails (no file loaded) after its start: its peak counts all the same.
peak_kib() { { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'; }

"${builds[0]}/bench/gen_bin" "$points" "$work/diagram.bin"
bytes=$(stat -c %s "$work/diagram.bin")
for k in "${!builds[@]}"; do : >"$work/f$k"; : >"$work/n$k"; : >"$work/d$k"; done
for _ in $(seq "$runs"); do
  for k in "${!builds[@]}"; do
    render="${builds[$k]}/tests/tools/render"
    f=$(peak_kib "$render" "$work/diagram.bin" "$work/file.png" 1024 768)
    n=$(peak_kib "$render" /dev/null "$work/none.png" 1024 768)
    echo "$f" >>"$work/f$k"
    echo "$n" >>"$work/n$k"
    echo $((f - n)) >>"$work/d$k"
  done
done

echo "render's memory beyond its start-up, $points points ($bytes bytes), $runs runs each, $(nproc) cores, $(date +%F)"
printf '%-40s %12s %14s %12s %8s\n' build "file KiB" "no file KiB" "beyond KiB" "x file"
for k in "${!builds[@]}"; do
  d=$(median <"$work/d$k")
  printf '%-40s %12s %14s %12s %8.2f\n' "${builds[$k]}" "$(median <"$work/f$k")" "$(median <"$work/n$k")" "$d" \
    "$(echo "$d * 1024 / $bytes" | bc -l)"
done
