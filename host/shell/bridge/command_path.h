#pragma once
// One open, from the page to the desktop and back, step by step, each with
// the file that does it. Nothing here to include: it is the map to read
// before opening any of those files. Paths are below host/ unless they start
// with web/; "bridge/" is this folder. The checks come in the order they run,
// and the first that fails gives the page its refusal.
//
// In the page
//   1. Page call        web/src/hostBridge.ts: openAddress() calls
//                       HostBridge.invoke("plugin:shell|open", {path, with})
//                       through invokeCommand();
//                       a click on a link with target "_blank" does the same
//                       (plugins/shell/link_interception_script.cpp).
//   2. Page script      bridge/host_bridge.js, placed before the page's own
//                       scripts by bridge/host_bridge_script.h: the call as
//                       one JSON text {"command", "args" | "bytes"}, a promise
//                       of the reply.
//
// Into the host, on the thread that receives page messages
//   3. Transport        one per backend; each also names the caller from the
//                       web view, never from the message (CommandCaller,
//                       bridge/command_request.h).
//                       GTK: shell/gtk/bridge_transport.cpp, WebKit's script
//                       message with a reply; an oversized string is refused
//                       by its UTF-16 length before it is copied.
//                       Win32: shell/win32/bridge_transport.js posts an
//                       envelope {id, document, text};
//                       shell/win32/bridge_transport.cpp (WebViewBridge)
//                       takes it with the event's own source address and
//                       unwraps it (shell/win32/bridge_envelope.h).
//   4. Gate             bridge/command_gate.h: one per web view; hands the
//                       text to the bridge and keeps the rate limit (step 14).
//   5. Size and depth   bridge/bridge_message.h: over 64 KiB or nested deeper
//                       than 8 is refused before the text is parsed.
//   6. Message          bridge/bridge_message.h: only the form of step 2 is
//                       read, into a CommandRequest (bridge/command_request.h).
//   7. Grant            bridge/command_bridge.cpp asks
//                       bridge/permission_grant.h first, before anything of
//                       the request is looked at: the identifier and the
//                       caller's window and web view labels; the compiled
//                       grant is app/main_window_grant.cpp.
//   8. Origin           part of the grant: the caller's address must be of
//                       the application origin (shell/page_origin.h against
//                       shell/app_origin.h).
//   9. Identifier       bridge/command_identifier.h: "plugin:shell|open"
//                       split into plugin and command.
//  10. Plugin           bridge/plugin.h: the registered plugin that lists the
//                       command (found in bridge/command_bridge.cpp); the
//                       link-opening one is plugins/shell/shell_plugin.cpp.
//  11. Arguments        bridge/command_arguments.h: members read as texts,
//                       with the refusals that name key and command.
//  12. Open command     plugins/shell/open_command.cpp: `path`, then `with`.
//  13. Program, scope   plugins/shell/program_table.h turns `with` into a
//                       program; plugins/shell/open_scope.h tests the address.
//                       What passes is an OpenTarget and the work to open it.
//  14. Rate limit       bridge/command_rate_limit.h, in the gate: only work
//                       that would reach the desktop counts, 3 at once, then
//                       1 a second.
//
// Out to the desktop, and back
//  15. Answer           bridge/command_answer.h: a refusal goes back without
//                       a worker; the work goes to a worker through
//                       Backend::hand_off (shell/backend.h; each backend's
//                       worker_hand_off).
//  16. Opener           on the worker: plugins/shell/opener.h, GIO on Linux
//                       (gio_opener.cpp, program_folders.h: absolute PATH
//                       folders only), ShellExecuteExW on Windows
//                       (shell_execute_opener.cpp, program_search.h,
//                       command_line.h).
//  17. Reply            bridge/command_reply.h: {"answer": ...} or
//                       {"refusal": "..."}, sent from the loop's thread by
//                       the transport of step 3 (on Win32 in an envelope
//                       {id, document, reply}, dropped when its document was
//                       replaced: shell/win32/reply_routing.h); host_bridge.js
//                       resolves or rejects the page's promise with it.
