#!/usr/bin/env bash
# Serves the built web game on this machine: bash tools/serve-web.sh [--host 0.0.0.0] [--port N]
# (default http://127.0.0.1:8080/). With --host 0.0.0.0 it also prints the addresses a phone on
# the same network can open.
set -euo pipefail
cd "$(dirname "$0")/.."
exec node tools/serve-web.js "$@"
