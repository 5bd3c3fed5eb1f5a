#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers into build-fuzz/, replays each
# target's seed corpus (fuzz/corpus/<target>/), then fuzzes every target for a short fixed
# time, as many at once as there are processors. A crash, a sanitizer report, a broken
# property or a hang (5 s) fails the run; the input is kept in build-fuzz/artifacts/ and
# printed.
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_TARGETS  the targets to run, e.g. "listfile textdb" (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds="${FUZZ_SECONDS:-20}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKESTRAVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz --target fuzzers

out=build-fuzz
rm -rf "$out/artifacts" "$out/logs" "$out/tmp"
mkdir -p "$out/artifacts" "$out/logs" "$out/tmp" "$out/corpus"
# The targets' scratch folders live in the build folder, so a crash leaves nothing in /tmp.
export TMPDIR="$PWD/$out/tmp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<< "$FUZZ_TARGETS"
else
  targets=()
  for bin in "$out"/fuzzers/fuzz_*; do targets+=("${bin##*/fuzz_}"); done
fi

# One target: the seeds once each, then the fuzzer over a working copy of the corpus.
run_target() {
  local name=$1 bin="$out/fuzzers/fuzz_$1" seeds="fuzz/corpus/$1" work="$out/corpus/$1"
  mkdir -p "$work"
  local flags=(-timeout=5 -rss_limit_mb=2048 -max_len=4096 "-artifact_prefix=$out/artifacts/$name-")
  if compgen -G "$seeds/*" > /dev/null; then
    "$bin" "${flags[@]}" "$seeds"/* || return 1
  fi
  "$bin" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work" "$seeds"
}

# As many targets at once as there are processors, so none is starved of its time.
jobs_max=$(nproc)
for name in "${targets[@]}"; do
  [ -x "$out/fuzzers/fuzz_$name" ] || { echo "fuzz: no target fuzz_$name"; exit 1; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  { status=0; run_target "$name" > "$out/logs/$name.log" 2>&1 || status=$?; echo "$status" > "$out/logs/$name.status"; } &
done
wait

failed=()
for name in "${targets[@]}"; do
  if [ "$(cat "$out/logs/$name.status")" = 0 ]; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || true)
    printf 'fuzz %-14s ok (%s runs in %s s)\n' "$name" "${runs:-?}" "$seconds"
  else
    failed+=("$name")
    printf 'fuzz %-14s FAILED, log %s\n' "$name" "$out/logs/$name.log"
    grep -E -A40 'ERROR: |broken property|runtime error|==[0-9]+==' "$out/logs/$name.log" | head -80 || tail -40 "$out/logs/$name.log"
    for artifact in "$out/artifacts/$name"-*; do
      [ -e "$artifact" ] || continue
      echo "input kept in $artifact ($(stat -c %s "$artifact") bytes):"
      od -A x -t x1z -v "$artifact" | head -40
    done
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no crash, no sanitizer report, no broken property"
