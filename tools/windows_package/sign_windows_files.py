#!/usr/bin/env python3
"""Signs the Windows build with Authenticode (SHA-256), using Debian's
osslsigncode: the executable first, then the installer written around that
signed executable, then the installer itself.

Usage: sign_windows_files.py SOURCE_DIR EXECUTABLE SETUP_ACTIONS_DLL OUTPUT_DIR
                             [--source-date-epoch SECONDS]

The signer is named by the environment, as `make windows-package` passes it:
  SIGN_CERT            PEM file with the code-signing certificate first, then
                       the certificates that lead from it to a trusted root
  SIGN_KEY             PEM file with the certificate's private key (no
                       passphrase)
  SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server, asked for a
                       counter-signature, so the signatures outlive the
                       certificate; without it nothing goes over the network

The key is read where it lies, by openssl (to check it belongs to the
certificate) and osslsigncode; it is never copied, and no command line or
message holds anything of it but its file name. Writes
OUTPUT_DIR/naltokavri.exe and OUTPUT_DIR/naltokavri-<version>-x64.msi; on any
problem it stops with a message saying which file and why, and leaves no
signed file behind.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from product_facts import maker_homepage, product_facts  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CODE_SIGNING_USAGE = "Code Signing"


def fail(message):
    raise SystemExit(f"windows signing: {message}")


def openssl(*arguments):
    """openssl's output, or None when it refuses; never asks for a passphrase."""
    result = subprocess.run(["openssl", *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else None


def signer_files():
    named = {variable: os.environ.get(variable, "") for variable in ("SIGN_CERT", "SIGN_KEY")}
    if not all(named.values()):
        missing = " and ".join(variable for variable, path in named.items() if not path)
        fail(f"{missing} not given: signing needs both SIGN_CERT (PEM certificate chain) and SIGN_KEY (PEM key)")
    for variable, path in named.items():
        if not os.path.isfile(path):
            fail(f"{variable}={path}: no such file")
        if not os.access(path, os.R_OK):
            fail(f"{variable}={path}: not readable")
    return named["SIGN_CERT"], named["SIGN_KEY"]


def check_signer(certificate, key):
    """The certificate and the key are PEM, belong together, and the
    certificate may sign code."""
    with open(certificate, "rb") as file:
        if b"-----BEGIN CERTIFICATE-----" not in file.read():
            fail(f"SIGN_CERT={certificate}: no PEM certificate in it")
    certificate_key = openssl("x509", "-in", certificate, "-noout", "-pubkey")
    if certificate_key is None:
        fail(f"SIGN_CERT={certificate}: openssl cannot read its first certificate")
    private_key_public_part = openssl("pkey", "-in", key, "-passin", "pass:", "-pubout")
    if private_key_public_part is None:
        fail(f"SIGN_KEY={key}: openssl cannot read a private key from it (not a PEM key, or one with a passphrase)")
    if private_key_public_part != certificate_key:
        fail(f"SIGN_KEY={key} is not the private key of the certificate in SIGN_CERT={certificate}")
    usage = openssl("x509", "-in", certificate, "-noout", "-ext", "extendedKeyUsage")
    if usage and "Extended Key Usage" in usage and CODE_SIGNING_USAGE not in usage:
        fail(f"SIGN_CERT={certificate}: the certificate's extended key usage does not allow code signing")


def sign(source, target, certificate, key, description, address, timestamp_url):
    command = ["osslsigncode", "sign", "-certs", certificate, "-key", key, "-h", "sha256",
               "-n", description, "-i", address]
    if timestamp_url:
        command += ["-ts", timestamp_url]
    result = subprocess.run(command + ["-in", source, "-out", target], stdin=subprocess.DEVNULL,
                            capture_output=True, text=True)
    if result.returncode != 0:
        if os.path.exists(target):
            os.remove(target)
        fail(f"osslsigncode could not sign {os.path.basename(source)}:\n{result.stdout}{result.stderr}".rstrip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source_dir")
    parser.add_argument("executable")
    parser.add_argument("setup_actions")
    parser.add_argument("output_dir")
    parser.add_argument("--source-date-epoch")
    arguments = parser.parse_args()
    certificate, key = signer_files()
    check_signer(certificate, key)
    facts = product_facts(arguments.source_dir)
    description, address = facts["productName"], maker_homepage(facts)
    timestamp_url = os.environ.get("SIGN_TIMESTAMP_URL", "")

    os.makedirs(arguments.output_dir, exist_ok=True)
    executable = os.path.join(arguments.output_dir, "naltokavri.exe")
    package = os.path.join(arguments.output_dir, f"naltokavri-{facts['version']}-x64.msi")
    for stale in (executable, package):
        if os.path.exists(stale):
            os.remove(stale)
    with tempfile.TemporaryDirectory(dir=arguments.output_dir) as work:
        signed_executable = os.path.join(work, "naltokavri.exe")
        sign(arguments.executable, signed_executable, certificate, key, description, address, timestamp_url)
        unsigned_package = os.path.join(work, "unsigned.msi")
        writer = [sys.executable, os.path.join(HERE, "write_msi.py"), arguments.source_dir, signed_executable,
                  arguments.setup_actions, unsigned_package]
        if arguments.source_date_epoch:
            writer += ["--source-date-epoch", arguments.source_date_epoch]
        subprocess.run(writer, check=True)
        signed_package = os.path.join(work, "signed.msi")
        sign(unsigned_package, signed_package, certificate, key, description, address, timestamp_url)
        # Both or neither.
        os.replace(signed_executable, executable)
        os.replace(signed_package, package)
    print(f"Signed: {executable}\nSigned: {package}")


if __name__ == "__main__":
    main()
