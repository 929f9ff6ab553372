#!/usr/bin/env bash
# Long headless games of both scenarios, every clan the computer's (or a passive player), each
# checked after every turn (see tools/soak). Builds the optimised soak program and the game data
# first (or the sanitizer build with --asan), runs every scenario and seed given, keeps each run's
# output in <build>/soak-logs/ and prints each run's summary and its table by decades (clans,
# battles, treaties, the computer clans' commands). Exits 1 when a run found anything.
#
#   scripts/soak.sh [--asan] [--keep-going] [--mode none|passive] [--save-points] [--years N]
#                   [--seeds "1 2 3"] [--scenarios "1 2"] [--jobs N] [--save-every N]
# --save-every N: save and load back every N years (the program's default when not given; 0 plays
# the course with no yearly saves, another game for the same seed). The logs of a course with
# --save-every carry its count in their names.
# --jobs N: play N games at once (each game is one process; the summaries come out in order).
# --save-points (with --mode passive): at the start of each of the player's command phases the game
# is saved and loaded back through the system menu, and plays on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=none years=50 seeds="1 2 3" scenarios="1 2" asan=0 keep="" points="" jobs=1 every=""
while [ $# -gt 0 ]; do
  case "$1" in
    --asan) asan=1; shift ;;
    --keep-going) keep=--keep-going; shift ;;
    --save-points) points=--save-points; shift ;;
    --mode) mode="$2"; shift 2 ;;
    --years) years="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --scenarios) scenarios="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --save-every) every="$2"; shift 2 ;;
    *) echo "usage: $0 [--asan] [--keep-going] [--mode none|passive] [--save-points] [--years N] [--seeds \"1 2 3\"] [--scenarios \"1 2\"] [--jobs N] [--save-every N]" >&2
       exit 2 ;;
  esac
done
case "$jobs" in ''|*[!0-9]*|0) echo "--jobs takes a count of 1 or more" >&2; exit 2 ;; esac
case "$every" in *[!0-9]*) echo "--save-every takes a count of years (0: no yearly saves)" >&2; exit 2 ;; esac
suffix="" everyarg=""
if [ -n "$every" ]; then suffix="_every$every" everyarg="--save-every $every"; fi
if [ "$asan" = 1 ]; then
  build="$root/build/asan"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DORV3_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build="$root/build/soak"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORV3_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target orv3_soak orenvash3 worldbuild_run orv3_picgen_run \
      orv3_soundgen_run orv3_mapgen_run
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
logs="$build/soak-logs"
mkdir -p "$logs"
# Each game writes its log and, when it fails, a mark beside it; the summaries follow in order.
run_one() {
  local scenario=$1 seed=$2 log="$logs/scenario$1_seed$2_$mode$suffix.log"
  rm -f "$log.failed"
  "$build/tools/soak/orv3_soak" --scenario "$scenario" --seed "$seed" --years "$years" \
    --mode "$mode" $keep $points $everyarg >"$log" 2>&1 || touch "$log.failed"
}
export -f run_one
export build logs mode years keep points suffix everyarg
for scenario in $scenarios; do
  for seed in $seeds; do echo "$scenario $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'
failed=0
for scenario in $scenarios; do
  for seed in $seeds; do
    log="$logs/scenario${scenario}_seed${seed}_${mode}${suffix}.log"
    grep -E '^(summary:|decade)' "$log" || true
    if [ -e "$log.failed" ]; then
      failed=1
      echo "scenario $scenario seed $seed: FAILED, see $log"
      sed -n '/^FAILED:/,$p' "$log" | head -40
    fi
  done
done
exit "$failed"
