#!/usr/bin/env bash
# CI: every fuzz target for a bounded time, side by side, after the kept
# regression inputs (fuzz/run.sh). Needs clang and its runtimes.
# Usage: .ci/fuzz.sh [SECONDS]   (60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
for pkg in clang libclang-rt-14-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${need[@]}"
fi

fuzz/run.sh "${1:-60}" build-fuzz
