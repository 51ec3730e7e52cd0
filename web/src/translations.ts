import type { FieldKey } from "./proportionSolver";

export type LanguageCode = "en" | "de" | "fr" | "it" | "rm" | "ro";

/** The texts a sighted user sees that follow the language. */
export type TranslationRow = Record<FieldKey | "subtitle" | "clear", string>;

/**
 * Texts only assistive technology reads: names for the controls that show an
 * icon, a dot or a code instead of words, and the note that a box holds the
 * calculated result. Where the page already shows a tooltip in English, the
 * English text is that tooltip (`TOOLTIPS`), so the two never disagree.
 */
export interface AccessibleTexts {
  calculatedResult: string;
  setAsResultField: string;
  resultField: string;
  switchToLightMode: string;
  switchToDarkMode: string;
  language: string;
}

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

export const ACCESSIBLE_TEXTS: Readonly<Record<LanguageCode, AccessibleTexts>> = {
  en: {
    calculatedResult: "calculated result",
    setAsResultField: "Set as Result Field",
    resultField: "Result Field",
    switchToLightMode: "Switch to Light Mode",
    switchToDarkMode: "Switch to Dark Mode",
    language: "Language",
  },
  de: {
    calculatedResult: "berechnetes Ergebnis",
    setAsResultField: "Als Ergebnisfeld festlegen",
    resultField: "Ergebnisfeld",
    switchToLightMode: "Zum hellen Modus wechseln",
    switchToDarkMode: "Zum dunklen Modus wechseln",
    language: "Sprache",
  },
  fr: {
    calculatedResult: "r\u00e9sultat calcul\u00e9",
    setAsResultField: "D\u00e9finir comme champ de r\u00e9sultat",
    resultField: "Champ de r\u00e9sultat",
    switchToLightMode: "Passer au mode clair",
    switchToDarkMode: "Passer au mode sombre",
    language: "Langue",
  },
  it: {
    calculatedResult: "risultato calcolato",
    setAsResultField: "Imposta come campo del risultato",
    resultField: "Campo del risultato",
    switchToLightMode: "Passa alla modalit\u00e0 chiara",
    switchToDarkMode: "Passa alla modalit\u00e0 scura",
    language: "Lingua",
  },
  rm: {
    calculatedResult: "resultat calcul\u00e0",
    setAsResultField: "Definir sco champ da resultat",
    resultField: "Champ da resultat",
    switchToLightMode: "Midar al modus cler",
    switchToDarkMode: "Midar al modus stgir",
    language: "Lingua",
  },
  ro: {
    calculatedResult: "rezultat calculat",
    setAsResultField: "Seteaz\u0103 ca c\u00e2mp de rezultat",
    resultField: "C\u00e2mp de rezultat",
    switchToLightMode: "Comut\u0103 la modul luminos",
    switchToDarkMode: "Comut\u0103 la modul \u00eentunecat",
    language: "Limb\u0103",
  },
};

/** The tooltips of the result markers and the theme toggle, which stay English in every language. */
export const TOOLTIPS: Readonly<AccessibleTexts> = ACCESSIBLE_TEXTS.en;

export function isLanguageCode(text: string): text is LanguageCode {
  return (LANGUAGE_CODES as readonly string[]).includes(text);
}
