"""scripts/release_files.sh, which `make release` runs: the files side by
side with a SHA256SUMS that sha256sum checks, and with GPG_KEY a detached
signature that gpg verifies, made here with a throwaway key in a keyring of
the test's own."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SCRIPT = REPO / "scripts" / "release_files.sh"
KEY_USER = "naltoKAVRI release check <release-check@example.invalid>"


class ReleaseFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="kavri-release-")
        cls.gnupg_home = os.path.join(cls.work.name, "gnupg")
        os.mkdir(cls.gnupg_home, 0o700)
        cls.gpg("--batch", "--passphrase", "", "--quick-generate-key", KEY_USER, "ed25519", "sign", "never")
        # Files of different folders, given out of name order.
        cls.inputs = []
        for folder, name, content in (("b", "naltokavri.exe", b"MZ windows"), ("a", "naltokavri", b"\x7fELF linux"),
                                      ("a/c", "naltokavri_1.5.3_amd64.deb", b"!<arch>\n")):
            path = Path(cls.work.name, "inputs", folder, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content)
            cls.inputs.append(str(path))

    @classmethod
    def tearDownClass(cls):
        # The agent that gpg started for this keyring.
        subprocess.run(["gpgconf", "--kill", "gpg-agent"], env={**os.environ, "GNUPGHOME": cls.gnupg_home},
                       capture_output=True)
        cls.work.cleanup()

    @classmethod
    def gpg(cls, *arguments, check=True, cwd=None):
        return subprocess.run(["gpg", *arguments], env={**os.environ, "GNUPGHOME": cls.gnupg_home}, cwd=cwd,
                              capture_output=True, text=True, check=check, timeout=120)

    def release(self, output, gpg_key=None, files=None):
        environment = {key: value for key, value in os.environ.items() if key != "GPG_KEY"}
        environment["GNUPGHOME"] = self.gnupg_home
        if gpg_key:
            environment["GPG_KEY"] = gpg_key
        return subprocess.run([str(SCRIPT), output, *(files or self.inputs)], env=environment, capture_output=True,
                              text=True, timeout=120)

    def test_sums_list_every_file_in_name_order_and_check(self):
        output = os.path.join(self.work.name, "plain")
        result = self.release(output)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(output)),
                         ["SHA256SUMS", "naltokavri", "naltokavri.exe", "naltokavri_1.5.3_amd64.deb"])
        lines = Path(output, "SHA256SUMS").read_text().splitlines()
        self.assertEqual([line.split("  ", 1)[1] for line in lines],
                         ["naltokavri", "naltokavri.exe", "naltokavri_1.5.3_amd64.deb"])
        check = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=output, capture_output=True,
                               text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        # A changed file is caught.
        Path(output, "naltokavri").write_bytes(b"\x7fELF changed")
        self.assertNotEqual(subprocess.run(["sha256sum", "--check", "SHA256SUMS"], cwd=output,
                                           capture_output=True).returncode, 0)

    def test_gpg_key_signs_the_sums(self):
        output = os.path.join(self.work.name, "signed")
        result = self.release(output, gpg_key="release-check@example.invalid")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(Path(output, "SHA256SUMS.asc").read_text().startswith("-----BEGIN PGP SIGNATURE-----"))
        verified = self.gpg("--verify", "SHA256SUMS.asc", "SHA256SUMS", check=False, cwd=output)
        self.assertEqual(verified.returncode, 0, verified.stderr)
        self.assertIn(f'Good signature from "{KEY_USER}"', verified.stderr)
        with open(os.path.join(output, "SHA256SUMS"), "a") as sums:
            sums.write("0" * 64 + "  planted\n")
        self.assertNotEqual(self.gpg("--verify", "SHA256SUMS.asc", "SHA256SUMS", check=False, cwd=output).returncode,
                            0)

    def test_unknown_key_or_missing_file_stops_before_anything_is_written(self):
        cases = [
            ({"gpg_key": "nobody@example.invalid"}, "GPG_KEY=nobody@example.invalid names no secret key"),
            ({"files": [*self.inputs, os.path.join(self.work.name, "no-such-file")]}, "no-such-file is missing"),
            ({"files": [*self.inputs, self.inputs[0]]}, "two files of the same name"),
        ]
        for arguments, message in cases:
            with self.subTest(message):
                output = os.path.join(self.work.name, "refused")
                shutil.rmtree(output, ignore_errors=True)
                result = self.release(output, **arguments)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
