import { useEffect, useRef, useState, type MouseEvent } from "react";
import { AnimatePresence, LazyMotion, domMin, m, useReducedMotion } from "framer-motion";
import {
  applyWriteBack,
  chooseResultField,
  clearAll,
  INITIAL_STATE,
  recompute,
  updateField,
  type FieldKey,
  type SolverState,
} from "./proportionSolver";
import { ACCESSIBLE_TEXTS, LANGUAGE_CODES, TOOLTIPS, TRANSLATIONS, type LanguageCode } from "./translations";
import { initialLanguage, initialTheme, LANGUAGE_KEY, THEME_KEY, writePreference, type ThemeMode } from "./preferences";
import { openAddress } from "./hostBridge";
import { MAKER_ADDRESS, MAKER_HOST, PRODUCT_NAME, PRODUCT_VERSION } from "./product";
import { ValueField } from "./ValueField";
import { MoonIcon, RestartIcon, SunIcon } from "./icons";
import { CARD_ENTRANCE, THEME_ICON_TURN, VERSION_LINE_ENTRANCE, withoutMotion } from "./animations";
import { useResultAnnouncement } from "./resultAnnouncement";

const EQUALS_CLASS = "text-2xl font-light text-gray-400 dark:text-gray-600 mt-5";

/** The page's only screen; it owns all of the page's state. */
export function CalculatorScreen() {
  // The terms and the result field live in one record so that a write-back can
  // merge into the latest state in a single update.
  const [solver, setSolver] = useState<SolverState>(INITIAL_STATE);
  const [language, setLanguage] = useState<LanguageCode>(() => initialLanguage());
  const [theme, setTheme] = useState<ThemeMode>(() => initialTheme());

  // After a drawing, in this order: language write, theme write, solver pass.
  useEffect(() => writePreference(LANGUAGE_KEY, language), [language]);
  useEffect(() => writePreference(THEME_KEY, theme), [theme]);
  useEffect(() => {
    const write = recompute(solver);
    // Merge into the latest state, so an edit that arrived meanwhile is kept
    // (and triggers a pass of its own).
    if (write) setSolver((latest) => applyWriteBack(latest, write));
  }, [solver]);

  // Follows the desktop's setting while the page runs.
  const lessMotion = useReducedMotion() === true;
  const cardEntrance = lessMotion ? withoutMotion(CARD_ENTRANCE) : CARD_ENTRANCE;
  const versionLineEntrance = lessMotion ? withoutMotion(VERSION_LINE_ENTRANCE) : VERSION_LINE_ENTRANCE;
  const themeIconTurn = lessMotion ? withoutMotion(THEME_ICON_TURN) : THEME_ICON_TURN;

  const texts = TRANSLATIONS[language];
  const spoken = ACCESSIBLE_TEXTS[language];
  const isDark = theme === "dark";

  const announcer = useRef<HTMLDivElement>(null);
  const result = solver.resultField;
  const resultValue = result ? solver.values[result] : "";
  useResultAnnouncement(
    announcer,
    result && resultValue !== "" ? `${result}=${resultValue}` : "",
    result ? `${texts[result]} = ${resultValue}` : "",
  );

  const field = (key: FieldKey, tabIndex: number) => (
    <ValueField
      field={key}
      label={texts[key]}
      value={solver.values[key]}
      onChange={(text) => setSolver((latest) => updateField(latest, key, text))}
      isCalculated={solver.resultField === key}
      onSetResult={(chosen) => setSolver((latest) => chooseResultField(latest, chosen))}
      tabIndex={tabIndex}
      accessibleTexts={spoken}
    />
  );

  const openMakerPage = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    // Fire and forget: the outcome of the open command is not shown.
    openAddress(MAKER_ADDRESS).catch(() => undefined);
  };

  return (
    <LazyMotion features={domMin}>
      <div className={isDark ? "dark" : ""}>
        <div className="h-screen overflow-hidden bg-white dark:bg-[#121212] flex flex-col items-center justify-start pt-4 pb-5 px-4 selection:bg-blue-500/30 relative transition-colors duration-300 text-gray-900 dark:text-gray-100">
          <m.div {...cardEntrance} className="max-w-md w-full relative mb-3">
            <div className="absolute inset-0 bg-gradient-to-tr from-blue-500/5 to-purple-500/5 rounded-3xl blur-3xl -z-10" />
            <div className="rounded-3xl bg-white dark:bg-[#1e1e1e] backdrop-blur-xl shadow-2xl p-8 border border-black/5 dark:border-white/5 transition-colors duration-300">
              <div className="flex justify-between items-center mb-8">
                <div>
                  <h1 className="text-3xl font-bold bg-gradient-to-r from-blue-400 to-purple-400 text-transparent bg-clip-text">
                    {PRODUCT_NAME}
                  </h1>
                  <p className="text-gray-500 dark:text-gray-400 text-sm mt-1 font-medium">{texts.subtitle}</p>
                </div>
                <button
                  tabIndex={5}
                  title={texts.clear}
                  className="p-2 rounded-full hover:bg-gray-100 dark:hover:bg-gray-800 transition-colors text-gray-400 hover:text-gray-900 dark:hover:text-white outline-none focus:ring-2 focus:ring-blue-500"
                  onClick={() => setSolver(clearAll())}
                >
                  <RestartIcon size={20} />
                </button>
              </div>
              <div className="relative">
                <div className="grid grid-cols-[1fr_auto_1fr] gap-4 items-center mb-4">
                  {field("a", 1)}
                  <div className={EQUALS_CLASS}>=</div>
                  {field("b", 2)}
                  <div className="col-span-3 h-px bg-gradient-to-r from-transparent via-gray-200 dark:via-gray-700 to-transparent my-2" />
                  {field("c", 3)}
                  <div className={EQUALS_CLASS}>=</div>
                  {field("d", 4)}
                </div>
              </div>
            </div>
          </m.div>
          <div className="w-full max-w-md relative flex items-center justify-center mt-2 px-2">
            <div className="absolute left-2 flex items-center">
              <button
                tabIndex={-1}
                title={isDark ? TOOLTIPS.switchToLightMode : TOOLTIPS.switchToDarkMode}
                aria-label={isDark ? spoken.switchToLightMode : spoken.switchToDarkMode}
                className="flex items-center justify-center bg-white dark:bg-[#1e1e1e] text-gray-400 border border-black/10 dark:border-white/10 rounded-lg p-1.5 hover:text-gray-900 dark:hover:text-gray-200 transition-colors shadow-sm focus:outline-none"
                onClick={() => setTheme((current) => (current === "dark" ? "light" : "dark"))}
              >
                <AnimatePresence mode="wait">
                  <m.div key={theme} {...themeIconTurn}>
                    {isDark ? <SunIcon size={14} /> : <MoonIcon size={14} />}
                  </m.div>
                </AnimatePresence>
              </button>
            </div>
            <m.p {...versionLineEntrance} className="text-xs text-gray-400 dark:text-gray-500 text-center">
              {`Version ${PRODUCT_VERSION} by `}
              <a
                href="#"
                className="text-blue-500 dark:text-blue-400 hover:text-blue-600 dark:hover:text-blue-300 transition-colors"
                onClick={openMakerPage}
              >
                {MAKER_HOST}
              </a>
            </m.p>
            <div className="absolute right-2 flex items-center">
              <select
                tabIndex={-1}
                aria-label={spoken.language}
                value={language}
                className="bg-white dark:bg-[#1e1e1e] text-gray-400 border border-black/10 dark:border-white/10 rounded-lg px-2 py-1 text-xs outline-none hover:text-gray-900 dark:hover:text-gray-200 transition-colors cursor-pointer appearance-none shadow-sm"
                onChange={(event) => setLanguage(event.target.value as LanguageCode)}
              >
                {LANGUAGE_CODES.map((code) => (
                  <option key={code} value={code}>
                    {code.toUpperCase()}
                  </option>
                ))}
              </select>
            </div>
          </div>
        </div>
        {/* Read out by screen readers only, once typing pauses; out of the layout. */}
        <div ref={announcer} role="status" aria-live="polite" className="sr-only" />
      </div>
    </LazyMotion>
  );
}
