#!/usr/bin/env bash
# Starts the real program under a virtual X server (Xvfb, no GPU) and reports what it costs while
# it waits for the player: CPU over a measuring window, and resident memory, at the title menu,
# on the game screen (the player's politics phase of turn 1 of a new scenario 1 game), after the
# battle phase that follows the player's strategy phase, and at the politics phases of turns 2
# and 3 (the second battle phase between them).
#
#   scripts/idle_figures.sh [game-folder] [seconds]
#
# game-folder defaults to build/release/game (made by scripts/play.sh or a Release build);
# seconds defaults to 10. With BATTLE=1 the run goes instead from the game screen to the player's own
# battle (a march ordered in turn 1's strategy phase) and ends with the battle screen. Installs
# Xvfb, xdotool and ImageMagick with apt-get when they are missing. Where the machine has no sound
# device the game plays to SDL's dummy audio driver, so that it runs as it would with sound instead
# of stopping at the box that says it has none.
# Each stage is checked on a screenshot (saved to the game folder's parent as idle_<stage>.png)
# before it is measured: the script waits for the screen to show the stage, and fails when it
# does not come or when a message box is open. A computer clan's yes/no question to the player met
# on the way is answered いいえ.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(cd "${1:-$root/build/release/game}" && pwd)"
secs="${2:-10}"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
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

# No sound device: SDL's dummy driver plays the sound to nowhere, as a machine with one would.
if [ -z "${SDL_AUDIODRIVER:-}" ] && ! ls /dev/snd/pcm* >/dev/null 2>&1 &&
    [ -z "${PULSE_SERVER:-}" ] && ! ls /run/user/*/pulse/native "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" >/dev/null 2>&1; then
    export SDL_AUDIODRIVER=dummy
    echo "no sound device: SDL_AUDIODRIVER=dummy"
fi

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

# The screen in game coordinates, and whether a part of it shows what a reference picture of that
# part shows (the references were cut from the game's own screens at these places).
refs="$root/scripts/idle_refs"
shot="$(mktemp -d)/screen.png"
snap() { import -window root "$shot" 2>/dev/null && convert "$shot" -resize 800x600! "$shot"; }
shows() {  # shows REF W H X Y
    local diff
    diff=$(convert "$shot" -crop "$2x$3+$4+$5" +repage png:- |
        compare -metric AE -fuzz 20% - "$refs/$1.png" null: 2>&1 || true)
    [ "${diff%%.*}" -le $(($2 * $3 / 100)) ] 2>/dev/null
}
header() { shows "$1" 110 24 255 8; }
# Waits until the screen shows the stage (up to `limit` seconds); fails when it does not come, or
# when the game has a message box open.
wait_for() {  # wait_for NAME LIMIT TEST...
    local name=$1 limit=$2
    shift 2
    for _ in $(seq "$limit"); do
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before the $name" >&2; exit 1; }
        if [ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -gt 1 ]; then
            snap
            cp "$shot" "$game/../idle_box.png"
            echo "a message box is open before the $name (idle_box.png)" >&2
            exit 1
        fi
        snap || { sleep 1; continue; }
        # A computer clan's question to the player (a proposal, a request) is declined, as a
        # player who only waits would leave it.
        if shows question_no 60 24 412 313; then
            click 442 325 1
            continue
        fi
        "$@" && return 0
        sleep 1
    done
    cp "$shot" "$game/../idle_$name.png"
    echo "the screen did not show the $name within $limit s (idle_$name.png)" >&2
    exit 1
}
# The phase in the header and the player's command menu of that phase.
menu() { header "$1" && shows "$1_menu" 100 100 520 290; }

measure() {
    local name=$1
    local g0 x0 g1 x1
    cp "$shot" "$game/../idle_$name.png"
    g0=$(ticks "$game_pid"); x0=$(ticks "$xpid")
    sleep "$secs"
    g1=$(ticks "$game_pid"); x1=$(ticks "$xpid")
    printf '%-9s game CPU %5.1f %%  X server CPU %5.1f %%  resident %s MiB (peak %s MiB)  threads %s\n' \
        "$name" "$(echo "($g1 - $g0) * 100 / ($hz * $secs)" | bc -l)" \
        "$(echo "($x1 - $x0) * 100 / ($hz * $secs)" | bc -l)" \
        "$(rss_mib "$game_pid")" "$(hwm_mib "$game_pid")" "$(threads "$game_pid")"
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
click 400 300 2          # past the opening
wait_for title 30 shows title 300 40 250 10
measure title
click 400 260 6          # scenario 1
click 200 108 2          # the first province's first clan
click 340 560 2          # start: the first update phase runs to the player's politics phase
wait_for game 300 menu politics
measure game
if [ "${BATTLE:-0}" = 1 ]; then
    # The player's own battle: in turn 1's strategy phase a march from his main castle with his
    # generals onto the second castle of the province list's first province (the 今川 castle of a
    # scenario 1 game led by the first clan), then the end of the phase; the battle phase opens
    # the battle screen, which waits for the player to choose his formation.
    click 568 371 2          # politics: end
    wait_for diplomacy1 300 menu diplomacy
    click 567 417 2          # diplomacy: end
    wait_for military1 300 menu military
    click 568 371 2          # military: end
    wait_for strategy1 300 menu strategy
    click 552 308 2          # military affairs
    click 568 352 2          # march
    click 600 310 2          # the first province
    click 600 329 2          # its second castle
    click 600 310 2          # from the first castle
    for r in 0 1 2 3 4 5 6 7; do click 600 $((310 + 19 * r)) 1; done  # every general listed
    click 730 494 2          # execute
    click 600 310 2          # the first general's levy...
    click 700 509 2          # ...done
    click 730 494 2          # execute
    click 567 334 2          # strategy: end
    wait_for battle 300 shows battle_formation 140 24 275 88
    measure battle
    exit 0
fi
# The player's phases end at once (each menu's last item); the computer clans act, the battle
# phase loads its music and effects and the battles are fought, and the next update phase
# begins. Two turns: the second battle phase takes its sounds from what the first one loaded.
end_turn() {  # end_turn TURN
    click 568 371 2          # politics: end
    wait_for "diplomacy$1" 300 menu diplomacy
    click 567 417 2          # diplomacy: end
    wait_for "military$1" 300 menu military
    click 568 371 2          # military: end
    wait_for "strategy$1" 300 menu strategy
    click 567 334 2          # strategy: end
    wait_for "battles$1" 300 header update
}
end_turn 1
measure battles1
wait_for turn2 300 menu politics
measure turn2
end_turn 2
measure battles2
wait_for turn3 300 menu politics
measure turn3
