"""Paths of the built programs, handed over by CTest to the end-to-end suites."""
import os


def required(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set; run the end-to-end tests through ctest")
    return value


APP = required("KAVRI_APP")
AUTOMATION_APP = required("KAVRI_AUTOMATION_APP")
FAULTS_APP = required("KAVRI_FAULTS_APP")
DIST_DIR = required("KAVRI_DIST_DIR")
ARTIFACTS_DIR = os.environ.get("KAVRI_ARTIFACTS_DIR", ".")
