#!/usr/bin/env bash
# bench/render_vs_gnuplot.sh [RUNS] [POINTS...]: times tests/tools/render on a
# generated .bin against gnuplot drawing the same curves with lines, with the
# same axis ranges, both as whole processes writing a 1024 x 768 PNG.
#
# For each size (10^5, 10^6 and 10^7 points by default) the programs run in
# turn RUNS times (5 by default): render, gnuplot, render --teardown, then
# render again..., and the script prints the median of the pair-by-pair time
# ratios with the median times, then the peak memory (maximum resident set) of
# one run of each, from /usr/bin/time -v. render ends its process once the
# picture is written; render --teardown first takes its forms and the
# application down, as the program does when it is closed (its column gives
# that run's ratio to gnuplot of the same round). gnuplot gets exactly the curves render draws (the
# authors' points, which the diagram shows only once picked in the points
# dialog, are left out of its columns) and the ranges the program chose (X 0..1,
# Y as the open road rounds it), read from the dump tool. The virtual X server
# that render needs is started once, before the runs, and is not counted.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-5}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000 10000000)
command -v gnuplot >/dev/null || { echo "bench: gnuplot is missing (scripts/setup installs gnuplot-nox)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
build="$ROOT/build/bench"
cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target render dump gen_bin -j "$JOBS" >/dev/null 2>&1 || { echo "bench: the build failed" >&2; exit 1; }
source "$(dirname "$0")/x_server.sh"

start_x_server

seconds() {  # wall time of one run of the command, in seconds
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_kib() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'; }

echo "render against gnuplot, 1024 x 768 PNG, $runs paired runs each, $(nproc) cores, $(date +%F)"
printf '%-9s %9s %10s %11s %8s %10s %12s %13s\n' points "file KiB" "render s" "gnuplot s" ratio teardown \
  "render KiB" "gnuplot KiB"
for points in "${sizes[@]}"; do
  "$build/bench/gen_bin" "$points" "$work/diagram.bin" "$work/diagram.dat"
  json=$("$build/tests/tools/dump" "$work/diagram.bin" 2>/dev/null)
  range() { echo "$json" | grep -o "\"$1\":{\"min\":[^,]*,\"max\":[^,]*" | sed 's/.*"min":\([^,]*\),"max":\(.*\)/\1:\2/'; }
  xr=$(range x)
  yr=$(range y)
  plot="set terminal png size 1024,768; set output '$work/gnuplot.png'; set xrange [$xr]; set yrange [$yr]; plot '$work/diagram.dat' with lines notitle"
  render_cmd=("$build/tests/tools/render" "$work/diagram.bin" "$work/render.png" 1024 768)
  gnuplot_cmd=(gnuplot -e "$plot")
  : >"$work/r"; : >"$work/g"; : >"$work/q"; : >"$work/t"
  for _ in $(seq "$runs"); do
    r=$(seconds "${render_cmd[@]}")
    g=$(seconds "${gnuplot_cmd[@]}")
    t=$(seconds "${render_cmd[@]}" --teardown)
    echo "$r" >>"$work/r"
    echo "$g" >>"$work/g"
    echo "$r / $g" | bc -l >>"$work/q"
    echo "$t / $g" | bc -l >>"$work/t"
  done
  printf '%-9s %9s %10.3f %11.3f %8.2f %10.2f %12s %13s\n' "$points" "$(du -k "$work/diagram.bin" | cut -f1)" \
    "$(median <"$work/r")" "$(median <"$work/g")" "$(median <"$work/q")" "$(median <"$work/t")" \
    "$(peak_kib "${render_cmd[@]}")" "$(peak_kib "${gnuplot_cmd[@]}")"
done
# The memory render needs before any file: its start-up, for the memory goal.
printf 'render without a file: %s KiB\n' "$(peak_kib "$build/tests/tools/render" /dev/null "$work/none.png" 1024 768)"
