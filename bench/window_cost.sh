#!/usr/bin/env bash
# The window's CPU: the game's whole process on the title and in play on the first area,
# against the clear-and-swap program, in one run and under the same load. Rounds interleave
# the three (title, yardstick, play, yardstick, ...); each case is measured for SECONDS
# after it has settled, by the swap meter preloaded into the process (see
# bench/swap_meter.cpp), and the medians and their ratios to the yardstick's are printed.
# In play the fighter is invincible (the bot's "Config.xml") and holds the blade key down.
# Several builds, joined by colons, are measured in the same rounds, each game after the
# other (title and play of the first, of the second, ...), against the yardstick and with
# the meter of the first build that has them; their cases are named title1, play1, title2, ...
#
#   bench/window_cost.sh BUILD_DIR[:BUILD_DIR...] [ROUNDS=5] [SECONDS=10]
#
# Run from the project root on a display (xvfb-run -a -s "-screen 0 640x480x24" with
# LIBGL_ALWAYS_SOFTWARE=1 is what the tests use); needs xdotool.
set -euo pipefail
IFS=: read -r -a builds <<<"$1"
rounds=${2:-5}
seconds=${3:-10}
root=$PWD
games=()
for build in "${builds[@]}"; do
    games+=("$(realpath "$build")/app/quillomant")
done
first=$(realpath "${builds[0]}")
for build in "${builds[@]}"; do  # the first build that has them
    [[ -e $build/bench/clear_swap && -e $build/bench/libswap_meter.so ]] && { first=$(realpath "$build"); break; }
done
yardstick=$first/bench/clear_swap
meter=$first/bench/libswap_meter.so
for needed in "${games[@]}" "$yardstick" "$meter"; do
    [[ -e $needed ]] || { echo "missing $needed (build quillomant, clear_swap and swap_meter)" >&2; exit 2; }
done
scratch=$(mktemp -d /tmp/quill_window_cost.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
ln -s "$root/Data" "$scratch/Data"
export QUILL_SWAP_METER=$scratch/figures
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

window_of() {
    local pid=$1 id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
        [[ -n $id ]] && break
        sleep 0.1
    done
    echo "$id"
}

press() {
    xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
    xdotool keydown "$2"; sleep 0.15; xdotool keyup "$2"
}

# Starts a process under the meter, lets it settle with the steps given, measures, ends it.
measure() {
    local name=$1 steps=$2; shift 2
    rm -f "$scratch/Config.xml"
    [[ $name == play* ]] && cp "$root/tests/fixtures/bot/Config.xml" "$scratch/Config.xml"
    (cd "$scratch" && LD_PRELOAD=$meter exec "$@" >/dev/null 2>&1) &
    local pid=$!
    local window
    window=$(window_of "$pid")
    sleep 2
    case $steps in
    title) press "$window" z; sleep 3 ;;                # past the opening page
    play) press "$window" z; sleep 3; press "$window" z; sleep 4
          xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
          xdotool keydown z ;;                           # Start, then swing on
    *) sleep 1 ;;
    esac
    # A process that is gone before its measurement ends counts for nothing in the medians.
    if ! kill -USR1 "$pid" 2>/dev/null || ! { sleep "$seconds"; kill -USR1 "$pid" 2>/dev/null; }; then
        wait "$pid" 2>/dev/null || true
        echo "$name ended by itself before it was measured" | tee -a "$scratch/lost"
        rm -f "$scratch/figures"
        return
    fi
    sleep 0.5
    [[ $steps == play ]] && xdotool keyup z
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$name $(cat "$scratch/figures" 2>/dev/null | tail -1)" | tee -a "$scratch/all"
    rm -f "$scratch/figures"
}

names=()
for index in "${!games[@]}"; do
    names+=("title$((index + 1))" "play$((index + 1))")
    echo "game $((index + 1)): ${games[index]}"
done
[[ ${#games[@]} == 1 ]] && names=(title play)
for round in $(seq "$rounds"); do
    for index in "${!games[@]}"; do
        case_of() { [[ ${#games[@]} == 1 ]] && echo "$1" || echo "$1$((index + 1))"; }
        measure "$(case_of title)" title "${games[index]}"
        measure yardstick none "$yardstick"
        measure "$(case_of play)" play "${games[index]}"
        measure yardstick none "$yardstick"
    done
done

median_of() {  # case, field
    grep "^$1 " "$scratch/all" | tr ' ' '\n' | sed -n "s/^$2=//p" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo
printf '%-10s %10s %10s %10s %10s\n' case cpu_share missed% late cpu_vs_yardstick
base_share=$(median_of yardstick cpu_share)
base_missed=$(median_of yardstick missed)
for name in yardstick "${names[@]}"; do
    share=$(median_of "$name" cpu_share)
    missed=$(median_of "$name" missed)
    slots=$(median_of "$name" slots)
    late=$(median_of "$name" late)
    awk -v n="$name" -v s="$share" -v m="$missed" -v t="$slots" -v l="$late" -v b="$base_share" -v bm="$base_missed" \
        'BEGIN { printf "%-10s %10.4f %9.1f%% %10d %10.2f  missed_vs_yardstick %s\n", n, s, t ? 100 * m / t : 0, l,
                 b ? s / b : 0, bm ? sprintf("%.2f", m / bm) : "(none missed by the yardstick)" }'
done
