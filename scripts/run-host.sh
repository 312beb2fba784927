#!/usr/bin/env bash
# Installs what is missing, builds, and runs the demo host headless. Extra arguments go to the host.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/host/host" --assets "$root/assets" "$@"
