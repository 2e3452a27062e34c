#!/usr/bin/env bash
# Makes a throw-away CA and a server certificate for the local backend:
#   DIR/ca.pem (give it to the game as "network.caFile"), DIR/server.pem, DIR/server.key.
# The server certificate names localhost, every "<key>.LIVE.localhost" and
# "<key>.PREVIEW.localhost", and 127.0.0.1.
set -euo pipefail
DIR="${1:?usage: make-test-cert.sh DIR}"
mkdir -p "$DIR"
cd "$DIR"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 30 \
  -subj "/CN=VellumKeys test CA" -keyout ca.key -out ca.pem \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=localhost" \
  -keyout server.key -out server.csr 2>/dev/null
printf 'subjectAltName=DNS:localhost,DNS:*.LIVE.localhost,DNS:*.PREVIEW.localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 \
  -extfile server.ext -out server.pem 2>/dev/null
rm -f server.csr server.ext ca.srl
