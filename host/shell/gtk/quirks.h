#pragma once
// The small workarounds of the process and the toolkit: each keeps GLib,
// GTK, WebKitGTK or glibc from doing on its own what the shipped program must
// not do (read a variable that opens the page to remote control, write
// diagnostics, die on a quit signal without a clean exit, name the window
// after the executable, keep freed start-up heap) or does what a CPU-drawn
// card does not need (set up the GPU paths, compile the page's script).

#include <glib.h>
#include <webkit2/webkit2.h>

#include <string>

namespace kavri::shell::gtk {

// WebKitGTK reads a few environment variables that hand the page to whoever
// set them: WEBKIT_INSPECTOR_SERVER and WEBKIT_INSPECTOR_HTTP_SERVER open
// the remote inspector on a socket (full script control of the page, and
// through HostBridge of the open command), even with developer tools off;
// WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS turns the web process sandbox off
// behind the program's back, and WEBKIT_ENABLE_DEBUG_PERMISSIONS_IN_SANDBOX
// loosens the sandbox for debuggers. The shipped program removes them, so
// its inspector stays closed and the sandbox is its own decision.
//
// Test executables keep them: WebDriver drives the automation build through
// WEBKIT_INSPECTOR_SERVER. The end-to-end suite starts the shipped program
// with each of them set (test_attacks.py).
//
// Call before WebKit starts and before any other thread exists: the
// environment is not safe to change while another thread reads it, and the
// web processes inherit it.
//
// Like every change below, it is ours alone: the programs the page opens get
// the caller's values back (shell/callers_environment.h).
//
// Answers WebKitGTK 2.50, which reads these in every build, with developer
// tools off too. Goes when WebKitGTK reads them only where the embedder
// allows it (the remote inspector behind a setting of the context, the
// sandbox out of the environment's reach); test_attacks.py shows whether
// they still act.
void remove_remote_control_environment();

// WebKitGTK takes SNAP, SNAP_NAME and SNAP_REVISION, all three set, to mean
// that it runs inside a snap, and then starts its web processes without
// bubblewrap, silently, whatever the program chose. A snap-packaged terminal
// or editor passes them on to every program started from it. Whether the web
// process is sandboxed is decided by our own trial of bubblewrap
// (web_process_sandbox.h), which asks the machine itself, inside a snap's
// confinement as anywhere else; so the program removes the three and leaves
// the decision, and the notice where the sandbox cannot start, to the trial.
//
// Call, like the one above, before WebKit starts and before any other thread
// exists; the test executables remove them too.
//
// Answers WebKitGTK 2.50's sandbox launcher, which trusts the three variables
// rather than asking the machine. Goes when WebKitGTK tests the snap's
// confinement itself; test_sandbox.py's snap case shows whether it does.
void remove_snap_identity();

// Choices WebKitGTK (and glibc, in the web engine's processes) only takes
// from the environment, made by the program for its own web engine. The card
// is drawn by the CPU (hardware acceleration is off in the web view's
// settings), so the engine's GPU paths only cost:
//
// - WEBKIT_DISABLE_DMABUF_RENDERER=1 and WEBKIT_WEB_RENDER_DEVICE_FILE=/dev/null:
//   without them the host sets up EGL (and with it Mesa's driver and
//   libLLVM, about 9 MiB of relocated, private pages) just to ask which GPU
//   the web process should render on, and does so while the first web
//   process is being launched, on the way to the first picture. Given a
//   render device, it does not ask; /dev/null names none that could render,
//   which is what a CPU-drawn card needs. The DMA-BUF renderer only carries
//   GPU-drawn frames, which this window never has.
// - JSC_useJIT=false: the page's script runs in JavaScriptCore's interpreter.
//   The page is a form of four boxes; the interpreter answers a keystroke
//   well within a frame, and the web process keeps about 3 MiB less (no
//   compiled code, no executable memory to write).
//
// The web process keeps Mesa: it cannot start without an EGL display.
//
// - GLIBC_TUNABLES with fixed thresholds of glibc's allocator for the web
//   and network processes (glibc reads it as a process starts): blocks up to
//   32 MiB from the heap, and a free top of the heap larger than 1 MiB given
//   back at once. Left to itself, glibc raises both thresholds each time it
//   frees a large block it had mapped on its own (the trim threshold to twice
//   the block's size); the web process frees such blocks as it finishes
//   parsing and first layout, and then keeps about 8 MiB of freed heap for
//   its whole life: written, private, never needed again. With the
//   thresholds fixed it gives that back as it frees it, and nothing is done
//   later, nothing at rest. (WebKit's memory-pressure check can give it back
//   too, but only by looking at the process every second or so, for ever.)
//   The 32 MiB is the value glibc's own moving threshold would reach at most,
//   so large blocks are not mapped and unmapped each time; the 1 MiB leaves
//   at the top of the heap what drawing a keystroke takes and gives back.
//   Measured cost, mechanism unknown: with them the host grows faster under
//   keys sent 12 ms apart (+3.6 against +1.9 MiB of Private_Dirty over
//   4,000 keys); any other values want both make bench's "Typing" and its
//   memory by library.
//
// They are the engine's choices, not the user's: the programs the page opens
// get the caller's values back, or none where the caller had none.
//
// When each goes:
// - The two rendering variables answer WebKitGTK 2.50, which chooses a render
//   device through EGL in the UI process even for a view whose hardware
//   acceleration policy is NEVER. They go when WebKitGTK skips that choice
//   for such a view: test_window.py's check that the host never maps Mesa's
//   EGL driver passes without them.
// - The interpreter is a choice, not a fault: it goes if a keystroke ever
//   misses its frame for it (make bench, keystroke to frame).
// - The glibc thresholds answer glibc 2.36's moving mmap and trim thresholds
//   (Debian 12) meeting the way WebKitGTK 2.50's web process frees its
//   start-up blocks. They go when the web process gives that heap back by
//   itself: make bench's memory by library shows the web process's heap at
//   the same size without them.
//
// Call, like the one above, before WebKit starts and before any other thread
// exists.
void make_engine_choices();

// The shipped program installs no log output: the diagnostic lines that GLib,
// GTK and WebKit write in this process go nowhere. Start-up failures are not
// diagnostics; they are written by the host itself and stay.
//
// This covers everything that goes through GLib's logging (g_log, g_warning,
// g_critical, g_message, g_debug, structured logging) and g_printerr. A
// g_error still ends the process, only without its line. The web view's own
// processes are separate programs with their own logging and are not touched.
//
// Call once, before the toolkit starts, so that no line escapes before it.
//
// Not a fault of the libraries but the program's rule (no log output of its
// own); it stays as long as the rule does.
void drop_toolkit_diagnostics();

// The desktop asks a program to quit with SIGTERM (log-out) or SIGINT (Ctrl+C
// in a terminal). Both end the event loop like closing the last window, so the
// process exits with status 0 and the web processes can write out the page's
// local storage on their way down.
//
// GLib's default (2.74) leaves both signals to end the process at once; this
// stays as long as the loop is GLib's.
void quit_loop_on_signals(GMainLoop* loop);

// How the desktop recognises the running program: the X11 window class
// (WM_CLASS, instance and class) and the Wayland application id. Docks and
// task bars match them against the desktop entry (its file name and its
// StartupWMClass) to group the window under the launcher and show its icon.
// Without this GDK would take the executable's file name, which names no
// desktop entry.
//
// The program name: WM_CLASS's instance part and, on Wayland, the toplevel's
// app_id. Call before GTK is initialised, which opens the display with it.
void set_program_name(const std::string& identifier);

// WM_CLASS's class part. Call after GTK is initialised and before the first
// window: GTK's start resets the class to the program name capitalised
// ("Ch.nalto..."), which would no longer match the desktop entry.
//
// Answers GTK 3.24's gdk_init, which derives the class from the program
// name. Goes with a move to a toolkit that takes the application id from
// the application object (GTK 4's GtkApplication), which we do not plan.
void set_window_class(const std::string& identifier);

// Gives the host's freed start-up heap back to the system once the page has
// loaded: once, at the first load-finished of `view`. Opening the toolkit,
// the web view's set-up and the first page's answers leave about 1.7 MiB of
// freed heap that glibc keeps, written and private, for the whole run;
// nothing later in the life of this one small page needs it again.
//
// Answers glibc 2.36, which keeps freed heap below its trim threshold, and
// the holes the toolkit's and WebKitGTK 2.50's start-up leave in it. It runs
// from an idle source of its own at low priority, not through the backend's
// hand-off, because it must come after the card's first frames and belongs
// to no backend. Goes when make bench's memory by library shows the host's
// heap at the same size without it.
void trim_heap_after_first_load(WebKitWebView* view);

}  // namespace kavri::shell::gtk
