#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/tools/build.sh" pocketcalc
exec "$root/build/pocketcalc"
