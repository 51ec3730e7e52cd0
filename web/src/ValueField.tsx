import { useId } from "react";
import type { FieldKey } from "./proportionSolver";
import { TOOLTIPS, type AccessibleTexts } from "./translations";
import { mergeClasses } from "./mergeClasses";
import { normalizeInput } from "./normalizeInput";

/** The entry box's class parts: four parts always, then one by state. */
export const ENTRY_BOX_PARTS = {
  always: [
    "w-full px-4 py-3 rounded-xl outline-none transition-all duration-300",
    "font-medium text-lg bg-gray-100 dark:bg-black/20",
    "hover:bg-gray-200 hover:dark:bg-black/40",
    "focus:ring-2 focus:ring-blue-500/50 focus:bg-white focus:dark:bg-black/60",
  ],
  calculated:
    "text-blue-600 dark:text-blue-400 ring-2 ring-blue-500/30 bg-blue-50/50 dark:bg-blue-500/10 cursor-default select-none transition-none",
  plain: "text-gray-900 dark:text-gray-100",
} as const;

/** The result marker's class parts: one part always, then one by state. */
export const RESULT_MARKER_PARTS = {
  always: "absolute -right-2 -top-2 w-4 h-4 rounded-full transition-all duration-300 outline-none z-10",
  calculated: "bg-blue-500 shadow-[0_0_10px_rgba(59,130,246,0.5)] scale-110 cursor-default",
  plain: "bg-gray-300 dark:bg-gray-600 hover:bg-gray-400 dark:hover:bg-gray-500 cursor-pointer scale-100 hover:scale-110",
} as const;

export interface ValueFieldProps {
  field: FieldKey;
  label: string;
  value: string;
  onChange: (text: string) => void;
  isCalculated: boolean;
  onSetResult: (field: FieldKey) => void;
  tabIndex: number;
  /** Names for assistive technology, in the current language. */
  accessibleTexts: Pick<AccessibleTexts, "calculatedResult" | "setAsResultField" | "resultField">;
}

/** One labelled entry box for a term, with its result marker. Holds no state. */
export function ValueField({
  field,
  label,
  value,
  onChange,
  isCalculated,
  onSetResult,
  tabIndex,
  accessibleTexts,
}: ValueFieldProps) {
  const captionId = useId();
  return (
    <div className="flex flex-col gap-1.5 w-full">
      {/* Deliberately not bound to the box: clicking the caption does not focus it.
          So the box carries the caption as its own name, and the marker points
          at the caption to say which term it belongs to. */}
      <label id={captionId} className="text-xs font-semibold tracking-wide text-gray-500 dark:text-gray-400 uppercase ml-1">
        {label}
      </label>
      <div className="relative">
        <input
          type="text"
          inputMode="decimal"
          value={value}
          placeholder="0"
          readOnly={isCalculated}
          tabIndex={isCalculated ? -1 : tabIndex}
          aria-label={isCalculated ? `${label}, ${accessibleTexts.calculatedResult}` : label}
          className={mergeClasses(
            ...ENTRY_BOX_PARTS.always,
            isCalculated ? ENTRY_BOX_PARTS.calculated : ENTRY_BOX_PARTS.plain,
          )}
          onChange={(event) => onChange(normalizeInput(event.target.value))}
        />
        <button
          tabIndex={-1}
          title={isCalculated ? TOOLTIPS.resultField : TOOLTIPS.setAsResultField}
          // The tooltip stays English in every language; the name follows the
          // language, and the caption (not the tooltip) becomes the description.
          aria-label={isCalculated ? accessibleTexts.resultField : accessibleTexts.setAsResultField}
          aria-describedby={captionId}
          className={mergeClasses(
            RESULT_MARKER_PARTS.always,
            isCalculated ? RESULT_MARKER_PARTS.calculated : RESULT_MARKER_PARTS.plain,
          )}
          onClick={() => onSetResult(field)}
        />
      </div>
    </div>
  );
}
