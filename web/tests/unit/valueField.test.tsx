import { describe, expect, it, vi } from "vitest";
import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { twMerge } from "tailwind-merge";
import { clsx } from "clsx";
import { normalizeInput } from "../../src/normalizeInput";
import { mergeClasses } from "../../src/mergeClasses";
import { ENTRY_BOX_PARTS, RESULT_MARKER_PARTS, ValueField } from "../../src/ValueField";
import { ACCESSIBLE_TEXTS } from "../../src/translations";
import { pick, seededRandom } from "./random";

describe("normalizeInput", () => {
  it.each([
    ["1,5", "1.5"],
    ["1 234,56", "1234.56"],
    ["1.234,56", "1.234"],
    ["12a", "12"],
    ["1.5.", "1.5"],
    ["1.2.5", "1.2"],
    ["+5", "5"],
    ["1e5", "15"],
    ["5-", "5-"],
    ["-", "-"],
    ["", ""],
    ["1'000", "1000"],
    ["\u0661\u0662", ""],
    ["1e+215", "1215"],
    ["--5", "--5"],
  ])("%j becomes %j", (typed, cleaned) => {
    expect(normalizeInput(typed)).toBe(cleaned);
  });
});

const boxParts = (calculated: boolean) => [...ENTRY_BOX_PARTS.always, calculated ? ENTRY_BOX_PARTS.calculated : ENTRY_BOX_PARTS.plain];
const markerParts = (calculated: boolean) => [RESULT_MARKER_PARTS.always, calculated ? RESULT_MARKER_PARTS.calculated : RESULT_MARKER_PARTS.plain];

describe("mergeClasses", () => {
  it.each([
    [["a", "", "b"], "a b"],
    [["p-2", "px-4"], "p-2 px-4"],
    [["px-4", "p-2"], "p-2"],
    [["text-lg text-gray-900", "text-blue-600"], "text-lg text-blue-600"],
    [["ring-2 ring-blue-500/50", "ring-blue-500/30"], "ring-2 ring-blue-500/30"],
    [["dark:bg-black/20", "bg-white"], "dark:bg-black/20 bg-white"],
    [["transition-all", "transition-none"], "transition-none"],
    [["inset-0", "-right-2"], "inset-0 -right-2"],
    [["-right-2", "inset-0"], "inset-0"],
    [boxParts(false), boxParts(false).join(" ")],
    [markerParts(true), markerParts(true).join(" ")],
    [markerParts(false), markerParts(false).join(" ")],
    [
      boxParts(true),
      "w-full px-4 py-3 rounded-xl outline-none duration-300 font-medium text-lg hover:bg-gray-200 hover:dark:bg-black/40 " +
        "focus:ring-2 focus:ring-blue-500/50 focus:bg-white focus:dark:bg-black/60 text-blue-600 dark:text-blue-400 ring-2 " +
        "ring-blue-500/30 bg-blue-50/50 dark:bg-blue-500/10 cursor-default select-none transition-none",
    ],
  ])("%j", (parts, merged) => {
    expect(mergeClasses(...parts)).toBe(merged);
  });

  it("resolves the field's utilities exactly as tailwind-merge's default configuration", () => {
    const vocabulary = [boxParts(true), boxParts(false), markerParts(true), markerParts(false)].flat().join(" ").split(" ");
    const random = seededRandom(2024);
    for (let i = 0; i < 2000; i++) {
      const parts = Array.from({ length: 1 + Math.floor(random() * 12) }, () => pick(random, vocabulary));
      expect(mergeClasses(...parts), parts.join(" ")).toBe(twMerge(clsx(parts)));
    }
  });
});

describe("ValueField", () => {
  function renderField(isCalculated: boolean) {
    const onChange = vi.fn();
    const onSetResult = vi.fn();
    const view = render(
      <ValueField field="c" label="THEN (C)" value="12" onChange={onChange} isCalculated={isCalculated} onSetResult={onSetResult} tabIndex={3}
        accessibleTexts={ACCESSIBLE_TEXTS.de} />,
    );
    const input = view.container.querySelector("input")!;
    const marker = view.container.querySelector("button")!;
    const label = view.container.querySelector("label")!;
    return { view, input, marker, label, onChange, onSetResult };
  }

  it.each([
    [false, "3", false, "Set as Result Field"],
    [true, "-1", true, "Result Field"],
  ])("isCalculated %s: tabIndex %s, readOnly %s, marker %j", (isCalculated, tabIndex, readOnly, title) => {
    const { input, marker, label, onSetResult } = renderField(isCalculated);
    expect(input.getAttribute("type")).toBe("text");
    expect(input.getAttribute("inputmode")).toBe("decimal");
    expect(input.getAttribute("placeholder")).toBe("0");
    expect(input.value).toBe("12");
    expect(input.getAttribute("tabindex")).toBe(tabIndex);
    expect(input.readOnly).toBe(readOnly);
    expect(input.className).toBe(mergeClasses(...boxParts(isCalculated)));
    expect(marker.getAttribute("title")).toBe(title);
    expect(marker.getAttribute("tabindex")).toBe("-1");
    expect(marker.textContent).toBe("");
    expect(marker.className).toBe(markerParts(isCalculated).join(" "));
    // The caption is not bound to the box.
    expect(label.textContent).toBe("THEN (C)");
    expect(label.hasAttribute("for")).toBe(false);
    expect(label.contains(input)).toBe(false);
    fireEvent.click(marker);
    expect(onSetResult).toHaveBeenCalledWith("c");
  });

  // German names beside the English tooltip: the names follow the language, the tooltip does not.
  it.each([
    [false, "THEN (C)", "Als Ergebnisfeld festlegen"],
    [true, "THEN (C), berechnetes Ergebnis", "Ergebnisfeld"],
  ])("isCalculated %s: the box is named %j, the marker %j and described by the caption", (isCalculated, boxName, markerName) => {
    const { input, marker, label } = renderField(isCalculated);
    expect(screen.getByRole("textbox", { name: boxName })).toBe(input);
    expect(screen.getByRole("button", { name: markerName, description: "THEN (C)" })).toBe(marker);
    // The name comes from the box itself; the caption labels no control.
    expect(label.control).toBeNull();
  });

  it("does not focus the box when its caption is clicked", async () => {
    const { input, label } = renderField(false);
    await userEvent.setup().click(label);
    expect(document.activeElement).not.toBe(input);
    expect(document.activeElement).toBe(document.body);
  });

  it("hands every edit on cleaned, even when nothing is left to change", () => {
    const { input, onChange } = renderField(false);
    fireEvent.change(input, { target: { value: "12a" } });
    fireEvent.change(input, { target: { value: "1,25" } });
    expect(onChange.mock.calls).toEqual([["12"], ["1.25"]]);
    // Controlled: the box shows the property, not what was typed.
    expect(input.value).toBe("12");
  });
});
