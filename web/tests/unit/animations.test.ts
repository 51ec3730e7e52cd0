import { describe, expect, it } from "vitest";
import { CARD_ENTRANCE, THEME_ICON_TURN, VERSION_LINE_ENTRANCE, withoutMotion } from "../../src/animations";

describe("withoutMotion", () => {
  it("starts each animated element at its end state and lets it leave at once", () => {
    for (const settings of [CARD_ENTRANCE, VERSION_LINE_ENTRANCE, THEME_ICON_TURN]) {
      const still = withoutMotion(settings);
      expect(still.initial).toBe(false);
      expect(still.transition).toEqual({ duration: 0 });
      expect(still.animate).toEqual(settings.animate);
      expect("exit" in still ? still.exit : undefined).toEqual("exit" in settings ? settings.exit : undefined);
    }
    // The default settings themselves stay as they are.
    expect(CARD_ENTRANCE.initial).toEqual({ opacity: 0, y: 20 });
    expect(CARD_ENTRANCE.transition).toEqual({ duration: 0.5, ease: "easeOut" });
  });
});
