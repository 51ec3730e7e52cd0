/** Cleans a typed or pasted term: comma to point, only digits, "." and "-", one point. */
export function normalizeInput(text: string): string {
  const cleaned = text.replace(/,/g, ".").replace(/[^0-9.-]/g, "");
  const first = cleaned.indexOf(".");
  const last = cleaned.lastIndexOf(".");
  // More than one point: everything from the last one onwards goes.
  return first !== last ? cleaned.slice(0, last) : cleaned;
}
