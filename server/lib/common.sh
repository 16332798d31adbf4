# Shared by server/start and server/stop. Expects $server (this folder) and $dir (the state
# folder, absolute) to be set.

pg_bin() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] || [ ! -x "$bin/pg_ctl" ]; then
    echo "server: PostgreSQL is not installed (Debian package postgresql; scripts/bootstrap installs it)" >&2
    return 1
  fi
  echo "$bin"
}

# PostgreSQL refuses to run as root, so its tools run as the postgres user then.
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_data() { echo "$dir/pg/data"; }

pg_running() {
  [ -f "$(pg_data)/PG_VERSION" ] && as_postgres "$(pg_bin)/pg_ctl" -D "$(pg_data)" status >/dev/null 2>&1
}

# A process that has exited but is not reaped yet (its parent may be slow to) counts as gone.
process_running() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# A pid from our pid file that is still one of our processes (not a recycled number).
live_pid() {
  local name=$1 pid
  [ -f "$dir/run/$name.pid" ] || return 1
  pid=$(cat "$dir/run/$name.pid")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  process_running "$pid" || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "$dir" || return 1
  echo "$pid"
}

stop_process() {
  local name=$1 pid
  pid=$(live_pid "$name") || { rm -f "$dir/run/$name.pid" "$dir/run/$name.port"; return 0; }
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    process_running "$pid" || break
    sleep 0.1
  done
  if process_running "$pid"; then
    echo "server: $name did not stop in 10 s, killing it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/run/$name.pid" "$dir/run/$name.port"
}
