#!/usr/bin/env bash
# Speech benchmark in a private desktop session with a sound server.
# Usage: tests/bench/speech.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-3}
source "$here/../e2e/lib.sh"
e2e_start
"$build/bench/bench_speech" "$runs" 2>"${BENCH_LOG:-$E2E_WORK/bench.log}" || { tail -20 "$E2E_WORK/bench.log" >&2; exit 1; }
