import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { CalculatorScreen } from "../../src/CalculatorScreen";
import { MoonIcon, SunIcon } from "../../src/icons";
import { MAKER_ADDRESS } from "../../src/product";
import { ANNOUNCEMENT_PAUSE_MS } from "../../src/resultAnnouncement";

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete window.HostBridge;
});

function renderScreen() {
  // As main.tsx mounts it: StrictMode runs every effect twice on mount.
  const view = render(
    <StrictMode>
      <CalculatorScreen />
    </StrictMode>,
  );
  const inputs = () => Array.from(view.container.querySelectorAll("input"));
  const field = (index: number) => inputs()[index];
  const outer = view.container.firstElementChild as HTMLElement;
  const toggle = () => view.container.querySelector<HTMLButtonElement>('button[title^="Switch to"]')!;
  const select = view.container.querySelector("select")!;
  const link = screen.getByRole("link");
  return { view, inputs, field, outer, toggle, select, link };
}

const values = (inputs: HTMLInputElement[]) => inputs.map((input) => input.value);

/** The path data of an icon, as the icon component draws it on its own. */
function pathOf(Icon: typeof SunIcon) {
  const { container, unmount } = render(<Icon size={14} />);
  const data = container.querySelector("path")!.getAttribute("d");
  unmount();
  return data;
}

describe("CalculatorScreen", () => {
  it("computes the fourth term while typing and marks it as the result", async () => {
    const user = userEvent.setup();
    const { field, inputs } = renderScreen();
    await user.type(field(0), "2");
    await user.type(field(1), "4");
    await user.type(field(2), "3");
    expect(values(inputs())).toEqual(["2", "4", "3", "6"]);
    expect(field(3).readOnly).toBe(true);
    expect(field(3).parentElement!.querySelector("button")!.title).toBe("Result Field");
    // Editing another term recomputes the result; typed junk is cleaned.
    await user.type(field(2), "x0");
    expect(values(inputs())).toEqual(["2", "4", "30", "60"]);
    await user.clear(field(0));
    expect(values(inputs())).toEqual(["", "4", "30", "0"]);
  });

  it("moves the result field by its marker, and clears everything", async () => {
    const user = userEvent.setup();
    const { field, inputs, view } = renderScreen();
    for (const [index, text] of ["2", "4", "3"].entries()) await user.type(field(index), text);
    const markers = () => Array.from(view.container.querySelectorAll<HTMLButtonElement>('button[title$="Result Field"]'));
    expect(markers().map((marker) => marker.title)).toEqual(["Set as Result Field", "Set as Result Field", "Set as Result Field", "Result Field"]);
    await user.click(markers()[3]);
    expect(values(inputs())).toEqual(["2", "4", "3", "6"]);
    await user.click(markers()[1]);
    expect(values(inputs())).toEqual(["2", "4", "3", "6"]);
    expect(inputs().map((input) => input.readOnly)).toEqual([false, true, false, false]);
    await user.type(field(3), "8");
    expect(values(inputs())).toEqual(["2", "45.3333", "3", "68"]);
    await user.click(screen.getByTitle("Clear all"));
    expect(values(inputs())).toEqual(["", "", "", ""]);
    expect(inputs().every((input) => !input.readOnly && input.placeholder === "0")).toBe(true);
    await user.type(field(1), "1");
    await user.type(field(2), "2");
    await user.type(field(3), "4");
    expect(values(inputs())).toEqual(["0.5", "1", "2", "4"]);
  });

  it.each([
    ["de", ["WENN (A)", "IST (B)", "DANN (C)", "IST (D)"], "Dreisatzrechner", "Alles l\u00f6schen"],
    ["ro", ["DAC\u0102 (A)", "ESTE (B)", "ATUNCI (C)", "ESTE (D)"], "Calculator regula de trei", "\u0218terge tot"],
    ["it", ["SE (A)", "\u00c8 (B)", "ALLORA (C)", "\u00c8 (D)"], "Calcolatrice della regola del tre", "Cancella tutto"],
  ])("switches the language to %s and stores it", async (code, labels, subtitle, clear) => {
    const { select, view, field } = renderScreen();
    fireEvent.change(field(0), { target: { value: "5" } });
    fireEvent.change(select, { target: { value: code } });
    expect(Array.from(view.container.querySelectorAll("label")).map((label) => label.textContent)).toEqual(labels);
    expect(screen.getByText(subtitle)).toBeTruthy();
    expect(screen.getByTitle(clear).tagName).toBe("BUTTON");
    expect(localStorage.getItem("kavri-lang")).toBe(code);
    // Fixed texts and the terms stay as they are.
    expect(view.container.querySelector("p.text-xs")!.textContent).toBe("Version 1.5.3 by nalto.ch");
    expect(screen.getByTitle("Switch to Light Mode")).toBeTruthy();
    expect(field(0).value).toBe("5");
    expect(Array.from(select.options).map((option) => [option.value, option.text])).toEqual([
      ["en", "EN"], ["de", "DE"], ["fr", "FR"], ["it", "IT"], ["rm", "RM"], ["ro", "RO"],
    ]);
  });

  it("switches the theme: class, title, icon and storage", async () => {
    const sun = pathOf(SunIcon);
    const moon = pathOf(MoonIcon);
    expect(sun).not.toBe(moon);
    const { outer, toggle } = renderScreen();
    expect(outer.className).toBe("dark");
    expect(toggle().title).toBe("Switch to Light Mode");
    expect(toggle().querySelector("path")!.getAttribute("d")).toBe(sun);
    expect(localStorage.getItem("kavri-theme")).toBe("dark");
    fireEvent.click(toggle());
    expect(outer.className).toBe("");
    expect(toggle().title).toBe("Switch to Dark Mode");
    expect(localStorage.getItem("kavri-theme")).toBe("light");
    await waitFor(() => expect(toggle().querySelector("path")!.getAttribute("d")).toBe(moon));
    expect(toggle().querySelectorAll("svg")).toHaveLength(1);
    // Twice quickly ends with the icon of the final theme.
    fireEvent.click(toggle());
    fireEvent.click(toggle());
    // The turn is over once one icon is left and it has faded in fully.
    await waitFor(() => {
      expect(toggle().querySelectorAll("svg")).toHaveLength(1);
      expect(toggle().querySelector("svg")!.parentElement!.style.opacity).toBe("1");
    });
    expect(outer.className).toBe("");
    expect(toggle().querySelector("path")!.getAttribute("d")).toBe(moon);
  });

  it("starts from stored preferences and the browser language, and stores what it uses", () => {
    vi.spyOn(navigator, "language", "get").mockReturnValue("de-CH");
    localStorage.setItem("kavri-lang", "DE");
    localStorage.setItem("kavri-theme", "blue");
    const { outer } = renderScreen();
    expect(screen.getByText("Dreisatzrechner")).toBeTruthy();
    expect(outer.className).toBe("");
    expect(localStorage.getItem("kavri-lang")).toBe("de");
    expect(localStorage.getItem("kavri-theme")).toBe("light");
  });

  it("works on its defaults when storage throws", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("blocked", "SecurityError");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("blocked", "SecurityError");
    });
    const { outer, field, inputs, select } = renderScreen();
    expect(outer.className).toBe("dark");
    expect(screen.getByText("Rule of Three Calculator")).toBeTruthy();
    fireEvent.change(select, { target: { value: "fr" } });
    for (const [index, text] of ["2", "4", "3"].entries()) fireEvent.change(field(index), { target: { value: text } });
    expect(values(inputs())).toEqual(["2", "4", "3", "6"]);
    expect(screen.getByText("Calculatrice de r\u00e8gle de trois")).toBeTruthy();
  });

  it("visits a, b, c, d, the clear button and the link with Tab, passing over the result field", async () => {
    const user = userEvent.setup();
    const { field, link } = renderScreen();
    expect(document.activeElement).toBe(document.body);
    const order: Element[] = [];
    for (let i = 0; i < 6; i++) {
      await user.tab();
      order.push(document.activeElement!);
    }
    const clear = screen.getByTitle("Clear all");
    expect(order).toEqual([field(0), field(1), field(2), field(3), clear, link]);
    for (const [index, text] of ["2", "4", "3"].entries()) fireEvent.change(field(index), { target: { value: text } });
    act(() => field(0).focus());
    const withResult: Element[] = [];
    for (let i = 0; i < 4; i++) {
      await user.tab();
      withResult.push(document.activeElement!);
    }
    expect(withResult).toEqual([field(1), field(2), clear, link]);
  });

  it("sends the open command for the maker's link and keeps the page's address", async () => {
    const invoke = vi.fn(() => Promise.resolve(null));
    window.HostBridge = { invoke };
    const { link } = renderScreen();
    const before = location.href;
    expect(link.getAttribute("href")).toBe("#");
    expect(link.textContent).toBe("nalto.ch");
    fireEvent.click(link);
    fireEvent.click(link);
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(invoke).toHaveBeenCalledWith("plugin:shell|open", { path: MAKER_ADDRESS }, undefined);
    expect(JSON.stringify((invoke.mock.calls[0] as unknown[])[1])).toBe(
      '{"path":"https://nalto.ch/naltokavri?utm_source=naltokavri&utm_medium=app"}',
    );
    expect(location.href).toBe(before);
  });

  it.each([
    ["no HostBridge", undefined],
    ["a refusal", { invoke: () => Promise.reject("Command plugin:shell|open not allowed by ACL") }],
    ["a bridge that throws", { invoke: () => { throw new Error("gone"); } }],
  ])("swallows %s quietly", async (_name, bridge) => {
    if (bridge) window.HostBridge = bridge;
    const unhandled: unknown[] = [];
    const record = (reason: unknown) => unhandled.push(reason);
    process.on("unhandledRejection", record);
    try {
      const { link } = renderScreen();
      const before = location.href;
      expect(() => fireEvent.click(link)).not.toThrow();
      // A watch that nothing goes unhandled. The refusal travels through
      // promise reactions only (microtasks), and Node reports a rejection
      // left unhandled once the microtask queue has run empty, before it
      // runs the next timer: one timer turn is all the chain can take.
      await new Promise((resolve) => setTimeout(resolve, 0));
      expect(unhandled).toEqual([]);
      expect(location.href).toBe(before);
    } finally {
      process.off("unhandledRejection", record);
    }
  });
});

// Queries by role compute the names of the whole screen each time, which takes
// seconds in jsdom on a busy machine.
describe("CalculatorScreen for assistive technology", { timeout: 90_000 }, () => {
  // Names by role, in the language chosen in the select; the tooltips stay as they were.
  it.each([
    ["en", ["IF (A)", "IS (B)", "THEN (C)", "IS (D)"], "calculated result", "Set as Result Field", "Result Field",
      "Clear all", "Switch to Light Mode", "Switch to Dark Mode", "Language"],
    ["de", ["WENN (A)", "IST (B)", "DANN (C)", "IST (D)"], "berechnetes Ergebnis", "Als Ergebnisfeld festlegen", "Ergebnisfeld",
      "Alles l\u00f6schen", "Zum hellen Modus wechseln", "Zum dunklen Modus wechseln", "Sprache"],
    ["ro", ["DAC\u0102 (A)", "ESTE (B)", "ATUNCI (C)", "ESTE (D)"], "rezultat calculat", "Seteaz\u0103 ca c\u00e2mp de rezultat",
      "C\u00e2mp de rezultat", "\u0218terge tot", "Comut\u0103 la modul luminos", "Comut\u0103 la modul \u00eentunecat", "Limb\u0103"],
  ])("names every control in %s", async (code, captions, calculated, setResult, resultField, clear, toLight, toDark, language) => {
    const { select, inputs } = renderScreen();
    fireEvent.change(select, { target: { value: code } });
    expect(screen.getByRole("combobox", { name: language })).toBe(select);
    expect(screen.getAllByRole("textbox").map((box) => box.getAttribute("aria-label"))).toEqual(captions);
    expect(screen.getAllByRole("textbox")).toEqual(inputs());
    // Each marker is described by its own field's caption.
    const describedBy = (element: HTMLElement) => document.getElementById(element.getAttribute("aria-describedby")!)!.textContent;
    expect(screen.getAllByRole("button", { name: setResult }).map(describedBy)).toEqual(captions);
    expect(screen.getByRole("button", { name: clear })).toHaveProperty("tabIndex", 5);
    expect(screen.getByRole("link", { name: "nalto.ch" })).toBeTruthy();
    expect(screen.getByRole("status").textContent).toBe("");

    for (const [index, text] of ["2", "4", "3"].entries()) {
      fireEvent.change(screen.getByRole("textbox", { name: captions[index] }), { target: { value: text } });
    }
    const result = screen.getByRole("textbox", { name: `${captions[3]}, ${calculated}` });
    expect(result).toHaveProperty("readOnly", true);
    expect(result).toHaveProperty("value", "6");
    expect(screen.getByRole("button", { name: resultField, description: captions[3] }).title).toBe("Result Field");
    expect(screen.getAllByRole("button", { name: setResult }).map((marker) => marker.title)).toEqual(Array(3).fill("Set as Result Field"));

    const toggle = screen.getByRole("button", { name: toLight });
    expect(toggle.title).toBe("Switch to Light Mode");
    fireEvent.click(toggle);
    expect(screen.getByRole("button", { name: toDark }).title).toBe("Switch to Dark Mode");
  });

  it("reads out a changed result once typing pauses, not after every keystroke", async () => {
    vi.useFakeTimers();
    const { field, select } = renderScreen();
    const status = screen.getByRole("status");
    expect(status.getAttribute("aria-live")).toBe("polite");
    const writes: string[] = [];
    const observer = new MutationObserver(() => writes.push(status.textContent ?? ""));
    observer.observe(status, { childList: true, characterData: true, subtree: true });
    const wait = async (ms: number) => {
      await act(async () => {
        vi.advanceTimersByTime(ms);
      });
    };
    // Keystrokes a quarter of the pause apart, as a user types a number.
    const typeInto = async (box: HTMLInputElement, text: string) => {
      for (let end = 1; end <= text.length; end++) {
        fireEvent.change(box, { target: { value: box.value + text[end - 1] } });
        await wait(ANNOUNCEMENT_PAUSE_MS / 4);
      }
    };

    await typeInto(field(0), "2");
    await typeInto(field(1), "4");
    // Each of these keystrokes changes the result (2, 24, 246).
    await typeInto(field(2), "123");
    expect(field(3).value).toBe("246");
    await wait(ANNOUNCEMENT_PAUSE_MS / 2);
    expect(writes).toEqual([]);
    await wait(ANNOUNCEMENT_PAUSE_MS / 4);
    expect(writes).toEqual(["IS (D) = 246"]);

    // A language change alone says nothing again; the next result speaks the new language.
    fireEvent.change(select, { target: { value: "de" } });
    await wait(ANNOUNCEMENT_PAUSE_MS * 2);
    expect(writes).toEqual(["IS (D) = 246"]);
    await typeInto(field(0), "0");
    await wait(ANNOUNCEMENT_PAUSE_MS);
    expect(writes).toEqual(["IS (D) = 246", "IST (D) = 24.6"]);

    // Clearing empties the region at once, so the same result is read out again later.
    fireEvent.click(screen.getByRole("button", { name: "Alles l\u00f6schen" }));
    expect(status.textContent).toBe("");
    for (const [index, text] of ["20", "4", "123"].entries()) await typeInto(field(index), text);
    await wait(ANNOUNCEMENT_PAUSE_MS);
    expect(writes.slice(2)).toEqual(["", "IST (D) = 24.6"]);
    observer.disconnect();
  });
});
