# Sourced by the scripts that need a display of their own: starts Xvfb on a
# free display number and stops it when the calling script exits.
# Sets DISPLAY; callers add their own clean-up to kavri_cleanup_hooks.

kavri_cleanup_hooks=()
kavri_cleanup() {
  local hook
  for hook in "${kavri_cleanup_hooks[@]}"; do eval "$hook" || true; done
}
trap kavri_cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb() {
  local display_file
  display_file="$(mktemp)"
  # -noreset: otherwise the server resets whenever its last client leaves
  # and drops a client that connects during the reset.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
  local xvfb_pid=$!
  kavri_cleanup_hooks+=("kill $xvfb_pid 2>/dev/null; rm -f '$display_file'")
  local tries=0
  until [ -s "$display_file" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$display_file")"
}
