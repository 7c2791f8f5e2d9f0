# Sourced by the benchmark scripts: a work folder ($work) removed at exit, and
# start_x_server, which starts one virtual X server for all the runs (not
# counted) and points DISPLAY at it; it is stopped at exit too.
work=$(mktemp -d)
xpid=
bench_cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap bench_cleanup EXIT

start_x_server() {
  local display= n
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "bench: no free X display between :90 and :120" >&2; exit 1; }
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY=$display
}
