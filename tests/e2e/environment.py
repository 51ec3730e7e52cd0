"""Paths handed over by CTest."""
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
ORIGIN = "kavri://localhost"
