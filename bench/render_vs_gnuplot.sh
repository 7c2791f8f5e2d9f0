#!/usr/bin/env bash
# bench/render_vs_gnuplot.sh [POINTS]: times tests/tools/render on a generated
# .bin of POINTS points (10^6 by default) against gnuplot plotting the same
# curves as lines from a two-column file, both as whole processes writing a
# 1024 x 768 PNG, side by side; prints the best of three runs of each and the
# ratio. The virtual X server that render draws for is started once, before
# the runs, and is not counted.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
points=${1:-1000000}
command -v gnuplot >/dev/null || { echo "bench: gnuplot is missing (scripts/setup installs gnuplot-nox)" >&2; exit 1; }
build="$ROOT/build/bench"
cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target render gen_bin -j "$JOBS" >/dev/null 2>&1 || { echo "bench: the build failed" >&2; exit 1; }
work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$build/bench/gen_bin" "$points" "$work/diagram.bin" "$work/diagram.dat"

# One X server for all the runs.
display=
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display

best() {  # best wall time in seconds of three runs of the command
  local b=
  for _ in 1 2 3; do
    local s e t
    s=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    e=$(date +%s.%N)
    t=$(echo "$e - $s" | bc -l)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}

render_s=$(best "$build/tests/tools/render" "$work/diagram.bin" "$work/render.png" 1024 768)
gnuplot_s=$(best gnuplot -e "set terminal png size 1024,768; set output '$work/gnuplot.png'; plot '$work/diagram.dat' with lines notitle")
size=$(du -k "$work/diagram.bin" | cut -f1)
printf 'points %s (.bin %s KiB)\n' "$points" "$size"
printf 'render  %.3f s\n' "$render_s"
printf 'gnuplot %.3f s\n' "$gnuplot_s"
printf 'render / gnuplot = %.2f\n' "$(echo "$render_s / $gnuplot_s" | bc -l)"
