#!/usr/bin/env bash
# Builds stylewarden in build/ and checks the bundled examples/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target stylewarden >/dev/null
exec build/stylewarden -Rules examples
