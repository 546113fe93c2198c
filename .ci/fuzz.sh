#!/usr/bin/env bash
# CI: every fuzz target for a bounded time, side by side, after the kept
# regression inputs (fuzz/run.sh). Needs clang and its runtimes.
# Usage: .ci/fuzz.sh [SECONDS]   (60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."

.ci/need clang libclang-rt-14-dev

fuzz/run.sh "${1:-60}" build-fuzz
