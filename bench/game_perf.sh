#!/usr/bin/env bash
# Times the built game in a virtual display: start-up to the first frame on screen (without and
# with the sprite rasters kept from an earlier run) and to the main menu, frame CPU time and peak
# memory over a 20-second scripted level, and CPU use while idling on the map.
# Usage: bench/game_perf.sh [path/to/sugarloop]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/bin/sugarloop}
[ -x "$game" ] || { echo "game_perf: $game is missing; build first" >&2; exit 1; }

check=game_perf
. scripts/lib/virtual-display.sh

# Sprite rasters are kept between runs: the first run here finds none, the next ones find them.
export XDG_CACHE_HOME=$work/cache
epoch_ms() { sed -n "s/^stats: $1 .*(epoch ms \([0-9]*\)).*/\1/p" "$2"; }

# Start-up: from launching the process to the first presented frame.
for cache in cold warm; do
  start=$(date +%s%3N)
  "$game" --data-dir "$work/startup" --seed 1 --level 1 --quit-after 0.5 --stats >"$work/startup.txt" 2>/dev/null
  echo "start-up to first frame, $cache raster cache: $(($(epoch_ms "first frame" "$work/startup.txt") - start)) ms (target <= 300 ms)"
done

# To the main menu, which the loading screen shows after its second of grace: the time beyond it.
rm -rf "$XDG_CACHE_HOME"
for cache in cold warm; do
  start=$(date +%s%3N)
  "$game" --data-dir "$work/menu" --seed 1 --quit-after 2 --stats >"$work/menu.txt" 2>/dev/null
  echo "start-up to the main menu beyond the loading screen's 1 s, $cache raster cache: $(($(epoch_ms "game scene" "$work/menu.txt") - start - 1000)) ms"
done

# A level played for 20 seconds: a hinted move every few seconds on a full 9x9 board, once the
# first level's how-to-play panel has been closed with its play button.
{
  printf '3 press 360 880\n3.1 release 360 880\n'
  for t in 4.5 7 9.5 12 14.5 17; do echo "$t hint"; done
} >"$work/play.txt"
"$game" --data-dir "$work/play" --seed 1 --level 1 --script "$work/play.txt" --quit-after 20 --stats >"$work/play.txt.out" 2>/dev/null
sed -n 's/^stats: frames \([0-9]*\), cpu per frame p50 \(.*\) ms, p99 \(.*\) ms/frame cpu over \1 frames: p50 \2 ms, p99 \3 ms (target p99 <= 4 ms)/p' "$work/play.txt.out"
sed -n 's/^stats: peak resident \(.*\) MB/peak resident memory: \1 MB (target <= 120 MB)/p' "$work/play.txt.out"

# Idling on the map for 10 seconds, after the main menu's play button.
printf '0.5 press 360 720\n0.6 release 360 720\n' >"$work/idle-script.txt"
"$game" --data-dir "$work/idle" --seed 1 --script "$work/idle-script.txt" --quit-after 10 --stats >"$work/idle.txt" 2>/dev/null
sed -n 's/^stats: cpu \(.*\) % of one core over .*/cpu while idling on the map: \1 % of one core (target <= 15 %)/p' "$work/idle.txt"
