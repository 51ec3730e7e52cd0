// The bridge's transport on WebView2, which has no reply channel of its own:
// an expression whose value is the `send` function of host_bridge.js.
//
// Each request goes out as {id, document, text} through
// window.chrome.webview.postMessage; the host answers {id, document, reply}
// through the web view's "message" event. `document` is this document's own
// random name: a reply worked out for an earlier document (before a reload)
// carries that document's name and is ignored here, even when its number
// matches a request of this one. Anything else arriving on the event is
// ignored too.
(() => {
  const webview = window.chrome.webview;
  const nameBytes = new Uint8Array(16);
  window.crypto.getRandomValues(nameBytes);
  const documentName = Array.from(nameBytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
  const waiting = new Map();
  let last = 0;
  webview.addEventListener("message", (event) => {
    const data = event.data;
    if (data === null || typeof data !== "object" || data.document !== documentName) return;
    if (typeof data.reply !== "string" || !waiting.has(data.id)) return;
    const resolve = waiting.get(data.id);
    waiting.delete(data.id);
    resolve(data.reply);
  });
  return (text) =>
    new Promise((resolve) => {
      const id = ++last;
      waiting.set(id, resolve);
      webview.postMessage({ id, document: documentName, text });
    });
})()
