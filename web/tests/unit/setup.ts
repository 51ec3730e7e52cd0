import { afterEach } from "vitest";
import { cleanup } from "@testing-library/react";
import { MotionGlobalConfig } from "framer-motion";

// Animations only delay the DOM in jsdom; the browser checks see them run.
MotionGlobalConfig.skipAnimations = true;

afterEach(() => {
  // The solver and preference tests run without a DOM.
  if (typeof document === "undefined") return;
  cleanup();
  localStorage.clear();
});
