#!/usr/bin/env bash
# The Windows build's download helper (what the update check runs) over
# HTTPS through the system's TLS (Schannel): with the test authority among
# the prefix's trusted roots, the version file comes from a local server with
# a certificate from it; a self-signed certificate and one for another name
# are refused with a reason, as a closed port is.
# Usage: update_check.sh UNPACKED-ZIP-FOLDER HTTPS-SERVER-SCRIPT
set -euo pipefail
source "$(dirname "$0")/lib.sh"
windows_init "$1"
SERVER=${2:-}
[ -f "$SERVER" ] || fail "usage: $0 UNPACKED-ZIP-FOLDER HTTPS-SERVER-SCRIPT"
command -v python3 >/dev/null && command -v openssl >/dev/null ||
    fail "python3 and openssl are missing (scripts/windows-check installs them)"

mkdir -p "$WORK/server/site/version"
printf '1.0\r\n1.1\r\n' >"$WORK/server/site/version/tintorello.txt"
timeout "$APP_LIFETIME" python3 "$SERVER" "$WORK/server" "$APP_LIFETIME" >"$WORK/ports" 2>"$WORK/server.log" &
HELPER_PIDS+=($!)
wait_for_content "$WORK/ports" "$WAIT_SECONDS" "the HTTPS server did not start: $(cat "$WORK/server.log")"
port() { python3 -c "import json,sys; print(json.load(sys.stdin)['$1'])" <"$WORK/ports"; }

# The test authority as a trusted root of this prefix, the way Windows keeps
# one: the DER certificate, as a serialized property, under its SHA-1.
openssl x509 -in "$WORK/server/ca.pem" -outform DER -out "$WORK/ca.der"
python3 - "$WORK/ca.der" "$WORK/ca.reg" <<'PYTHON'
import hashlib, struct, sys
der = open(sys.argv[1], "rb").read()
blob = struct.pack("<III", 32, 1, len(der)) + der  # CERT_CERT_PROP_ID
thumbprint = hashlib.sha1(der).hexdigest().upper()
with open(sys.argv[2], "w", newline="\r\n") as reg:
    reg.write("REGEDIT4\n\n")
    reg.write(f"[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\{thumbprint}]\n")
    reg.write('"Blob"=hex:' + ",".join(f"{b:02x}" for b in blob) + "\n")
PYTHON
"$WINE" regedit /S "Z:$(tr / '\\' <<<"$WORK/ca.reg")" || fail "regedit could not take the test authority"

# fetch NAME: runs the helper against the server NAME; sets STATUS, its
# output is in fetch.out, its reason in fetch.err.
fetch()
{
    STATUS=0
    timeout 60 "$WINE" "$APP_DIR/tintorello-fetch.exe" --timeout 10000 \
        "https://127.0.0.1:$(port "$1")/version/tintorello.txt" >"$WORK/fetch.out" 2>"$WORK/fetch.err" || STATUS=$?
}

fetch good
expect_eq 0 "$STATUS" "the helper's status with a trusted certificate ($(cat "$WORK/fetch.err"))"
cmp -s "$WORK/server/site/version/tintorello.txt" "$WORK/fetch.out" ||
    fail "the version file should come over HTTPS unchanged, the helper printed: $(head -c 200 "$WORK/fetch.out")"
for server in untrusted wrongname closed; do
    fetch "$server"
    [ "$STATUS" -ne 0 ] || fail "the helper should refuse the server '$server', it printed: $(head -c 200 "$WORK/fetch.out")"
    [ -s "$WORK/fetch.err" ] || fail "the helper should say why it refused the server '$server'"
done
