// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  applyWriteBack,
  chooseResultField,
  clearAll,
  formatResult,
  INITIAL_STATE,
  isValidTerm,
  parseTerm,
  recompute,
  updateField,
  type FieldKey,
  type FieldValues,
  type SolverState,
} from "../../src/proportionSolver";
import { pick, randomDouble, seededRandom } from "./random";

/** Runs the solver's passes as the screen does, until one finds nothing to change. */
function settle(state: SolverState): SolverState {
  for (let pass = 0; pass < 10; pass++) {
    const write = recompute(state);
    if (!write) return state;
    state = applyWriteBack(state, write);
  }
  throw new Error("the solver did not settle");
}

function stateOf(values: Partial<FieldValues>, resultField: FieldKey | null = null): SolverState {
  return { values: { a: "", b: "", c: "", d: "", ...values }, resultField };
}

const E200 = "1" + "0".repeat(200);
const E300 = "1" + "0".repeat(300);

// The solver's worked examples: start state, an optional choice, then the settled state.
const examples: Array<[string, Partial<FieldValues>, FieldKey | null, FieldKey | null, Partial<FieldValues>, FieldKey | null]> = [
  ["d from a, b, c", { a: "2", b: "4", c: "3" }, null, null, { d: "6" }, "d"],
  ["c from a, b, d", { a: "2", b: "4", d: "6" }, null, null, { c: "3" }, "c"],
  ["a from b, c, d", { b: "4", c: "3", d: "6" }, null, null, { a: "2" }, "a"],
  ["b from a, c, d", { a: "2", c: "3", d: "6" }, null, null, { b: "4" }, "b"],
  ["four valid terms compute nothing", { a: "2", b: "4", c: "3", d: "7" }, null, null, { d: "7" }, null],
  ["choosing d then computes it", { a: "2", b: "4", c: "3", d: "7" }, null, "d", { d: "6" }, "d"],
  ["a zero term counts as missing", { a: "0", b: "4", c: "3", d: "6" }, null, null, { a: "2" }, "a"],
  ["result d with c emptied reads 0", { a: "2", b: "4", c: "", d: "6" }, "d", null, { d: "0" }, "d"],
  ["chosen empty d with a term missing stays empty", { a: "2", b: "4" }, null, "d", { d: "" }, "d"],
  ["chosen d of 0 with a term missing stays 0", { a: "2", b: "4", d: "0" }, null, "d", { d: "0" }, "d"],
  ["chosen d of 7 with a term missing turns 0", { a: "2", b: "4", d: "7" }, "d", null, { d: "0" }, "d"],
  ["1-2 counts as 1", { a: "2", b: "4", c: "1-2" }, null, null, { d: "2" }, "d"],
  ["- counts as missing", { a: "2", b: "4", c: "-" }, null, null, { d: "" }, null],
  [". counts as missing", { a: "2", b: "4", c: "." }, null, null, { d: "" }, null],
  ["-0 counts as missing", { a: "2", b: "4", c: "-0" }, null, null, { d: "" }, null],
  [".5 counts as 0.5", { a: "2", b: "4", c: ".5" }, null, null, { d: "1" }, "d"],
  ["negative terms", { a: "-2", b: "4", c: "3" }, null, null, { d: "-6" }, "d"],
  ["1/3", { a: "3", b: "1", c: "1" }, null, null, { d: "0.3333" }, "d"],
  ["2/3", { a: "3", b: "2", c: "1" }, null, null, { d: "0.6667" }, "d"],
  ["1/7", { a: "7", b: "1", c: "1" }, null, null, { d: "0.1429" }, "d"],
  ["plain fraction", { a: "2", b: "5", c: "1" }, null, null, { d: "2.5" }, "d"],
  ["exact tie up", { a: "32", b: "33", c: "1" }, null, null, { d: "1.0313" }, "d"],
  ["exact tie up, negative", { a: "-32", b: "33", c: "1" }, null, null, { d: "-1.0313" }, "d"],
  ["rounding on the exact double", { a: "20000", b: "40001", c: "1" }, null, null, { d: "2" }, "d"],
  ["floating-point noise removed", { a: "1", b: "0.1", c: "3" }, null, null, { d: "0.3" }, "d"],
  ["tiny negative gives 0", { a: "-1000000", b: "1", c: "1" }, null, null, { d: "0" }, "d"],
  ["10^20", { a: "1", b: "100000000000", c: "1000000000" }, null, null, { d: "100000000000000000000" }, "d"],
  ["10^21", { a: "1", b: "100000000000", c: "10000000000" }, null, null, { d: "1e+21" }, "d"],
  ["1.5e+21", { a: "2", b: "3", c: "1000000000000000000000" }, null, null, { d: "1.5e+21" }, "d"],
  ["shortest digits", { a: "1", b: "12345678901234567", c: "1000000000" }, null, null, { d: "1.2345678901234568e+25" }, "d"],
  ["trailing zeros", { a: "1", b: "12345678901234567890", c: "1" }, null, null, { d: "12345678901234567000" }, "d"],
  ["more digits than a double", { a: "3", b: "1000000000000000", c: "1" }, null, null, { d: "333333333333333.3" }, "d"],
  ["product overflow", { a: E300, b: E200, c: E200 }, null, null, { d: "Infinity" }, "d"],
  ["1e+21 read back", { a: "1e+21", b: "2", c: "1e+21" }, null, null, { d: "2" }, "d"],
  ["Infinity is valid", { a: "Infinity", b: "2", c: "1" }, null, null, { d: "0" }, "d"],
  ["Infinity over Infinity", { a: "Infinity", b: "Infinity", c: "1" }, null, null, { d: "NaN" }, "d"],
  ["NaN counts as missing", { a: "NaN", b: "2", c: "1" }, null, null, { d: "" }, null],
  ["moving the result keeps the text", { a: "2", b: "4", c: "3", d: "6" }, "d", "b", { b: "4", d: "6" }, "b"],
  ["the rounded text is what is read", { a: "3", b: "1", c: "1", d: "0.3333" }, "d", "a", { a: "3.0003", d: "0.3333" }, "a"],
];

describe("ProportionSolver", () => {
  it.each(examples)("%s", (_name, values, resultField, choice, expected, expectedResult) => {
    let state = settle(stateOf(values, resultField));
    if (choice) state = settle(chooseResultField(state, choice));
    expect(state.values).toEqual({ ...stateOf(values).values, ...expected });
    expect(state.resultField).toBe(expectedResult);
  });

  it("treats a choice of the current result field as no change, and clears as one update", () => {
    const settled = settle(stateOf({ a: "2", b: "4", c: "3" }));
    expect(chooseResultField(settled, "d")).toBe(settled);
    expect(recompute(settled)).toBeNull();
    expect(clearAll()).toEqual(INITIAL_STATE);
    // Three new valid terms pick the result automatically again.
    expect(settle(updateField(updateField(updateField(clearAll(), "b", "1"), "c", "2"), "d", "4"))).toEqual(
      stateOf({ a: "0.5", b: "1", c: "2", d: "4" }, "a"),
    );
  });

  it("keeps an edit that arrives between the drawing and the write-back", () => {
    const drawn = stateOf({ a: "2", b: "4", c: "3" });
    const write = recompute(drawn)!;
    const edited = updateField(drawn, "a", "1");
    const merged = applyWriteBack(edited, write);
    expect(merged).toEqual(stateOf({ a: "1", b: "4", c: "3", d: "6" }, "d"));
    // The edit then gets a pass of its own.
    expect(settle(merged).values.d).toBe("12");
  });

  it("judges terms by the term rule", () => {
    const cases: Array<[string, boolean]> = [
      ["", false], ["0", false], ["-0", false], ["0.000", false], ["-", false], [".", false], ["-.", false],
      ["--5", false], ["NaN", false], ["5", true], ["-5", true], ["Infinity", true], ["-Infinity", true], ["1e-400", false],
    ];
    for (const [text, valid] of cases) expect(isValidTerm(text), text).toBe(valid);
  });
});

describe("term reading and formatting, against JavaScript's own number semantics", () => {
  const random = seededRandom(0x6b617672);
  const alphabet = ["0", "1", "5", "9", ".", "-", "+", "e", "E", " ", "\t", "\n", "\u00a0", "x", "Infinity", "Inf", ","];

  function randomText(): string {
    const kind = random();
    if (kind < 0.4) {
      const length = Math.floor(random() * 10);
      let text = "";
      for (let i = 0; i < length; i++) text += pick(random, alphabet);
      return text;
    }
    const value = randomDouble(random);
    if (kind < 0.6) return String(value);
    if (kind < 0.8) return Number.isFinite(value) ? value.toExponential(Math.floor(random() * 20)) : String(value);
    // A long run of digits with a point somewhere: more digits than a double holds.
    const digits = Array.from({ length: 1 + Math.floor(random() * 40) }, () => Math.floor(random() * 10)).join("");
    const point = Math.floor(random() * (digits.length + 1));
    return `${random() < 0.5 ? "-" : ""}${digits.slice(0, point)}.${digits.slice(point)}${random() < 0.3 ? "e" + Math.floor(random() * 40 - 20) : ""}`;
  }

  it("parseTerm reads 5,000 texts exactly as parseFloat", () => {
    for (let i = 0; i < 5000; i++) {
      const text = randomText();
      expect(Object.is(parseTerm(text), parseFloat(text)), JSON.stringify(text)).toBe(true);
    }
  });

  const reference = (value: number) => (Number.isInteger(value) ? String(value) : String(parseFloat(value.toFixed(4))));

  function randomValue(): number {
    const kind = random();
    if (kind < 0.25) return randomDouble(random);
    if (kind < 0.5) return (random() - 0.5) * 10 ** Math.floor(random() * 30 - 8);
    if (kind < 0.75) {
      // Quotients of small terms, as the calculator makes them.
      const term = () => Math.floor(random() * 200000 - 100000) || 1;
      return (term() * term()) / term();
    }
    // Values at and next to four-decimal ties.
    const tie = (Math.floor(random() * 2e6) + 0.5) / 1e4;
    const nudge = pick(random, [0, 1, -1]);
    const bits = new Float64Array([tie]);
    const words = new BigInt64Array(bits.buffer);
    words[0] += BigInt(nudge);
    return (random() < 0.5 ? -1 : 1) * bits[0];
  }

  it("formatResult agrees with Number.isInteger, toFixed(4), parseFloat and String on 5,000 doubles", () => {
    for (let i = 0; i < 5000; i++) {
      const value = randomValue();
      expect(formatResult(value), String(value)).toBe(reference(value));
    }
    for (const value of [0, -0, Infinity, -Infinity, NaN, 2 ** 52 - 0.5, -(2 ** 52) + 0.5, 5e-5, -5e-5, 4.9999e-5, Number.MIN_VALUE]) {
      expect(formatResult(value), String(value)).toBe(reference(value));
    }
  });
});
