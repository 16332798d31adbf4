# Sourced by scripts/run, scripts/test and scripts/fuzz. One set of flags for the release build in
# build/, so that running the game and running the tests reuse each other's build instead of
# rebuilding it. JOBS sets how many compile and test jobs run at once (default: every core).
jobs=${JOBS:-$(nproc)}
case "$jobs" in
  '' | *[!0-9]* | 0) echo "JOBS wants a whole number from 1, not '$jobs'" >&2; exit 2 ;;
esac

# configure_release: the release build, warnings as errors (what CI builds).
configure_release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSUGARLOOP_WERROR=ON >/dev/null
}
