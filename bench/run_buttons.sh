#!/usr/bin/env bash
# Times the toolkit's N-button program beside the peer programs of other
# toolkits (bench/peers, built here when their libraries are installed) on
# one private Xvfb, with one client kept connected so the server never
# resets between programs. Runs the programs in turn, one warm-up round
# first, and prints per program and N the median wall time, the median
# peak memory and the ratio of the medians to FLTK's; then the X server's
# memory growth for one run of each program on a fresh server, and how
# soon the example's first window maps.
#   run_buttons.sh BUILD_DIR [RUNS] [N ...]   (RUNS 7, N 500 2000 8000)
# Peers: FLTK 1.3 (fltk-config, Debian libfltk1.3-dev), Tk 8.6 (wish,
# Debian tk), plain Xlib and Xft (Debian libxft-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd); runs=${2:-7}; shift $(( $# < 2 ? $# : 2 ))
sizes=("$@"); [ ${#sizes[@]} -gt 0 ] || sizes=(500 2000 8000)
work=$(mktemp -d); server=; keeper=
stop_server() {
    [ -n "$keeper" ] && kill "$keeper" 2>/dev/null && wait "$keeper" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
    keeper=; server=
}
trap 'stop_server; rm -rf "$work"' EXIT
start_server() {
    : > "$work/fd"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/fd" 2>/dev/null & server=$!
    for _ in $(seq 100); do [ -s "$work/fd" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/fd")"
    xprop -root -spy >/dev/null 2>&1 & keeper=$!
    xprop -root >/dev/null  # the keeper's connection is up once this one got through
}

# The peers, each only when what it needs is installed.
declare -A cmd=([zorvel]="$build/bench/zvl_buttons")
progs=(zorvel)
peers="$build/bench/peers"; mkdir -p "$peers"
if command -v fltk-config >/dev/null; then
    # shellcheck disable=SC2046
    c++ -O2 -o "$peers/fltk_buttons" "$here/peers/fltk_buttons.cxx" $(fltk-config --cxxflags --ldflags) -lX11 &&
        { cmd[fltk]="$peers/fltk_buttons"; progs+=(fltk); }
fi
if command -v wish >/dev/null; then cmd[tk]="wish $here/peers/tk_buttons.tcl"; progs+=(tk); fi
if pkg-config --exists xft x11; then
    # shellcheck disable=SC2046
    cc -O2 -o "$peers/xlib_limit" "$here/peers/xlib_limit.c" $(pkg-config --cflags --libs xft x11) &&
        { cmd[xlib]="$peers/xlib_limit"; progs+=(xlib); }
fi
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

start_server
for n in "${sizes[@]}"; do
    for r in $(seq 0 "$runs"); do
        for p in "${progs[@]}"; do
            t0=$EPOCHREALTIME
            # shellcheck disable=SC2086
            /usr/bin/time -f "%M" -o "$work/one" ${cmd[$p]} "$n" >/dev/null 2>&1
            t1=$EPOCHREALTIME
            [ "$r" -gt 0 ] && echo "$(echo "$t1 - $t0" | bc -l) $(cat "$work/one")" >> "$work/$p.$n"
        done
    done
done
stop_server
printf '%-8s %6s %10s %12s %10s\n' program N 'wall s' 'peak KiB' '/fltk'
for n in "${sizes[@]}"; do
    fw=
    [ -n "${cmd[fltk]:-}" ] && fw=$(cut -d' ' -f1 "$work/fltk.$n" | median)
    for p in "${progs[@]}"; do
        w=$(cut -d' ' -f1 "$work/$p.$n" | median); m=$(cut -d' ' -f2 "$work/$p.$n" | median)
        ratio=-; [ -n "$fw" ] && ratio=$(printf '%.2f' "$(echo "$w / $fw" | bc -l)")
        printf '%-8s %6s %10.3f %12s %10s\n' "$p" "$n" "$w" "$m" "$ratio"
    done
done

n=${sizes[-1]}
echo "X server memory growth during one run at N=$n (peak resident minus resident before):"
for p in "${progs[@]}"; do
    start_server
    pid=$server
    before=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    # shellcheck disable=SC2086
    ${cmd[$p]} "$n" >/dev/null 2>&1
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    printf '%-8s %8.1f MB\n' "$p" "$(echo "($peak - $before) / 1024" | bc -l)"
    stop_server
done

if [ -x "$build/examples/zvl_example" ]; then
    start_server
    for r in $(seq 0 "$runs"); do
        t=$("$build/bench/zvl_mapwatch" "$build/examples/zvl_example" 2>/dev/null)
        [ "$r" -gt 0 ] && echo "$t" >> "$work/map"
    done
    echo "example: first window mapped after $(median < "$work/map") ms (median of $runs)"
    stop_server
fi
