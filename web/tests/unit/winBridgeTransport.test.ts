// The page scripts that the Windows host injects, run as injected: the
// bridge (host/shell/bridge/host_bridge.js) over the WebView2 transport
// (host/shell/win32/bridge_transport.js), against a fake window.chrome.webview
// that records what the page posts and hands back what the host would send.
import { beforeEach, describe, expect, it } from "vitest";
import hostBridgeSource from "../../../host/shell/bridge/host_bridge.js?raw";
import transportSource from "../../../host/shell/win32/bridge_transport.js?raw";

interface Envelope {
  id: number;
  document: string;
  text: string;
}

type Listener = (event: { data: unknown }) => void;

class FakeWebView {
  posted: Envelope[] = [];
  private listeners: Listener[] = [];

  addEventListener(type: string, listener: Listener) {
    if (type === "message") this.listeners.push(listener);
  }

  postMessage(message: Envelope) {
    // WebView2 hands the host a JSON copy, not the object itself.
    this.posted.push(JSON.parse(JSON.stringify(message)));
  }

  // What PostWebMessageAsJson delivers: the message event with the parsed value.
  hostSends(data: unknown) {
    for (const listener of this.listeners) listener({ data });
  }

  replyTo(request: Envelope, replyText: string) {
    this.hostSends({ id: request.id, document: request.document, reply: replyText });
  }
}

interface Bridge {
  invoke(command: string, args?: unknown, options?: unknown): Promise<unknown>;
}

// A document as WebView2 creates one: a window of its own with its own
// chrome.webview, and the injected script run in it before anything else.
function loadDocument(): { webview: FakeWebView; bridge: Bridge } {
  const webview = new FakeWebView();
  const page: { chrome: unknown; crypto: Crypto; HostBridge?: Bridge } = { chrome: { webview }, crypto: window.crypto };
  // The host composes the script exactly so (host_bridge_script.cpp).
  const script = "(" + hostBridgeSource + "\n)(" + transportSource + "\n);\n";
  new Function("window", script)(page);
  return { webview, bridge: page.HostBridge as Bridge };
}

const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

async function outcome(promise: Promise<unknown>) {
  let result: { resolved?: unknown; rejected?: unknown; pending?: true } = { pending: true };
  promise.then(
    (value) => (result = { resolved: value }),
    (reason) => (result = { rejected: reason }),
  );
  await settled();
  return result;
}

describe("the Windows bridge transport", () => {
  let page: ReturnType<typeof loadDocument>;
  beforeEach(() => {
    page = loadDocument();
  });

  it("numbers each request from 1 and names its document in every envelope", () => {
    page.bridge.invoke("plugin:shell|open", { path: "https://ab" });
    page.bridge.invoke("plugin:shell|open", { path: "https://cd" }, { headers: {} });
    page.bridge.invoke("plugin:shell|open", [1, 2, 256]);
    const [first, second, third] = page.webview.posted;
    expect(page.webview.posted.map((envelope) => envelope.id)).toEqual([1, 2, 3]);
    expect(first.document).toMatch(/^[0-9a-f]{32}$/);
    expect(new Set(page.webview.posted.map((envelope) => envelope.document)).size).toBe(1);
    expect(Object.keys(first).sort()).toEqual(["document", "id", "text"]);
    expect(JSON.parse(first.text)).toEqual({ command: "plugin:shell|open", args: { path: "https://ab" } });
    expect(JSON.parse(second.text)).toEqual({ command: "plugin:shell|open", args: { path: "https://cd" } });
    expect(JSON.parse(third.text)).toEqual({ command: "plugin:shell|open", bytes: [1, 2, 0] });
  });

  it("settles each promise with its own reply, in any order", async () => {
    const first = page.bridge.invoke("plugin:shell|open", { path: "https://ab" });
    const second = page.bridge.invoke("plugin:shell|open", { path: "https://cd" });
    const [one, two] = page.webview.posted;
    page.webview.replyTo(two, JSON.stringify({ answer: "second" }));
    expect(await outcome(first)).toEqual({ pending: true });
    page.webview.replyTo(one, JSON.stringify({ answer: null }));
    expect(await outcome(first)).toEqual({ resolved: null });
    expect(await outcome(second)).toEqual({ resolved: "second" });
  });

  it("rejects with the refusal text itself, not an Error", async () => {
    const refusals = [
      "Command plugin:shell|open not allowed by ACL",
      "invalid args `path` for command `open`: command open missing required key path",
      "Scoped command argument at position 0 was found, but failed regex validation ^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+",
      "Scoped shell IO error: The system cannot find the file specified. (os error 2)",
    ];
    for (const refusal of refusals) {
      const call = page.bridge.invoke("plugin:shell|open", { path: "x" });
      page.webview.replyTo(page.webview.posted.at(-1)!, JSON.stringify({ refusal }));
      const result = await outcome(call);
      expect(result).toEqual({ rejected: refusal });
      expect(typeof result.rejected).toBe("string");
    }
  });

  it("ignores a reply that a document before the reload asked for", async () => {
    const before = loadDocument();
    before.bridge.invoke("plugin:shell|open", { path: "https://old" });
    const oldRequest = before.webview.posted[0];

    const after = loadDocument();
    const call = after.bridge.invoke("plugin:shell|open", { path: "https://new" });
    const newRequest = after.webview.posted[0];
    expect(newRequest.id).toBe(oldRequest.id);
    expect(newRequest.document).not.toBe(oldRequest.document);

    // The late reply to the old document arrives in the new one first.
    after.webview.replyTo(oldRequest, JSON.stringify({ refusal: "for the old page" }));
    expect(await outcome(call)).toEqual({ pending: true });
    after.webview.replyTo(newRequest, JSON.stringify({ answer: null }));
    expect(await outcome(call)).toEqual({ resolved: null });
  });

  it("ignores whatever else arrives on the message event", async () => {
    const call = page.bridge.invoke("plugin:shell|open", { path: "https://ab" });
    const request = page.webview.posted[0];
    const strays: unknown[] = [
      null,
      "plain text",
      JSON.stringify({ id: request.id, document: request.document, reply: "{}" }),
      42,
      { id: request.id, reply: JSON.stringify({ answer: 1 }) },
      { document: request.document, reply: JSON.stringify({ answer: 1 }) },
      { id: String(request.id), document: request.document, reply: JSON.stringify({ answer: 1 }) },
      { id: request.id, document: request.document, reply: { answer: 1 } },
      { id: request.id + 1, document: request.document, reply: JSON.stringify({ answer: 1 }) },
    ];
    for (const stray of strays) page.webview.hostSends(stray);
    expect(await outcome(call)).toEqual({ pending: true });
    page.webview.replyTo(request, JSON.stringify({ answer: null }));
    expect(await outcome(call)).toEqual({ resolved: null });
    // A reply settles its request once; a repeat finds nothing waiting.
    page.webview.replyTo(request, JSON.stringify({ refusal: "again" }));
    expect(await outcome(call)).toEqual({ resolved: null });
  });

  it("gives every document a name of its own", () => {
    const names = new Set<string>();
    for (let index = 0; index < 50; index += 1) {
      const loaded = loadDocument();
      loaded.bridge.invoke("plugin:shell|open", { path: "https://ab" });
      names.add(loaded.webview.posted[0].document);
    }
    expect(names.size).toBe(50);
  });
});
