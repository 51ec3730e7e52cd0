import type { FieldKey } from "./proportionSolver";

export type LanguageCode = "en" | "de" | "fr" | "it" | "rm" | "ro";

export type TranslationRow = Record<FieldKey | "subtitle" | "clear", string>;

/** The six languages, in the order in which they are listed everywhere. */
export const LANGUAGE_CODES: readonly LanguageCode[] = ["en", "de", "fr", "it", "rm", "ro"];

// Romanian uses U+0218 (S with comma below), not the cedilla form U+015E.
export const TRANSLATIONS: Readonly<Record<LanguageCode, TranslationRow>> = {
  en: { a: "IF (A)", b: "IS (B)", c: "THEN (C)", d: "IS (D)", subtitle: "Rule of Three Calculator", clear: "Clear all" },
  de: { a: "WENN (A)", b: "IST (B)", c: "DANN (C)", d: "IST (D)", subtitle: "Dreisatzrechner", clear: "Alles l\u00f6schen" },
  fr: { a: "SI (A)", b: "EST (B)", c: "ALORS (C)", d: "EST (D)", subtitle: "Calculatrice de r\u00e8gle de trois", clear: "Tout effacer" },
  it: { a: "SE (A)", b: "\u00c8 (B)", c: "ALLORA (C)", d: "\u00c8 (D)", subtitle: "Calcolatrice della regola del tre", clear: "Cancella tutto" },
  rm: { a: "SCHE (A)", b: "\u00c8 (B)", c: "LURA (C)", d: "\u00c8 (D)", subtitle: "Calculader da la regla da trais", clear: "Stizzar tut" },
  ro: { a: "DAC\u0102 (A)", b: "ESTE (B)", c: "ATUNCI (C)", d: "ESTE (D)", subtitle: "Calculator regula de trei", clear: "\u0218terge tot" },
};

export function isLanguageCode(text: string): text is LanguageCode {
  return (LANGUAGE_CODES as readonly string[]).includes(text);
}
