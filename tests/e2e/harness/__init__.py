"""End-to-end harness: a private X display, the app's processes, WebDriver."""
