#!/usr/bin/env bash
# The cloud under load: two Parse Server instances on one PostgreSQL, 200 players x 50 levels,
# then 1000 players to see where it bends. Not part of the tests; run from the repository after
# a Release build. Usage: bench/cloud-load.sh [PLAYERS LEVELS [PLAYERS2 LEVELS2]] (PLAYERS2 0: one
# run only); THINK_MS sets the mean pause between a player's levels (default 5000), RAMP_MS the
# span over which the players' first logins are spread (default 0: all at once), INSTANCES the
# Parse instances (default 2). Every player logs in through the Graph host's device login.
# Besides the tool's figures, each run prints the machine's load: this machine is shared.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
server=$root/server
# shellcheck source=../server/lib/common.sh
source "$root/server/lib/common.sh"
tool=$root/build/bin/sugarloop-cloud-load
[ -x "$tool" ] || { echo "build sugarloop-cloud-load first (cmake --build build)" >&2; exit 2; }
dir=$(mktemp -d /tmp/sugarloop-cloud-load.XXXXXX)
trap '"$root/server/stop" --dir "$dir" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

first=${1:-200} second=${3:-1000}
instances=${INSTANCES:-2}
"$tool" --write-graph "$dir/graph.json" --players $((first + second))
"$root/server/start" --dir "$dir" --instances "$instances" --graph "$dir/graph.json" --device-interval 1 2>/dev/null |
    tail -n 1 > "$dir/fragment.json"
others=()
for ((n = 2; n <= instances; n++)); do others+=(--server "http://127.0.0.1:$(cat "$dir/run/parse-$n.port")/parse"); done

# Busy and total jiffies of every core, and the CPU seconds the Parse instances used.
machine_jiffies() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8 }' /proc/stat; }
jiffies_of() { awk '{ sum += $14 + $15 } END { print sum }' $(printf '/proc/%s/stat ' "$@"); }
parse_jiffies() { jiffies_of $(cat "$dir"/run/parse*.pid); }
# The server and its live connections, and the connections that have ended (the server's
# children's time, fields 16 and 17).
postgres_jiffies() {
    local postmaster
    postmaster=$(head -n 1 "$dir/pg/data/postmaster.pid")
    echo $(($(jiffies_of $(ps -o pid= --ppid "$postmaster")) + $(awk '{ print $14 + $15 + $16 + $17 }' "/proc/$postmaster/stat")))
}
# Connections PostgreSQL has accepted so far.
postgres_sessions() {
    as_postgres "$(pg_bin)/psql" -h "$dir/pg/socket" -p "$(cat "$dir/run/postgres.port")" -U postgres -d sugarloop -tAc \
        "SELECT sessions FROM pg_stat_database WHERE datname = 'sugarloop'"
}
cores() { awk -v j="$1" -v hz="$(getconf CLK_TCK)" -v ns="$2" 'BEGIN { printf "%.2f", j / hz / (ns / 1e9) }'; }

run() {
    echo "== $1 players x $2 levels, $instances instance(s), think ${THINK_MS:-5000} ms, ramp ${RAMP_MS:-0} ms"
    local before parse_before postgres_before sessions_before started
    before=$(machine_jiffies) parse_before=$(parse_jiffies) postgres_before=$(postgres_jiffies)
    sessions_before=$(postgres_sessions) started=$(date +%s%N)
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
    local TIMEFORMAT="load tool: %U s user + %S s system CPU over %R s"
    time "$tool" --settings "$dir/fragment.json" "${others[@]}" --graph-accounts "$3" --players "$1" --levels "$2" \
        --think "${THINK_MS:-5000}" --ramp "${RAMP_MS:-0}" --duration 900 || echo "(the check failed: exit $?)"
    local after parse_after postgres_after nanoseconds
    after=$(machine_jiffies) parse_after=$(parse_jiffies) postgres_after=$(postgres_jiffies) nanoseconds=$(($(date +%s%N) - started))
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    read -r busy0 total0 <<<"$before"
    read -r busy1 total1 <<<"$after"
    echo "machine CPU busy over the run: $(( 100 * (busy1 - busy0) / (total1 - total0) ))% of $(nproc) cores;" \
        "Parse instances: $(cores $((parse_after - parse_before)) "$nanoseconds") cores;" \
        "PostgreSQL: $(cores $((postgres_after - postgres_before)) "$nanoseconds") cores," \
        "$(($(postgres_sessions) - sessions_before)) new connections"
}
run "$first" "${2:-50}" 0
[ "$second" = 0 ] || run "$second" "${4:-10}" "$first"
