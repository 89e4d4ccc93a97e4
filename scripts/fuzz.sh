#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<name>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); TARGETs are names such as datafile or
# soundkey (default: every fuzz/*_fuzz.cc).  The targets run side by side,
# at most PELU_FUZZ_JOBS at once (default 4).  New inputs collect in
# build-fuzz/corpus/<name>/, the seeds are only read.  A crash, a leak, a
# sanitizer report or an input that runs longer than 10 s stops that target;
# the input is kept in build-fuzz/artifacts/<name>/ and the script exits 1.
# Run it longer by hand, e.g. scripts/fuzz.sh 1800 datafile.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
jobs=${PELU_FUZZ_JOBS:-4}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cc; do
    n=$(basename "$f" _fuzz.cc)
    targets+=("$n")
  done
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPELU_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELU_BUILD_DATA=OFF >/dev/null
if ! cmake --build build-fuzz -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target fuzz_targets \
    >build-fuzz/build.log 2>&1; then
  grep -E -A5 'error|FAILED' build-fuzz/build.log | head -40
  echo "fuzz: the fuzz targets did not build" >&2
  exit 1
fi

# The inputs a target is given: data files need room for whole
# dictionaries; the window needs key scripts long enough to page a scan from
# the start, not grown slowly from short ones.
size_options() {
  case "$1" in
    datafile | check) echo "-max_len=65536" ;;
    mainloop) echo "-max_len=512 -len_control=0" ;;
    *) echo "-max_len=4096" ;;
  esac
}

run_one() {
  local name=$1
  local work=build-fuzz/corpus/$name artifacts=build-fuzz/artifacts/$name
  local log=build-fuzz/logs/$name.log
  mkdir -p "$work" "$artifacts" build-fuzz/logs
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  # The check reads data files too: it starts from the data-file seeds as well.
  [ "$name" = check ] && seeds+=("fuzz/corpus/datafile")
  local status=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    "build-fuzz/fuzz/${name}_fuzz" "$work" "${seeds[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    $(size_options "$name") -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$status" >"build-fuzz/logs/$name.status"
  if [ "$status" -ne 0 ]; then
    echo "fuzz $name: FAILED after ${runs:-?} runs (exit $status); log $log, input in $artifacts/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|broken contract|ALARM)' "$log" | head -5 || true
    return 1
  fi
  echo "fuzz $name: ${runs:-?} runs in $seconds s, no finding"
}

for name in "${targets[@]}"; do
  if [ ! -x "build-fuzz/fuzz/${name}_fuzz" ]; then
    echo "fuzz: no target '$name'" >&2
    exit 2
  fi
  rm -f "build-fuzz/logs/$name.status"
done
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait
failed=0
for name in "${targets[@]}"; do
  [ "$(cat "build-fuzz/logs/$name.status" 2>/dev/null)" = 0 ] || failed=$((failed + 1))
done
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
