"""Authenticode signing of the Windows build, against a certificate authority
and a code-signing certificate made for this run with openssl: the
executable and the installer are both signed and verify against that
authority (and against no other), the installer carries the signed
executable, the signed executable passes every check of the unsigned one
except that it now has a certificate table, and a wrong or missing signer
file stops the signing with a message that names it.

Environment: as test_executable, and KAVRI_SETUP_ACTIONS_DLL,
KAVRI_SOURCE_DIR, KAVRI_SOURCE_DATE_EPOCH.
"""

import io
import os
import subprocess
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import msi_package
import test_executable

SIGNER = os.path.join(os.environ["KAVRI_SOURCE_DIR"], "tools", "windows_package", "sign_windows_files.py")
CERTIFICATE_TABLE_CHECK = "test_carries_no_certificate_table"


def openssl(*arguments, cwd):
    subprocess.run(["openssl", *arguments], cwd=cwd, check=True, capture_output=True)


def make_authority(folder, name):
    """A self-signed certificate authority: (certificate, key)."""
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.pem",
            "-days", "2", "-subj", f"/CN={name}", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign", cwd=folder)
    return os.path.join(folder, f"{name}.pem"), os.path.join(folder, f"{name}.key")


def make_certificate(folder, name, authority, usage):
    """A certificate issued by the authority for the given extended key
    usage, and its chain file (the certificate, then the authority's)."""
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.csr",
            "-subj", f"/CN={name}", cwd=folder)
    Path(folder, f"{name}.cnf").write_text(
        f"basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage={usage}\n")
    openssl("x509", "-req", "-in", f"{name}.csr", "-CA", authority[0], "-CAkey", authority[1], "-CAcreateserial",
            "-out", f"{name}.pem", "-days", "1", "-extfile", f"{name}.cnf", cwd=folder)
    chain = Path(folder, f"{name}-chain.pem")
    chain.write_bytes(Path(folder, f"{name}.pem").read_bytes() + Path(authority[0]).read_bytes())
    return str(chain), os.path.join(folder, f"{name}.key")


def run_signer(output_dir, **signer):
    environment = {key: value for key, value in os.environ.items() if not key.startswith("SIGN_")}
    environment.update(signer)
    command = ["python3", SIGNER, os.environ["KAVRI_SOURCE_DIR"], os.environ["KAVRI_WINDOWS_EXE"],
               os.environ["KAVRI_SETUP_ACTIONS_DLL"], output_dir]
    if os.environ.get("KAVRI_SOURCE_DATE_EPOCH"):
        command += ["--source-date-epoch", os.environ["KAVRI_SOURCE_DATE_EPOCH"]]
    return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)


def verify(path, authority):
    return subprocess.run(["osslsigncode", "verify", "-CAfile", authority, "-in", path], capture_output=True,
                          text=True, timeout=300)


class Signing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="kavri-signing-")
        folder = cls.work.name
        cls.authority = make_authority(folder, "throwaway-authority")
        cls.other_authority = make_authority(folder, "other-authority")
        cls.signer = make_certificate(folder, "naltokavri-signer", cls.authority, "codeSigning")
        cls.web_server = make_certificate(folder, "web-server", cls.authority, "serverAuth")
        cls.output = os.path.join(folder, "signed")
        result = run_signer(cls.output, SIGN_CERT=cls.signer[0], SIGN_KEY=cls.signer[1])
        assert result.returncode == 0, result.stdout + result.stderr
        cls.executable = os.path.join(cls.output, "naltokavri.exe")
        cls.package = next(str(path) for path in Path(cls.output).glob("naltokavri-*-x64.msi"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_both_files_verify_with_sha256_against_the_authority_only(self):
        for path in (self.executable, self.package):
            with self.subTest(os.path.basename(path)):
                result = verify(path, self.authority[0])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertIn("Signature verification: ok", result.stdout)
                self.assertRegex(result.stdout, r"Message digest algorithm +: SHA256")
                self.assertIn("Subject: /CN=naltokavri-signer", result.stdout)
                # No time-stamping server was named, so none was asked.
                self.assertIn("Timestamp is not available", result.stdout)
                self.assertNotEqual(verify(path, self.other_authority[0]).returncode, 0,
                                    "verifies against an authority that never issued the certificate")

    def test_installer_carries_the_signed_executable(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["msiextract", "-C", folder, self.package], check=True, capture_output=True)
            packed = [path for path in Path(folder).rglob("naltokavri.exe")]
            self.assertEqual(len(packed), 1)
            self.assertEqual(packed[0].read_bytes(), Path(self.executable).read_bytes())
        self.assertNotEqual(Path(self.executable).read_bytes(), Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes())

    def test_removing_the_signature_gives_back_the_built_executable(self):
        # So a signed release can be checked against a build of its sources.
        unsigned = os.path.join(self.work.name, "unsigned-again.exe")
        subprocess.run(["osslsigncode", "remove-signature", "-in", self.executable, "-out", unsigned], check=True,
                       capture_output=True, timeout=300)
        self.assertEqual(Path(unsigned).read_bytes(), Path(os.environ["KAVRI_WINDOWS_EXE"]).read_bytes())

    def test_a_signature_moved_onto_a_build_of_the_same_sources_gives_the_signed_file(self):
        # How a signed release is checked against one's own build: its
        # signature attached to the unsigned executable, and to the installer
        # written around the signed executable.
        rebuilt_package = msi_package.build_package(os.path.join(self.work.name, "around-signed.msi"),
                                                    executable=self.executable)
        for signed, unsigned in ((self.executable, os.environ["KAVRI_WINDOWS_EXE"]), (self.package, rebuilt_package)):
            with self.subTest(os.path.basename(signed)):
                signature = os.path.join(self.work.name, os.path.basename(signed) + ".signature")
                attached = os.path.join(self.work.name, "attached-" + os.path.basename(signed))
                for path in (signature, attached):
                    if os.path.exists(path):
                        os.remove(path)
                subprocess.run(["osslsigncode", "extract-signature", "-in", signed, "-out", signature], check=True,
                               capture_output=True, timeout=300)
                subprocess.run(["osslsigncode", "attach-signature", "-sigin", signature, "-CAfile", self.authority[0],
                                "-in", unsigned, "-out", attached], check=True, capture_output=True, timeout=300)
                self.assertEqual(Path(attached).read_bytes(), Path(signed).read_bytes())

    def test_signed_executable_passes_every_check_but_the_certificate_table(self):
        tests = list(unittest.TestLoader().loadTestsFromTestCase(test_executable.Executable))
        self.assertIn(CERTIFICATE_TABLE_CHECK, [test._testMethodName for test in tests])
        report = io.StringIO()
        with mock.patch.dict(os.environ, {"KAVRI_WINDOWS_EXE": self.executable}):
            others = unittest.TextTestRunner(stream=report, verbosity=2).run(unittest.TestSuite(
                test for test in tests if test._testMethodName != CERTIFICATE_TABLE_CHECK))
            table = unittest.TextTestRunner(stream=io.StringIO()).run(unittest.TestSuite(
                test for test in tests if test._testMethodName == CERTIFICATE_TABLE_CHECK))
        self.assertTrue(others.wasSuccessful(), report.getvalue())
        self.assertEqual(others.testsRun, len(tests) - 1)
        self.assertEqual(len(table.failures), 1, "the signed executable has no certificate table")

    def test_a_wrong_or_missing_signer_file_stops_with_a_message(self):
        missing = os.path.join(self.work.name, "no-such.pem")
        cases = [
            # (signer files, what the message must say)
            ({"SIGN_CERT": self.signer[0], "SIGN_KEY": self.other_authority[1]},
             f"SIGN_KEY={self.other_authority[1]} is not the private key of the certificate"),
            ({"SIGN_CERT": missing, "SIGN_KEY": self.signer[1]}, f"SIGN_CERT={missing}: no such file"),
            ({"SIGN_CERT": self.signer[0], "SIGN_KEY": missing}, f"SIGN_KEY={missing}: no such file"),
            ({"SIGN_CERT": self.signer[0]}, "SIGN_KEY not given"),
            ({"SIGN_CERT": self.signer[1], "SIGN_KEY": self.signer[1]}, "no PEM certificate in it"),
            ({"SIGN_CERT": self.signer[0], "SIGN_KEY": self.signer[0]}, "cannot read a private key from it"),
            ({"SIGN_CERT": self.web_server[0], "SIGN_KEY": self.web_server[1]}, "does not allow code signing"),
        ]
        for signer, message in cases:
            with self.subTest(message), tempfile.TemporaryDirectory() as output:
                result = run_signer(output, **signer)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(os.listdir(output), [], "a signed file was left behind")
                # The message names files, never their content.
                for path in (signer.get("SIGN_KEY"), signer.get("SIGN_CERT")):
                    if path and os.path.isfile(path):
                        for line in Path(path).read_text().splitlines()[1:-1]:
                            self.assertNotIn(line, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
