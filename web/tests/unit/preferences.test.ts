// @vitest-environment node
import { describe, expect, it } from "vitest";
import { initialLanguage, initialTheme, writePreference, type PreferenceStorage } from "../../src/preferences";

function memoryStorage(entries: Record<string, string> = {}): PreferenceStorage & { entries: Record<string, string> } {
  return {
    entries,
    getItem: (key) => (key in entries ? entries[key] : null),
    setItem: (key, value) => {
      entries[key] = value;
    },
  };
}

const throwingStorage: PreferenceStorage = {
  getItem: () => {
    throw new DOMException("blocked", "SecurityError");
  },
  setItem: () => {
    throw new DOMException("full", "QuotaExceededError");
  },
};

describe("initialLanguage", () => {
  it.each([
    [undefined, "de-CH", "de"],
    [undefined, "rm-CH", "rm"],
    [undefined, "fr", "fr"],
    [undefined, "IT-ch", "it"],
    [undefined, "gsw-CH", "en"],
    [undefined, "es-ES", "en"],
    [undefined, "pt", "en"],
    [undefined, "", "en"],
    ["ro", "de-CH", "ro"],
    ["en", "fr-FR", "en"],
    ["DE", "fr-FR", "fr"],
    ["xx", "it", "it"],
    ["", "de", "de"],
  ])("stored %j with browser %j gives %j", (stored, browser, expected) => {
    const storage = memoryStorage(stored === undefined ? {} : { "kavri-lang": stored });
    expect(initialLanguage(storage, browser)).toBe(expected);
  });

  it("falls back to the browser language when storage is blocked or absent", () => {
    expect(initialLanguage(throwingStorage, "de-CH")).toBe("de");
    expect(initialLanguage(null, "xx")).toBe("en");
  });
});

describe("initialTheme", () => {
  it.each([
    [undefined, "dark"],
    ["dark", "dark"],
    ["light", "light"],
    ["", "light"],
    ["Dark", "light"],
    ["blue", "light"],
  ])("stored %j gives %j", (stored, expected) => {
    expect(initialTheme(memoryStorage(stored === undefined ? {} : { "kavri-theme": stored }))).toBe(expected);
  });

  it("uses the default when storage is blocked or absent", () => {
    expect(initialTheme(throwingStorage)).toBe("dark");
    expect(initialTheme(null)).toBe("dark");
  });
});

describe("writePreference", () => {
  it("replaces the stored value, and a refused write is silent", () => {
    const storage = memoryStorage({ "kavri-theme": "blue" });
    writePreference("kavri-theme", "light", storage);
    expect(storage.entries).toEqual({ "kavri-theme": "light" });
    expect(() => writePreference("kavri-theme", "dark", throwingStorage)).not.toThrow();
    expect(() => writePreference("kavri-theme", "dark", null)).not.toThrow();
  });
});
