import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

// The page goes to dist/ at the repository root, from which the host's build
// compresses every file into its asset table.
export default defineConfig({
  plugins: [react(), tailwindcss()],
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    // The page has no dynamic imports, so the preload helper would be dead weight.
    modulePreload: { polyfill: false },
  },
});
