# Sourced by the end-to-end checks that drive the map: lines of the game's --script.
# drag_down T STEPS: a drag down the screen from y 300, 200 canvas points a step, a step every
# tenth of a second, from T seconds on; it scrolls the map up towards the higher levels.
drag_down() {
  printf '%s press 360 300\n' "$1"
  for k in $(seq "$2"); do awk -v t="$1" -v k="$k" 'BEGIN { printf "%s move 360 %d\n", t + k / 10, 300 + k * 200 }'; done
  awk -v t="$1" -v n="$2" 'BEGIN { printf "%s release 360 %d\n", t + (n + 1) / 10, 300 + n * 200 }'
}
