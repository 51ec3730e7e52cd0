import { defineConfig, type Plugin } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { optimize } from "@tailwindcss/node";

// Vite's own CSS minifier re-targets Tailwind's output (it adds light-dark
// fallbacks around `color-scheme` and rewrites `rounded-full`'s radius), so the
// stylesheet is minified by Tailwind's own optimiser instead, which keeps our values exactly as written.
function tailwindMinify(): Plugin {
  return {
    name: "naltokavri:tailwind-minify",
    apply: "build",
    enforce: "post",
    generateBundle(_options, bundle) {
      for (const file of Object.values(bundle)) {
        if (file.type === "asset" && file.fileName.endsWith(".css")) {
          file.source = optimize(String(file.source), { minify: true }).code;
        }
      }
    },
  };
}

// The page goes to dist/ at the repository root, from which the host's build
// compresses every file into its asset table.
export default defineConfig({
  plugins: [react(), tailwindcss(), tailwindMinify()],
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    cssMinify: false,
    // The page has no dynamic imports, so the preload helper would be dead weight.
    modulePreload: { polyfill: false },
  },
});
