// The rule of three as pure functions over the solver's state, so
// that the rules are testable without React. The screen owns the state and
// calls these; nothing here keeps state of its own.

export type FieldKey = "a" | "b" | "c" | "d";
export type FieldValues = Record<FieldKey, string>;

export interface SolverState {
  values: FieldValues;
  resultField: FieldKey | null;
}

/** What a recompute pass writes: one target text, and the target becomes the result field. */
export interface WriteBack {
  field: FieldKey;
  text: string;
}

export const FIELD_KEYS: readonly FieldKey[] = ["a", "b", "c", "d"];

export const EMPTY_VALUES: FieldValues = Object.freeze({ a: "", b: "", c: "", d: "" });

export const INITIAL_STATE: SolverState = Object.freeze({ values: EMPTY_VALUES, resultField: null });

// The longest prefix that parseFloat accepts: sign, then "Infinity" or a
// decimal with at least one digit, then an optional complete exponent.
const TERM_PREFIX = /^[+-]?(?:Infinity|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/;
// The white space that parseFloat skips (ECMAScript WhiteSpace and LineTerminator).
const LEADING_SPACE = /^[\s\uFEFF]+/;

/** Reads a text the way JavaScript's parseFloat does; NaN when no prefix is a number. */
export function parseTerm(text: string): number {
  const match = TERM_PREFIX.exec(text.replace(LEADING_SPACE, ""));
  // Number() rounds the decimal prefix to the nearest double and keeps "-0".
  return match ? Number(match[0]) : NaN;
}

/** Not empty, a number, and not zero: a zero term counts as missing. Infinity is valid. */
export function isValidTerm(text: string): boolean {
  if (text === "") return false;
  const value = parseTerm(text);
  return !Number.isNaN(value) && value !== 0;
}

const TEN_THOUSAND = 10_000n;

/**
 * The four-decimal text of a finite non-integer value, taken to the nearest n / 10^4 from the double's
 * exact binary value (ties to the larger magnitude), as toFixed(4) defines it.
 */
function toFourDecimals(value: number): string {
  const magnitude = Math.abs(value);
  // A finite non-integer is below 2^52, so it is exactly m / 2^k for integers m, k.
  let k = 0n;
  let scaled = magnitude;
  while (!Number.isInteger(scaled)) {
    scaled *= 2; // exact: doubling only changes the exponent
    k += 1n;
  }
  const m = BigInt(scaled);
  const denominator = 1n << k;
  const n = (m * TEN_THOUSAND * 2n + denominator) / (denominator * 2n);
  const whole = (n / TEN_THOUSAND).toString();
  const fraction = (n % TEN_THOUSAND).toString().padStart(4, "0");
  return `${value < 0 ? "-" : ""}${whole}.${fraction}`;
}

/** The text written into the result field. */
export function formatResult(value: number): string {
  if (Number.isInteger(value)) return String(value);
  if (!Number.isFinite(value)) return String(value);
  // Reading the four-decimal text back drops trailing zeros, turns "-0.0000" into 0
  // and keeps only the digits that identify the double.
  return String(parseTerm(toFourDecimals(value)));
}

function computeTarget(target: FieldKey, v: Record<FieldKey, number>): number {
  switch (target) {
    case "d":
      return (v.b * v.c) / v.a;
    case "c":
      return (v.a * v.d) / v.b;
    case "b":
      return (v.a * v.d) / v.c;
    case "a":
      return (v.b * v.c) / v.d;
  }
}

/** The solver's pass: what to write, or null when nothing changes. */
export function recompute(state: SolverState): WriteBack | null {
  const { values, resultField } = state;
  const valid = FIELD_KEYS.filter((key) => isValidTerm(values[key]));
  let target = resultField;
  if (target === null) {
    if (valid.length !== 3) return null;
    target = FIELD_KEYS.find((key) => !valid.includes(key))!;
  }
  const others = FIELD_KEYS.filter((key) => key !== target);
  if (others.every((key) => valid.includes(key))) {
    const terms = {
      a: parseTerm(values.a),
      b: parseTerm(values.b),
      c: parseTerm(values.c),
      d: parseTerm(values.d),
    };
    const text = formatResult(computeTarget(target, terms));
    if (values[target] === text && resultField === target) return null;
    return { field: target, text };
  }
  // A term is missing while a result field is set: show "0" in it.
  const current = values[target];
  if (current === "" || current === "0") return null;
  return { field: target, text: "0" };
}

/** Merges a write-back into the latest state: only the target's text and the result field. */
export function applyWriteBack(latest: SolverState, write: WriteBack): SolverState {
  return {
    values: { ...latest.values, [write.field]: write.text },
    resultField: write.field,
  };
}

export function updateField(state: SolverState, key: FieldKey, text: string): SolverState {
  return { ...state, values: { ...state.values, [key]: text } };
}

/** Returns the same state object when the key already is the result field, so nothing is triggered. */
export function chooseResultField(state: SolverState, key: FieldKey): SolverState {
  return state.resultField === key ? state : { ...state, resultField: key };
}

export function clearAll(): SolverState {
  return INITIAL_STATE;
}
