#!/usr/bin/env bash
# The screenshots of a whole test-suite run, before and after a change, compared byte for byte.
#
#   scripts/screenshots_compare.sh BEFORE AFTER [WORK]
#
# BEFORE and AFTER are git revisions of this repository. BEFORE is exported into WORK/<its hash>
# (default WORK: build/compare of this checkout), built with the sanitizers as scripts/test.sh
# builds, and its test suite run through CTest: every test program once whole (the label "whole";
# FULL=1 runs every test on its own as well). Then the files that differ between the two revisions
# are replaced in that same tree by AFTER's, so that the second build compiles only what changed,
# and the suite runs again. Every screenshot (PNG) of the two runs is compared by its path under
# test-output and its SHA-256 sum; the PNG writer is deterministic, so equal files mean equal pixels.
#
# Screenshots that may differ for a reason outside the change (the time a test saved a game, shown
# in the slot lists) are set apart by ASIDE, an extended regular expression matched against the
# path (e.g. ASIDE='slot'): they are listed on their own and do not count as differences.
#
# JOBS (default 4) sets the build's and CTest's parallel jobs. A test that fails is reported; its
# screenshots are compared all the same. Exit 0 when no screenshot differs or is missing on one
# side, 1 otherwise, 2 on a usage or build error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
before="${1:-}"
after="${2:-}"
work="${3:-$root/build/compare}"
jobs="${JOBS:-4}"
aside="${ASIDE:-}"
if [ -z "$before" ] || [ -z "$after" ]; then
    sed -n '2,22p' "$0"
    exit 2
fi
b="$(git -C "$root" rev-parse --short "$before^{commit}")" || { echo "no revision $before" >&2; exit 2; }
a="$(git -C "$root" rev-parse --short "$after^{commit}")" || { echo "no revision $after" >&2; exit 2; }
mkdir -p "$work"
work="$(cd "$work" && pwd)"
src="$work/$b"
build="$src/build/asan"

# Makes the tree hold revision $1: exported whole the first time, else only the files that differ
# from the revision it holds (named in .revision) are removed or replaced.
# Files are written with the time of writing (tar -m), not the commit's: a file older than the
# objects built from the other revision would not be compiled again.
tree_to() {
    local rev="$1" held=""
    [ -f "$src/.revision" ] && held="$(cat "$src/.revision")"
    if [ -z "$held" ]; then
        rm -rf "$src"
        mkdir -p "$src"
        git -C "$root" archive "$rev" | tar -x -m -C "$src"
    elif [ "$held" != "$rev" ]; then
        git -C "$root" diff --name-only -z --diff-filter=D "$held" "$rev" |
            (cd "$src" && xargs -0 -r rm -f)
        if [ -n "$(git -C "$root" diff --name-only --diff-filter=d "$held" "$rev")" ]; then
            git -C "$root" diff --name-only -z --diff-filter=d "$held" "$rev" |
                xargs -0 git -C "$root" archive "$rev" -- | tar -x -m -C "$src"
        fi
    fi
    echo "$rev" >"$src/.revision"
}

# Builds and runs the tree as revision $1; its screenshots' sums go to WORK/$2-$1.sums ($2: before
# or after, so that a revision compared with itself, a check that the run gives the same pictures
# twice, keeps both lists).
run_side() {
    local name="$1" side="$2"
    tree_to "$(git -C "$root" rev-parse "$name^{commit}")"
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DORV3_SANITIZE=ON \
          -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" "${launcher[@]}" >/dev/null
    echo "[$name] building" >&2
    cmake --build "$build" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
        { echo "[$name] the build failed: $work/$name.build.log" >&2; exit 2; }
    rm -rf "$build/test-output"
    local label=(-L whole)
    [ "${FULL:-0}" = 1 ] && label=()
    echo "[$name] running the tests" >&2
    (cd "$build" &&
        ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
        ctest "${label[@]}" -j"$jobs" >"$work/$name.ctest.log" 2>&1) ||
        echo "[$name] some tests failed: $work/$name.ctest.log" >&2
    grep -E "tests passed|tests failed" "$work/$name.ctest.log" | sed "s/^/[$name] /" >&2 || true
    (cd "$build/test-output" && find . -name '*.png' -type f | LC_ALL=C sort | xargs -r sha256sum) |
        awk '{print $2, $1}' >"$work/$side-$name.sums"
}

run_side "$b" before
run_side "$a" after
bs="$work/before-$b.sums"
as="$work/after-$a.sums"

# path sum-before sum-after ("-" where one side has none)
joined="$work/$b-$a.joined"
LC_ALL=C join -a1 -a2 -e - -o 0,1.2,2.2 <(LC_ALL=C sort "$bs") <(LC_ALL=C sort "$as") >"$joined"
same=$(awk '$2 == $3' "$joined" | wc -l)
differ=$(awk '$2 != $3 && $2 != "-" && $3 != "-"' "$joined")
missing=$(awk '$2 == "-" || $3 == "-"' "$joined")
set_aside=""
if [ -n "$aside" ]; then
    set_aside=$(printf '%s\n' "$differ" | grep -E "$aside" || true)
    differ=$(printf '%s\n' "$differ" | grep -Ev "$aside" || true)
fi
echo "screenshots: $(wc -l <"$bs") before ($b), $(wc -l <"$as") after ($a); $same byte for byte the same"
status=0
if [ -n "$set_aside" ]; then
    echo "set aside ($aside), differing:"
    printf '%s\n' "$set_aside" | awk '{print "  " $1}'
fi
if [ -n "$differ" ]; then
    echo "differing:"
    printf '%s\n' "$differ" | awk '{print "  " $1}'
    status=1
fi
if [ -n "$missing" ]; then
    echo "on one side only (path before after):"
    printf '%s\n' "$missing" | awk '{print "  " $1, ($2 == "-" ? "none" : "png"), ($3 == "-" ? "none" : "png")}'
    status=1
fi
[ "$status" = 0 ] && echo "no screenshot differs"
exit "$status"
