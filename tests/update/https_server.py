#!/usr/bin/env python3
"""Local HTTPS servers for the update check tests.

Usage: https_server.py FOLDER LIFETIME [CERTIFICATES]
       https_server.py --make-certificates CERTIFICATES

Makes a test certificate authority and server certificates with openssl in
FOLDER (or takes those made before in CERTIFICATES, since making RSA keys is
the slow part), then serves FOLDER/site over HTTPS on 127.0.0.1:
  good       certificate from the test authority for IP 127.0.0.1
  untrusted  self-signed certificate for IP 127.0.0.1
  wrongname  certificate from the test authority for another name
  silent     accepts connections and never answers
  closed     a port nobody listens on
and prints those ports as one JSON line. The test authority is ca.pem in the
folder that holds the certificates.
Stops by itself after LIFETIME seconds, so a crashed test leaves nothing.
"""
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, capture_output=True)


def make_certificates(folder):
    days = ["-days", "2"]
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
            "-subj", "/CN=Tintorello test CA", *days, cwd=folder)
    for name, alt in (("good", "IP:127.0.0.1"), ("wrongname", "DNS:other.example")):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.csr",
                "-subj", f"/CN={name}", cwd=folder)
        with open(os.path.join(folder, f"{name}.ext"), "w") as ext:
            ext.write(f"subjectAltName={alt}\n")
        openssl("x509", "-req", "-in", f"{name}.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", f"{name}.pem", "-extfile", f"{name}.ext", *days, cwd=folder)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "untrusted.key", "-out", "untrusted.pem",
            "-subj", "/CN=untrusted", "-addext", "subjectAltName=IP:127.0.0.1", *days, cwd=folder)


def serve_tls(folder, certificates, name):
    root = os.path.join(folder, "site")

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(certificates, f"{name}.pem"), os.path.join(certificates, f"{name}.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    if sys.argv[1] == "--make-certificates":
        os.makedirs(sys.argv[2], exist_ok=True)
        make_certificates(sys.argv[2])
        return
    folder, lifetime = sys.argv[1], float(sys.argv[2])
    certificates = sys.argv[3] if len(sys.argv) > 3 else folder
    os.makedirs(os.path.join(folder, "site"), exist_ok=True)
    if certificates == folder:
        make_certificates(folder)
    ports = {name: serve_tls(folder, certificates, name) for name in ("good", "untrusted", "wrongname")}
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(16)  # never accepted: the handshake never gets an answer
    ports["silent"] = silent.getsockname()[1]
    with socket.socket() as closed:
        closed.bind(("127.0.0.1", 0))
        ports["closed"] = closed.getsockname()[1]
    print(json.dumps(ports), flush=True)
    threading.Event().wait(lifetime)
    os._exit(0)


if __name__ == "__main__":
    main()
