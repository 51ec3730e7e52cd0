import { afterEach, describe, expect, it, vi } from "vitest";
import { invokeCommand, openAddress } from "../../src/hostBridge";

afterEach(() => {
  delete window.HostBridge;
});

describe("invokeCommand and openAddress", () => {
  it("hands the call to HostBridge and returns its promise unchanged", async () => {
    const answer = Promise.resolve(42);
    const invoke = vi.fn(() => answer);
    window.HostBridge = { invoke };
    expect(invokeCommand("plugin:x|y", { a: 1 }, { headers: {} })).toBe(answer);
    expect(invoke).toHaveBeenCalledWith("plugin:x|y", { a: 1 }, { headers: {} });
    invokeCommand("plugin:x|z");
    expect(invoke).toHaveBeenLastCalledWith("plugin:x|z", {}, undefined);
  });

  it("resolves openAddress with no value, and rejects with the refusal text", async () => {
    const invoke = vi.fn().mockResolvedValueOnce(null).mockRejectedValueOnce("unknown program Lynx");
    window.HostBridge = { invoke };
    await expect(openAddress("https://ab")).resolves.toBeUndefined();
    expect(invoke).toHaveBeenLastCalledWith("plugin:shell|open", { path: "https://ab", with: undefined }, undefined);
    await expect(openAddress("https://ab", "Lynx")).rejects.toBe("unknown program Lynx");
  });

  it("rejects, never throws, without a bridge", async () => {
    let call: Promise<unknown> | undefined;
    expect(() => {
      call = invokeCommand("plugin:shell|open", { path: "https://ab" });
    }).not.toThrow();
    await expect(call).rejects.toThrow("HostBridge");
  });
});
