"""Certificates for the purchase server, made with the openssl command line: a test CA, a server
certificate it signs for 127.0.0.1 and localhost, and a second CA that signs nothing (a client
that trusts only that one must refuse the server)."""

import os
import ssl
import subprocess

SERVER_EXTENSIONS = ("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                     "basicConstraints=critical,CA:FALSE\n"
                     "keyUsage=critical,digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\n")
KEY_ARGUMENTS = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


def _openssl(arguments, folder):
    done = subprocess.run(["openssl"] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise OSError("openssl %s failed: %s" % (arguments[0], done.stderr.decode(errors="replace")))


def _make_ca(folder, name, common_name):
    _openssl(["req", "-x509"] + KEY_ARGUMENTS + ["-keyout", name + ".key", "-out", name + ".pem",
             "-days", "30", "-subj", "/CN=" + common_name,
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"], folder)


def make_certificates(folder):
    """Writes ca.pem, server.pem, server.key and stranger-ca.pem into folder; returns their paths
    by name. A server.pem and server.key already there are used as they are (ca.pem and
    stranger-ca.pem are then given only when they are there too)."""
    paths = {name: os.path.join(folder, name + ".pem")
             for name in ("ca", "server", "stranger-ca")}
    paths["server_key"] = os.path.join(folder, "server.key")
    if os.path.exists(paths["server"]) and os.path.exists(paths["server_key"]):
        return {name: path for name, path in paths.items() if os.path.exists(path)}
    os.makedirs(folder, exist_ok=True)
    _make_ca(folder, "ca", "Qelvo purchase test CA")
    _make_ca(folder, "stranger-ca", "A CA nobody trusts")
    _openssl(["req"] + KEY_ARGUMENTS + ["-keyout", "server.key", "-out", "server.csr",
             "-subj", "/CN=localhost"], folder)
    with open(os.path.join(folder, "server.ext"), "w", encoding="ascii") as extensions:
        extensions.write(SERVER_EXTENSIONS)
    _openssl(["x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
              "-CAcreateserial", "-out", "server.pem", "-days", "30", "-extfile", "server.ext"],
             folder)
    for path in paths.values():
        if path.endswith(".key"):
            os.chmod(path, 0o600)
    return paths


def server_context(paths):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(paths["server"], paths["server_key"])
    return context
