#!/usr/bin/env bash
# bench/startup.sh [RUNS] [OTHER]: times whole-process starts up to the first
# mapped window, the program's against an empty Qt window's, side by side.
#
# One virtual X server is started once, before the runs, and is not counted.
# Each of RUNS rounds (21 by default) runs in turn: the empty Qt main window
# (bench_empty_window), the program started with a 2D file (examples/
# eutectic.bin: its main window shows the diagram), the program started
# without a file (its first window is the start splash, whose display time is
# not counted: the process ends once the splash is mapped), and, for
# reference, the program started with a 3D file. Every process ends as soon as
# its first window is mapped and painted once. The script prints the median
# time of each and the median of the round-by-round ratios to the empty
# window, then the first window and the OpenGL libraries each start has by
# then. OTHER, the bench_start of another build (an earlier commit's, say),
# joins the rounds with the same 2D file. With T3D_TRIANGLES=N in the
# environment, a generated 3D diagram of about N surface triangles (gen_t3d)
# joins them too (for OTHER as well): its start includes the read, the
# meshing, the display lists and the first frame.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
runs=${1:-21}
other=${2:-}
jobs=$((JOBS < 4 ? JOBS : 4))
build="$ROOT/build/bench"
cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_start bench_empty_window gen_t3d -j "$jobs" >/dev/null 2>&1 ||
  { echo "bench: the build failed" >&2; exit 1; }
source "$(dirname "$0")/x_server.sh"
# Settings and caches of these starts stay out of the user's own.
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"

start_x_server
export QT_QPA_PLATFORM=xcb

empty=("$build/bench/bench_empty_window")
start=("$build/bench/bench_start")
names=(empty 2d none 3d)
declare -A cmd
cmd[empty]="${empty[*]}"
cmd[2d]="${start[*]} $ROOT/examples/eutectic.bin"
cmd[none]="${start[*]}"
cmd[3d]="${start[*]} $ROOT/examples/bi_pb_sn.t3d"
timed=(2d none 3d)
if [ -n "${T3D_TRIANGLES:-}" ]; then
  "$build/bench/gen_t3d" "$T3D_TRIANGLES" "$work/generated.t3d"
  cmd[big]="${start[*]} $work/generated.t3d"
  names+=(big)
  timed+=(big)
fi
if [ -n "$other" ]; then
  cmd[other]="$other $ROOT/examples/eutectic.bin"
  names+=(other)
  timed+=(other)
  if [ -n "${T3D_TRIANGLES:-}" ]; then
    cmd[otherbig]="$other $work/generated.t3d"
    names+=(otherbig)
    timed+=(otherbig)
  fi
fi

ms() {  # wall time of one run, in milliseconds
  local s e
  s=$(date +%s%N)
  # shellcheck disable=SC2086
  ${cmd[$1]} >/dev/null 2>&1 </dev/null
  e=$(date +%s%N)
  echo "scale=3; ($e - $s) / 1000000" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each first, so that every counted one finds its files cached.
for n in "${names[@]}"; do ms "$n" >/dev/null; done
for n in "${names[@]}"; do : >"$work/$n"; : >"$work/$n.q"; done
for _ in $(seq "$runs"); do
  e=$(ms empty)
  echo "$e" >>"$work/empty"
  for n in "${timed[@]}"; do
    t=$(ms "$n")
    echo "$t" >>"$work/$n"
    echo "scale=4; $t / $e" | bc -l >>"$work/$n.q"
  done
done

echo "start to the first mapped window, $runs paired runs, $(nproc) cores, $(date +%F), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %18s\n' start "median ms" "ratio to empty"
printf '%-34s %10.1f %18s\n' "empty Qt window" "$(median <"$work/empty")" 1
label() {
  case $1 in
  2d) echo "program, 2D file (eutectic.bin)" ;;
  none) echo "program, no file (splash mapped)" ;;
  3d) echo "program, 3D file (bi_pb_sn.t3d)" ;;
  other) echo "OTHER, 2D file (eutectic.bin)" ;;
  big) echo "program, 3D file of $T3D_TRIANGLES triangles" ;;
  otherbig) echo "OTHER, 3D file of $T3D_TRIANGLES triangles" ;;
  esac
}
for n in "${timed[@]}"; do
  printf '%-34s %10.1f %18.2f\n' "$(label "$n")" "$(median <"$work/$n")" "$(median <"$work/$n.q")"
done
for n in "${names[@]}"; do
  # shellcheck disable=SC2086
  gl=$(BENCH_SHOW_GL=1 ${cmd[$n]} 2>&1 >/dev/null </dev/null | grep '^first window' || echo "first window ?")
  printf '%-6s %s\n' "$n" "$gl"
done
