#!/usr/bin/env bash
# The balance report's cost: the whole level set x 4 profiles x 8 seeds on every core, its wall
# time and game seconds per wall second (the program's summary line), with the machine's load
# before and after, since other work on the machine lengthens the run.
# Run after a release build: bench/balance.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/src/app/hatchline" balance --out "$out" 2>/dev/null | tail -1
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
