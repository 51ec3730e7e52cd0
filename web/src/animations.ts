// The screen's framer-motion settings: timed ease-out transitions.
// A duration alone takes framer-motion's default curve for these values, the
// same ease-out that the card names.

export const CARD_ENTRANCE = {
  initial: { opacity: 0, y: 20 },
  animate: { opacity: 1, y: 0 },
  transition: { duration: 0.5, ease: "easeOut" },
} as const;

export const VERSION_LINE_ENTRANCE = {
  initial: { opacity: 0 },
  animate: { opacity: 1 },
  transition: { delay: 0.3, duration: 0.5 },
} as const;

export const THEME_ICON_TURN = {
  initial: { opacity: 0, rotate: -45, scale: 0.8 },
  animate: { opacity: 1, rotate: 0, scale: 1 },
  exit: { opacity: 0, rotate: 45, scale: 0.8 },
  transition: { duration: 0.2 },
} as const;

/**
 * The same settings for a desktop that asks for less motion (the web view
 * reports it as prefers-reduced-motion: reduce): the element starts at its
 * end state and leaves at once, so nothing moves or fades.
 */
export function withoutMotion<Settings extends { transition: object }>(settings: Settings) {
  return { ...settings, initial: false, transition: { duration: 0 } } as const;
}
