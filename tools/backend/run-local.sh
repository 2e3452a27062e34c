#!/usr/bin/env bash
# Starts our backend on a free loopback port against the build's test catalogue and
# writes DATA_DIR/config.json pointing the game at it. Stop it with Ctrl-C.
#   bash tools/backend/run-local.sh DATA_DIR     then: build/vellumkeys --data-dir DATA_DIR
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${VK_BUILD_DIR:-$ROOT/build}"
DATA="$(mkdir -p "${1:?usage: run-local.sh DATA_DIR}" && cd "$1" && pwd)"
SERVER="$DATA/backend"
mkdir -p "$SERVER"
bash "$ROOT/tools/backend/make-test-cert.sh" "$SERVER"
# Throw-away credentials for this local server only.
KEY="$(openssl rand -hex 6)"
SECRET="$(openssl rand -hex 16)"
printf '{"apiKey": "%s", "credential": "VK", "secret": "%s"}\n' "$KEY" "$SECRET" >"$SERVER/auth.json"
chmod 600 "$SERVER/auth.json"
coproc BACKEND { exec "$BUILD/tools/vk_backend" --catalogue "$BUILD/content-work/test-catalogue" \
  --cert "$SERVER/server.pem" --key "$SERVER/server.key" --auth "$SERVER/auth.json"; }
read -r line <&"${BACKEND[0]}"
PORT="${line##*:}"
URL="https://localhost:$PORT"
cat >"$DATA/config.json" <<JSON
{"backend": {"host": "localhost:$PORT", "stage": "LIVE", "apiKey": "$KEY", "credential": "VK",
             "secret": "$SECRET", "backupServerUrl": "$URL/backup", "fileStoreUrl": "$URL/files"},
 "network": {"caFile": "backend/ca.pem", "pingUrl": "$URL/ping", "pingPeriod": 10, "pingCount": 3},
 "analytics": {"remoteConfigUrl": "$URL/files/remote_config.json"},
 "appId": "vn.vellumkeys"}
JSON
chmod 600 "$DATA/config.json"
echo "backend on $URL; game config in $DATA/config.json (Ctrl-C stops the backend)"
trap 'kill "$BACKEND_PID" 2>/dev/null' INT TERM EXIT
wait "$BACKEND_PID"
