import { isLanguageCode, type LanguageCode } from "./translations";

export type ThemeMode = "dark" | "light";

export const LANGUAGE_KEY = "kavri-lang";
export const THEME_KEY = "kavri-theme";

/** The part of Storage that the preferences use; tests hand in their own. */
export type PreferenceStorage = Pick<Storage, "getItem" | "setItem">;

// Blocked storage throws even on the property access, so it is looked up lazily
// and every failure counts as "nothing stored": the page then runs on its defaults.
function pageStorage(): PreferenceStorage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function readStored(key: string, storage: PreferenceStorage | null): string | null {
  try {
    return storage ? storage.getItem(key) : null;
  } catch {
    return null;
  }
}

/** Stores a preference; a storage that refuses the write only loses the choice for the next run. */
export function writePreference(key: string, value: string, storage: PreferenceStorage | null = pageStorage()): void {
  try {
    storage?.setItem(key, value);
  } catch {
    // Nothing to report: the page keeps working with the value in its state.
  }
}

function browserLanguage(): string {
  return typeof navigator === "undefined" ? "" : (navigator.language ?? "");
}

/** The stored code if it is exactly one of the six, else the browser's language, else "en". */
export function initialLanguage(
  storage: PreferenceStorage | null = pageStorage(),
  reportedLanguage: string = browserLanguage(),
): LanguageCode {
  const stored = readStored(LANGUAGE_KEY, storage);
  if (stored !== null && isLanguageCode(stored)) return stored;
  const primary = reportedLanguage.split("-")[0].toLowerCase();
  return isLanguageCode(primary) ? primary : "en";
}

/** Dark unless something other than exactly "dark" is stored. */
export function initialTheme(storage: PreferenceStorage | null = pageStorage()): ThemeMode {
  const stored = readStored(THEME_KEY, storage);
  return stored === null || stored === "dark" ? "dark" : "light";
}
