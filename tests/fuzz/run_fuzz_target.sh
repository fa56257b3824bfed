#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of inputs from its seed folders, the way CTest
# calls it: run_fuzz_target.sh <binary> <work folder> <runs> <max input bytes> <seed folder>...
# New inputs go to a fresh corpus in the work folder, never into the seed folders; a finding
# leaves its input there as crash-*, leak-*, timeout-* or oom-*, and the exit status fails.
set -euo pipefail
binary=$1 work=$2 runs=$3 max_len=$4
shift 4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/corpus"
ln -s "$source_dir/Data" "$work/Data"
cd "$work"
export LSAN_OPTIONS="suppressions=$source_dir/tests/fuzz/lsan.supp:print_suppressions=0"
exec "$binary" -runs="$runs" -seed=1 -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$@"
