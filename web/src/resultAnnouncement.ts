import { useEffect, useRef, type RefObject } from "react";

/** How long typing must pause before a changed result is read out. */
export const ANNOUNCEMENT_PAUSE_MS = 750;

/**
 * Puts `message` into the polite live region `region` once it has stayed the
 * same for a pause, so that a screen reader reads the result when the user
 * stops typing instead of after every keystroke. `key` says what the message
 * is about (the result field and its value): only a change of the key starts
 * a new announcement, so switching the language does not read the result
 * again. An empty key empties the region at once, so the same result showing
 * up again later is read out again.
 *
 * The region's text is written directly: it is nothing the screen draws, and
 * keeping it out of React's state keeps the screen's state what it is.
 */
export function useResultAnnouncement(region: RefObject<HTMLElement | null>, key: string, message: string) {
  const latestMessage = useRef(message);
  useEffect(() => {
    latestMessage.current = message;
  }, [message]);

  useEffect(() => {
    const element = region.current;
    if (!element) return;
    if (key === "") {
      element.textContent = "";
      return;
    }
    const timer = setTimeout(() => {
      element.textContent = latestMessage.current;
    }, ANNOUNCEMENT_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [region, key]);
}
