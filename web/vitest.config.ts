import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

export default defineConfig({
  plugins: [react()],
  test: {
    environment: "jsdom",
    // Typing through Testing Library takes a few seconds when the machine is
    // busy (CI shares two cores with the web view tests); give it room rather
    // than fail on the 5-second default.
    testTimeout: 30_000,
    include: ["tests/unit/**/*.test.{ts,tsx}"],
    setupFiles: ["tests/unit/setup.ts"],
    reporters: ["default", "./tests/unit/summaryReporter.ts"],
  },
});
