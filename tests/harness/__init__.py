"""The harness shared by the end-to-end, package and Windows suites, and by
the benchmarks for the process table: a private X display, the app's
processes, WebDriver, the window's facts (title, points and colours), the
recording link handler, and readers of icons and windows. Reached as the
package `harness`, with tests/ on PYTHONPATH."""
