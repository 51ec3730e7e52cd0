"""The Windows opener's failure path under wine64: an address whose scheme has
no handler, and a program that does not exist, are refused with the system's
message and its error number, framed as the open command frames them.

Environment: KAVRI_OPENER_ERRORS_EXE, KAVRI_WINE_PREFIX.
"""

import os
import re
import subprocess
import time
import unittest

from harness.processes import ProcessGroup
from wine_session import WineSession, wine_loader

FRAMED = re.compile(r"^Scoped shell IO error: (?P<message>\S.*) \(os error (?P<code>[1-9][0-9]*)\)$")


class OpenerFailures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = WineSession(os.environ["KAVRI_WINE_PREFIX"]).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def refusals(self, *arguments):
        """Runs the program; ShellExecuteExW, asked without SEE_MASK_FLAG_NO_UI, shows
        its own error box before it returns, which is answered as a user
        would. Returns the printed lines and the error boxes' count."""
        display = {**os.environ, "DISPLAY": self.session.display.name}
        boxes = 0
        with ProcessGroup([wine_loader(), os.environ["KAVRI_OPENER_ERRORS_EXE"], *arguments],
                          self.session.environment()) as group:
            deadline = time.monotonic() + 120
            while group.process.poll() is None and time.monotonic() < deadline:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Error$"], env=display,
                                       capture_output=True, text=True).stdout.split()
                for window in found:
                    subprocess.run(["xdotool", "key", "--window", window, "Return"], env=display)
                    boxes += 1
                time.sleep(0.5)
            status, out, err = group.wait(10)
        self.assertEqual(status, 0, err)
        return out.splitlines(), boxes

    def test_unregistered_scheme_and_missing_program_give_the_systems_message_and_number(self):
        lines, boxes = self.refusals("kavri-unregistered-scheme:nothing-here", "with=kavri-no-such-program",
                                     "https://nalto.ch/")
        self.assertGreaterEqual(boxes, 1)
        self.assertEqual(len(lines), 2, lines)
        for line in lines:
            match = FRAMED.match(line)
            self.assertIsNotNone(match, line)
            self.assertNotIn("\r", line)
        print("\n" + "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
