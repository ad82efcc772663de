#!/usr/bin/env bash
# Random real input against the designer for a bounded time, under the
# sanitizers: runs lmx_randominput again and again (RUN_SECONDS each, a new
# seed each run) on a private Xvfb. The designer of BUILD_DIR (build it with
# -DZVL_SANITIZE=ON) runs on a copy of one unit after the other, in a folder
# of its own with fresh settings (no IDE, opened directly), as the user
# nobody when the script runs as root, so that it can write nowhere else.
# After each run it checks that the designer answered all along and ended by
# itself with exit code 0, that its error output holds no sanitizer report,
# and that the unit is unchanged, or compiles with fpc against the stub units
# and passes the unit checker. Prints a line per run and a summary; exits
# with 1 when any run failed, keeping that run's folder (unit, error output).
#   run_random_input.sh BUILD_DIR [MINUTES] [RUN_SECONDS] [UNIT ...]
#   (MINUTES 30, RUN_SECONDS 90, UNIT examples/units/contacts.pas)
# STUBS names the folder of the toolkit's Pascal units (default: the ones
# the build writes, BUILD_DIR/tests/pascal); UNIT_CHECK the unit checker, run
# as UNIT_CHECK ORIGINAL CHANGED (default: BUILD_DIR/bench/lmx_unitcheck).
# For example, from the checkout:
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVL_SANITIZE=ON
#   ninja -C build-asan formwright lmx_randominput lmx_unitcheck lmx_pascal_stubs
#   bench/run_random_input.sh build-asan 30
# A run is repeated with: lmx_randominput SECONDS SEED PROGRAM UNIT.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd); minutes=${2:-30}; run_seconds=${3:-90}; shift $(( $# < 3 ? $# : 3 ))
units=("$@"); [ ${#units[@]} -gt 0 ] || units=("$root/examples/units/contacts.pas")
program=$build/app/main/formwright; driver=$build/bench/lmx_randominput
stubs=${STUBS:-$build/tests/pascal}
checker=${UNIT_CHECK:-$build/bench/lmx_unitcheck}
for f in "$program" "$driver" "$checker"; do [ -x "$f" ] || { echo "missing $f" >&2; exit 2; }; done
ls "$stubs"/*.pas >/dev/null 2>&1 || { echo "no Pascal units in $stubs" >&2; exit 2; }
command -v fpc >/dev/null || { echo "fpc is needed (package fp-compiler)" >&2; exit 2; }

work=$(mktemp -d); chmod 755 "$work"; server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
: > "$work/fd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/fd" 2>/dev/null & server=$!
for _ in $(seq 100); do [ -s "$work/fd" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/fd")"

as_user=(); [ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# Empty when the unit compiles against the stub units, else fpc's messages.
compile_errors() {
    local dir; dir=$(mktemp -d -p "$work")
    cp "$stubs"/*.pas "$dir"/ && cp "$1" "$dir"/
    (cd "$dir" && fpc -FU. -FE. "$(basename "$1")" > log 2>&1) || cat "$dir/log"
    rm -rf "$dir"
}

for u in "${units[@]}"; do
    [ -z "$(compile_errors "$u")" ] || { echo "$u does not compile against the stub units" >&2; exit 2; }
done

deadline=$(( $(date +%s) + minutes * 60 ))
runs=0; failed=0; seconds=0; actions=0; pings=0; ping_max=0; saves=0; changed=0
while [ "$(date +%s)" -lt "$deadline" ]; do
    unit=${units[$(( runs % ${#units[@]} ))]}
    seed=$(( (runs + 1) * 7919 + $(date +%s) % 1000 ))
    run=$work/run$runs; mkdir -p "$run"/{config/formwright,home,cache,tmp}
    printf '[Options]\nIDE=0\nRunOnlyOnce=0\n' > "$run/config/formwright/formwright.ini"
    cp "$unit" "$run/unit.pas"
    [ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$run"
    figures=$(cd "$run" && env HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_CACHE_HOME="$run/cache" \
        TMPDIR="$run/tmp" ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$driver" "$run_seconds" "$seed" "${as_user[@]}" "$program" "$run/unit.pas" 2> "$run/stderr")
    ok=$?
    report=ok
    grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' "$run/stderr" &&
        { report="sanitizer report"; ok=1; }
    if cmp -s "$unit" "$run/unit.pas"; then
        state=unchanged
    else
        changed=$(( changed + 1 ))
        errors=$(compile_errors "$run/unit.pas")
        if [ -n "$errors" ]; then
            state="DOES NOT COMPILE"; ok=1; printf '%s\n' "$errors" > "$run/fpc.log"
        elif ! "$checker" "$unit" "$run/unit.pas" > "$run/check.log" 2>&1; then
            state="FAILS THE UNIT CHECK"; ok=1
        else
            state=compiles
        fi
    fi
    echo "run $runs $(basename "$unit"): $figures unit=$state sanitizers=$report"
    for key in seconds actions pings saves; do
        v=$(sed -n "s/.*\b$key=\([0-9]*\).*/\1/p" <<< "$figures"); eval "$key=\$(( $key + ${v:-0} ))"
    done
    m=$(sed -n 's/.*ping_max_ms=\([0-9.]*\).*/\1/p' <<< "$figures")
    ping_max=$(awk -v a="$ping_max" -v b="${m:-0}" 'BEGIN { print (b > a) ? b : a }')
    if [ "$ok" -ne 0 ]; then
        failed=$(( failed + 1 )); keep=$(mktemp -d -p "${TMPDIR:-/tmp}" random_input_failed.XXXXXX)
        cp -r "$run"/. "$keep"/; echo "  kept in $keep"
    fi
    rm -rf "$run"; runs=$(( runs + 1 ))
done
echo "summary: runs=$runs failed=$failed seconds=$seconds actions=$actions pings=$pings ping_max_ms=$ping_max" \
     "ctrl_s=$saves units_changed=$changed"
[ "$failed" -eq 0 ]
