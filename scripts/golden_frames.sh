#!/usr/bin/env bash
# Golden frames: the screenshots that the test suite writes, as a list of SHA-256 sums, so that a
# change meant to leave every pixel as it was can be checked byte for byte.
#
#   scripts/golden_frames.sh record BUILD_DIR LIST    list the screenshots of BUILD_DIR's last
#                                                     test run into LIST
#   scripts/golden_frames.sh compare BUILD_DIR LIST   compare them with LIST; exit 1 on any
#                                                     difference, naming the files
#
# Run the suite first (cd BUILD_DIR && ctest), from a clean test-output folder. The PNG writer is
# deterministic, so equal files mean equal pixels.
set -euo pipefail
mode="${1:-}"
build="${2:-}"
list="${3:-}"
if [ -z "$mode" ] || [ -z "$build" ] || [ -z "$list" ]; then
    sed -n '2,12p' "$0"
    exit 2
fi
out="$build/test-output"
[ -d "$out" ] || { echo "no screenshots in $out" >&2; exit 2; }
sums() { (cd "$out" && find . -name '*.png' -type f | LC_ALL=C sort | xargs -r sha256sum); }
case "$mode" in
record)
    sums >"$list"
    echo "$(wc -l <"$list") screenshots listed in $list"
    ;;
compare)
    now="$(mktemp)"
    sums >"$now"
    if diff <(awk '{print $2, $1}' "$list") <(awk '{print $2, $1}' "$now") >"$now.diff"; then
        echo "all $(wc -l <"$list") screenshots are byte for byte the same"
        rm -f "$now" "$now.diff"
    else
        echo "screenshots that differ (< golden, > now):"
        cat "$now.diff"
        rm -f "$now" "$now.diff"
        exit 1
    fi
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
