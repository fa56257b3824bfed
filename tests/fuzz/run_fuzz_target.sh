#!/usr/bin/env bash
# Runs one fuzz target from its seed folders, the way CTest calls it:
# run_fuzz_target.sh <binary> <work folder> <runs> <max input bytes> <seconds> <seed folder>...
# The run ends after that many inputs or that many seconds, whichever comes first.
# New inputs go to a fresh corpus in the work folder, never into the seed folders; a finding
# leaves its input there as crash-*, leak-*, timeout-* or oom-*, and the exit status fails.
set -euo pipefail
binary=$1 work=$2 runs=$3 max_len=$4 seconds=$5
shift 5
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/corpus"
ln -s "$source_dir/Data" "$work/Data"
# Seeds from the fixtures name the fixtures' own sprites and sounds by their paths.
mkdir -p "$work/tests"
ln -s "$source_dir/tests/fixtures" "$work/tests/fixtures"
cd "$work"
export LSAN_OPTIONS="suppressions=$source_dir/tests/fuzz/lsan.supp:print_suppressions=0"
# A smaller quarantine of freed memory than the 256 MB default, so the memory limit below
# measures what the readers hold rather than what AddressSanitizer keeps back.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
# No entropic schedule: its bookkeeping of every feature an input reaches costs this
# libFuzzer more than the game's heavier targets themselves, and in a budget of seconds the
# inputs it would weigh are better run.
exec "$binary" -runs="$runs" -max_total_time="$seconds" -seed=1 -max_len="$max_len" -timeout=30 -entropic=0 \
    -rss_limit_mb=512 -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$@"
