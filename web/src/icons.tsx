import { GenIcon, type IconType } from "react-icons/lib";

// The three icons of the screen, drawn by react-icons' renderer from
// their SVG data; no icon pack is bundled.

export const RestartIcon: IconType = GenIcon({
  tag: "svg",
  attr: { viewBox: "0 0 16 16", fill: "currentColor" },
  child: [
    {
      tag: "path",
      attr: {
        fillRule: "evenodd",
        clipRule: "evenodd",
        d: "M12.75 8a4.5 4.5 0 0 1-8.61 1.834l-1.391.565A6.001 6.001 0 0 0 14.25 8 6 6 0 0 0 3.5 4.334V2.5H2v4l.75.75h3.5v-1.5H4.352A4.5 4.5 0 0 1 12.75 8z",
      },
      child: [],
    },
  ],
});

// The sun and the moon share one root and differ only in their line drawing.
function lineIcon(d: string): IconType {
  return GenIcon({
    tag: "svg",
    attr: { fill: "none", viewBox: "0 0 24 24", strokeWidth: "2", stroke: "currentColor", "aria-hidden": "true" },
    child: [{ tag: "path", attr: { strokeLinecap: "round", strokeLinejoin: "round", d }, child: [] }],
  });
}

export const SunIcon: IconType = lineIcon(
  "M12 3v1m0 16v1m9-9h-1M4 12H3m15.364 6.364l-.707-.707M6.343 6.343l-.707-.707m12.728 0l-.707.707M6.343 17.657l-.707.707M16 12a4 4 0 11-8 0 4 4 0 018 0z",
);

export const MoonIcon: IconType = lineIcon(
  "M20.354 15.354A9 9 0 018.646 3.646 9.003 9.003 0 0012 21a9.003 9.003 0 008.354-5.646z",
);
