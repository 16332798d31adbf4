#!/usr/bin/env bash
# Measures the game beside a peer game, both SDL2 programs, in one interleaved run in a virtual
# display, each pinned to the same core: exec to the first presented frame (stamped from outside
# by a preloaded library at the first SDL_RenderPresent) in pure software and in the default
# environment, the work before our main menu beyond the loading screen's one-second wait (the
# peer's first frame is its menu), peak resident memory (VmHWM) on the menu, and CPU seconds
# per second idling on a board over 10 s. Prints a table of medians with our/peer ratios.
#
# Usage: bench/peer_compare.sh [options]
#   --peer-src DIR        the peer's source tree, built here with CMake (nothing is downloaded);
#                         without it only our game is measured
#   --peer-bin NAME       the peer's program in its build tree (default: the only executable)
#   --peer-board "X,Y ..." clicks (window pixels, one per second) that take the peer to a board
#   --peer-figures "FIRST_SW,FIRST_DEFAULT,MENU,MB_SW,MB_DEFAULT,CPU"
#                         known peer figures to compare with when no tree is given
#   --runs N              runs of each start-up figure (default 10); --cpu-runs N (default 3)
#   --core N              the core both games run on (default: the last one)
#   --game PATH           our game (default build/bin/sugarloop)
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/sugarloop
stamp_lib=$PWD/build/lib/sugarloop-present-stamp.so
peer_src="" peer_bin="" peer_board="" peer_figures="" runs=10 cpu_runs=3 core=$(($(nproc) - 1))
while [ $# -gt 0 ]; do
  case $1 in
    --peer-src) peer_src=$2 ;;
    --peer-bin) peer_bin=$2 ;;
    --peer-board) peer_board=$2 ;;
    --peer-figures) peer_figures=$2 ;;
    --runs) runs=$2 ;;
    --cpu-runs) cpu_runs=$2 ;;
    --core) core=$2 ;;
    --game) game=$2 ;;
    *) echo "peer_compare: unknown option $1 (see the head of this script)" >&2; exit 2 ;;
  esac
  shift 2
done
[ -x "$game" ] || { echo "peer_compare: $game is missing; build first" >&2; exit 1; }
[ -f "$stamp_lib" ] || { echo "peer_compare: $stamp_lib is missing; build first" >&2; exit 1; }
game=$(realpath "$game")

check=peer_compare
. scripts/lib/virtual-display.sh
export XDG_CACHE_HOME=$work/cache

peer=""
if [ -n "$peer_src" ]; then
  [ -f "$peer_src/CMakeLists.txt" ] || { echo "peer_compare: $peer_src has no CMakeLists.txt" >&2; exit 1; }
  echo "building the peer from $peer_src" >&2
  cmake -S "$peer_src" -B "$work/peer-build" -DCMAKE_BUILD_TYPE=Release >"$work/peer-build.log" 2>&1 &&
    cmake --build "$work/peer-build" -j 4 >>"$work/peer-build.log" 2>&1 || fail "the peer did not build" "$work/peer-build.log"
  if [ -n "$peer_bin" ]; then
    peer=$(find "$work/peer-build" -type f -name "$peer_bin" -perm -u+x | head -n1)
  else
    mapfile -t found < <(find "$work/peer-build" -type f -perm -u+x ! -name '*.so*' ! -path '*CMakeFiles*')
    [ ${#found[@]} -eq 1 ] && peer=${found[0]}
  fi
  [ -n "$peer" ] || fail "no single peer program in its build tree; name it with --peer-bin"
  # Most games read their art relative to where they run: the source tree.
  peer_dir=$peer_src
  [ -d "$peer_src/media" ] || [ -d "$peer_src/data" ] || [ -d "$peer_src/resources" ] || peer_dir=$(dirname "$peer")
fi

software() { env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$@"; }
# launch MODE NAME DIR PROGRAM ARGS...: starts one run in the background; its pid in $pid, its
# launch time (epoch microseconds) in $work/NAME.t0, its presented frames in $work/NAME.stamps.
launch() {
  local mode=$1 name=$2 dir=$3
  shift 3
  rm -f "$work/$name.stamps"
  (
    cd "$dir"
    export PRESENT_STAMP_FILE=$work/$name.stamps LD_PRELOAD=$stamp_lib
    [ "$mode" = software ] && export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
    t0=$EPOCHREALTIME
    echo "${t0/[.,]/}" >"$work/$name.t0"
    exec taskset -c "$core" "$@"
  ) >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
}
first_ms() { echo $((($(head -n1 "$work/$1.stamps" 2>/dev/null || echo 0) - $(cat "$work/$1.t0")) / 1000)); }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
record() { echo "$2" >>"$work/fig.$1"; }

ours() { launch "$1" "$2" "$PWD" "$game" --data-dir "$work/data" --seed 1 "${@:3}"; }
ours_startup() {
  ours "$1" ours "--quit-after" 3 --stats
  sleep 2.5
  local hwm
  hwm=$(hwm_kb "$pid")
  wait "$pid" || fail "our game failed" "$work/ours.err"
  record "ours.first.$1" "$(first_ms ours)"
  record "ours.mb.$1" "$(awk -v k="$hwm" 'BEGIN { printf "%.1f", k / 1024 }')"
  local menu
  menu=$(sed -n 's/^stats: game scene .*(epoch ms \([0-9]*\)).*/\1/p' "$work/ours.out")
  [ "$1" = software ] && record ours.menu $((menu - $(cat "$work/ours.t0") / 1000 - 1000))
  return 0
}
peer_startup() {
  launch "$1" peer "$peer_dir" "$peer"
  sleep 2.5
  local hwm
  hwm=$(hwm_kb "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  record "peer.first.$1" "$(first_ms peer)"
  record "peer.mb.$1" "$(awk -v k="$hwm" 'BEGIN { printf "%.1f", k / 1024 }')"
  # Its first frame is its menu.
  [ "$1" = software ] && record peer.menu "$(first_ms peer)"
  return 0
}
# idle_cpu NAME: CPU seconds per second of the running $pid over 10 s, then ends it.
idle_cpu() {
  local before after
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  record "$1.cpu" "$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz / 10 }')"
}

# A first run of each fills the caches (disk, rasters) the way a player's earlier launches would.
# Ours also opens the board once, so its how-to-play panel, shown on the first visit only, is not
# what the first idle run measures.
ours software ours --quit-after 2
wait "$pid" || fail "our game failed" "$work/ours.err"
ours default ours --level 1 --quit-after 2
wait "$pid" || fail "our game failed" "$work/ours.err"
if [ -n "$peer" ]; then
  launch software peer "$peer_dir" "$peer"
  sleep 2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

for i in $(seq "$runs"); do
  echo "run $i of $runs" >&2
  for mode in software default; do
    ours_startup "$mode"
    if [ -n "$peer" ]; then peer_startup "$mode"; fi
  done
done
for i in $(seq "$cpu_runs"); do
  echo "idle run $i of $cpu_runs" >&2
  ours default ours --level 1
  sleep 4
  idle_cpu ours
  if [ -n "$peer" ]; then
    launch default peer "$peer_dir" "$peer"
    sleep 2
    for click in $peer_board; do
      xdotool search --sync --onlyvisible --pid "$pid" windowactivate --sync mousemove --window %1 "${click%,*}" "${click#*,}" click 1 >/dev/null 2>&1 || true
      sleep 1
    done
    sleep 2
    idle_cpu peer
  fi
done

figure() { if [ -s "$work/fig.$1" ]; then median <"$work/fig.$1"; else echo "-"; fi; }
IFS=, read -r q_first_sw q_first_default q_menu q_mb_sw q_mb_default q_cpu <<<"${peer_figures:-,,,,,}"
row() {
  local title=$1 key=$2 unit=$3 quoted=$4 our peer_value note="" ratio
  our=$(figure "ours.$key")
  peer_value=$(figure "peer.$key")
  if [ "$peer_value" = "-" ] && [ -n "$quoted" ]; then peer_value=$quoted note=" (given)"; fi
  ratio=$(awk -v a="$our" -v b="$peer_value" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f×", a / b; else print "-" }')
  printf '| %s | %s %s | %s %s%s | %s |\n' "$title" "$our" "$unit" "$peer_value" "$unit" "$note" "$ratio"
}
echo
echo "medians of $runs start-up runs and $cpu_runs idle runs, interleaved, on core $core"
echo "| figure | Sugarloop | peer | ratio |"
echo "|---|---|---|---|"
row "exec → first presented frame, pure software" first.software ms "$q_first_sw"
row "exec → first frame, default environment" first.default ms "$q_first_default"
row "work before the main menu, beyond the loading screen's 1 s wait (peer: its first frame)" menu ms "$q_menu"
row "peak resident memory on the menu, pure software" mb.software MB "$q_mb_sw"
row "peak resident memory on the menu, default environment" mb.default MB "$q_mb_default"
row "CPU idle on a board" cpu s/s "$q_cpu"
