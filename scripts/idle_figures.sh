#!/usr/bin/env bash
# Starts the real program under a virtual X server (Xvfb, no GPU) and reports what it costs while
# it waits for the player: CPU over a measuring window, and resident memory, first at the title
# menu and then on the game screen (the player's politics phase of a new scenario 1 game).
#
#   scripts/idle_figures.sh [game-folder] [seconds]
#
# game-folder defaults to build/release/game (made by scripts/play.sh or a Release build);
# seconds defaults to 10. Installs Xvfb and xdotool with apt-get when they are missing.
# Screenshots of both screens go to the game folder's parent as idle_title.png and
# idle_game.png when ImageMagick's import is present.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(cd "${1:-$root/build/release/game}" && pwd)"
secs="${2:-10}"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
if ((${#need[@]})); then
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

# A display number that no server holds.
disp=99
while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
Xvfb ":$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xpid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$disp"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A private runtime folder: the single-instance lock of a player's own game is not disturbed.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
start_ns=$(date +%s%N)
(cd "$game" && exec ./orenvash3) >/dev/null 2>&1 &
game_pid=$!

# Game coordinates to the screen: the 800x600 image fills the 1024x768 screen (scale 1.28).
click() {
    local x=$(($1 * 128 / 100)) y=$(($2 * 128 / 100))
    xdotool mousemove "$x" "$y" click 1
    sleep "${3:-1}"
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mib() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
hwm_mib() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
threads() { awk '/Threads/ {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

measure() {
    local name=$1
    local g0 x0 g1 x1
    g0=$(ticks "$game_pid"); x0=$(ticks "$xpid")
    sleep "$secs"
    g1=$(ticks "$game_pid"); x1=$(ticks "$xpid")
    printf '%-8s game CPU %5.1f %%  X server CPU %5.1f %%  resident %s MiB (peak %s MiB)  threads %s\n' \
        "$name" "$(echo "($g1 - $g0) * 100 / ($hz * $secs)" | bc -l)" \
        "$(echo "($x1 - $x0) * 100 / ($hz * $secs)" | bc -l)" \
        "$(rss_mib "$game_pid")" "$(hwm_mib "$game_pid")" "$(threads "$game_pid")"
    if command -v import >/dev/null; then
        import -window root "$game/../idle_$name.png" 2>/dev/null || true
    fi
}

# Start-up: the wall time until the window is shown, and the CPU the program used by then.
for _ in $(seq 500); do
    xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1 && break
    sleep 0.01
done
shown_ns=$(date +%s%N)
printf 'start-up to the window shown: %.2f s wall, %.2f s CPU\n' \
    "$(echo "($shown_ns - $start_ns) / 1000000000" | bc -l)" "$(echo "$(ticks "$game_pid") / $hz" | bc -l)"

sleep 5
printf 'CPU used by the opening (5 s after the window): %.2f s\n' "$(echo "$(ticks "$game_pid") / $hz" | bc -l)"
click 400 300 6          # past the opening
kill -0 "$game_pid" 2>/dev/null || { echo "the game did not start" >&2; exit 1; }
measure title
click 400 260 6          # scenario 1
click 200 108 2          # the first province's first clan
click 340 560 40         # start: the first update phase runs to the player's politics phase
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended" >&2; exit 1; }
measure game
