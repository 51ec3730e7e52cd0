#pragma once
// Choices WebKitGTK only takes from the environment, made by the program for
// its own web engine. The card is drawn by the CPU (hardware acceleration is
// off in the web view's settings), so the engine's GPU paths only cost:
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

namespace kavri::shell::gtk {

// Call before WebKit starts and before any other thread exists: the
// environment is not safe to change while another thread reads it, and the
// web processes inherit it.
void make_engine_choices();

}  // namespace kavri::shell::gtk
