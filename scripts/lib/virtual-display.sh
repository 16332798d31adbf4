# Sourced by the end-to-end checks: a private X display for the game, the dummy audio driver,
# a scratch folder in $work, and cleanup on exit. Needs $check (the check's name) set first.
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$check: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy

# pref DATA_DIR KEY: the stored value, or "none".
pref() {
  python3 - "$1/prefs.sqlite" "$2" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")
PY
}

# set_pref DATA_DIR KEY VALUE: stores an integer, as a profile of an earlier session would hold.
set_pref() {
  python3 - "$1/prefs.sqlite" "$2" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", (sys.argv[2], int(sys.argv[3])))
db.commit()
PY
}

# fail MESSAGE [FILE]: reports, shows the file, and stops the check.
fail() {
  echo "$check: $1" >&2
  if [ -n "${2:-}" ]; then cat "$2" >&2; fi
  exit 1
}
