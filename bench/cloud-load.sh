#!/usr/bin/env bash
# The cloud under load: two Parse Server instances on one PostgreSQL, 200 players x 50 levels,
# then 1000 players to see where it bends. Not part of the tests; run from the repository after
# a Release build. Usage: bench/cloud-load.sh [PLAYERS LEVELS [PLAYERS2 LEVELS2]]; THINK_MS sets the
# mean pause between a player's levels (default 5000), INSTANCES the Parse instances (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$root/build/bin/sugarloop-cloud-load
[ -x "$tool" ] || { echo "build sugarloop-cloud-load first (cmake --build build)" >&2; exit 2; }
dir=$(mktemp -d /tmp/sugarloop-cloud-load.XXXXXX)
trap '"$root/server/stop" --dir "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

instances=${INSTANCES:-2}
"$root/server/start" --dir "$dir" --instances "$instances" 2>/dev/null | tail -n 1 > "$dir/fragment.json"
others=()
for ((n = 2; n <= instances; n++)); do others+=(--server "http://127.0.0.1:$(cat "$dir/run/parse-$n.port")/parse"); done

run() {
    echo "== $1 players x $2 levels, $instances instance(s), think ${THINK_MS:-5000} ms"
    "$tool" --settings "$dir/fragment.json" "${others[@]}" --players "$1" --levels "$2" --think "${THINK_MS:-5000}" \
        --duration 900 --tag "bench-$1-$RANDOM" || echo "(the check failed: exit $?)"
}
run "${1:-200}" "${2:-50}"
[ "${3:-1000}" = 0 ] || run "${3:-1000}" "${4:-10}"
