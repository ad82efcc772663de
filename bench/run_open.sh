#!/usr/bin/env bash
# Times formwright opening a generated design until every form is painted,
# beside FLUID (FLTK's form designer, Debian's fluid) opening the same
# design as a .fl file, on one private Xvfb with one client kept connected.
# Per size: the design on one form and over 10 forms; a calibration run of
# each program first records what its painted forms show, then the programs
# run in turn and the median of RUNS is printed with the ratio to FLUID.
#   run_open.sh BUILD_DIR [RUNS] [WIDGETS ...]   (RUNS 7, WIDGETS 200 2000 8000 20000)
set -euo pipefail
build=$(cd "$1" && pwd); runs=${2:-7}; shift $(( $# < 2 ? $# : 2 ))
sizes=("$@"); [ ${#sizes[@]} -gt 0 ] || sizes=(200 2000 8000 20000)
work=$(mktemp -d); server=; keeper=
trap '[ -n "$keeper" ] && kill "$keeper"; [ -n "$server" ] && kill "$server"; wait; rm -rf "$work"' EXIT
: > "$work/fd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/fd" 2>/dev/null & server=$!
for _ in $(seq 100); do [ -s "$work/fd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/fd")"
xprop -root -spy >/dev/null 2>&1 & keeper=$!
xprop -root >/dev/null

# A private name and home: no other formwright of this user takes the file
# over, and the user's settings stay untouched.
cp "$build/app/main/formwright" "$work/fwbench"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# Stand-alone (no IDE beside it): the unit opens at once, not through the
# hand-off file half a second later.
mkdir -p "$XDG_CONFIG_HOME/fwbench"
printf '[Options]\nIDE=0\n' > "$XDG_CONFIG_HOME/fwbench/fwbench.ini"
progs=(formwright)
command -v fluid >/dev/null && progs+=(fluid)
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
watch="$build/bench/zvl_paintwatch"

printf '%-10s %7s %5s %10s %8s\n' program widgets forms 'ms' '/fluid'
for n in "${sizes[@]}"; do
    for forms in 1 10; do
        d="$work/d$n.$forms"; mkdir -p "$d"
        "$build/bench/lmx_makedesign" "$n" "$forms" "$d"
        declare -A cmd=([formwright]="$work/fwbench $d/bench.pas" [fluid]="fluid $d/bench.fl")
        for p in "${progs[@]}"; do
            # shellcheck disable=SC2086
            "$watch" "$forms" --calibrate "$d/$p.strip" -- ${cmd[$p]}
            : > "$d/$p.ms"
        done
        for _ in $(seq "$runs"); do
            for p in "${progs[@]}"; do
                # shellcheck disable=SC2086
                "$watch" "$forms" "$d/$p.strip" -- ${cmd[$p]} >> "$d/$p.ms" || echo "$p: not painted" >&2
            done
        done
        fl=; [ -s "$d/fluid.ms" ] && fl=$(median < "$d/fluid.ms")
        for p in "${progs[@]}"; do
            m=$(median < "$d/$p.ms"); ratio=-
            [ -n "$fl" ] && ratio=$(printf '%.2f' "$(echo "$m / $fl" | bc -l)")
            printf '%-10s %7s %5s %10.1f %8s\n' "$p" "$n" "$forms" "$m" "$ratio"
        done
    done
done
