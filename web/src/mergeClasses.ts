import { clsx, type ClassValue } from "clsx";
import { createTailwindMerge, validators } from "tailwind-merge";

// tailwind-merge's default configuration knows every Tailwind utility and is
// about 25 kB of the script bundle. The page merges only the value field's class
// parts, so the merger here knows the utility families that those parts use and
// resolves them exactly as the default configuration does (the tests compare it
// with the default `twMerge` over those parts). A class of an unknown family is
// never dropped; it is only not checked for conflicts.

const any = [validators.isAny];

const mergeByFamily = createTailwindMerge(() => ({
  cacheSize: 64,
  theme: {},
  classGroups: {
    position: ["static", "fixed", "absolute", "relative", "sticky"],
    inset: [{ inset: any }],
    top: [{ top: any }],
    right: [{ right: any }],
    bottom: [{ bottom: any }],
    left: [{ left: any }],
    z: [{ z: any }],
    w: [{ w: any }],
    h: [{ h: any }],
    p: [{ p: any }],
    px: [{ px: any }],
    py: [{ py: any }],
    rounded: [{ rounded: ["", ...any] }],
    "outline-style": [{ outline: ["none", "hidden", "solid", "dashed", "dotted", "double"] }],
    transition: [{ transition: ["", "all", "colors", "opacity", "shadow", "transform", "none", validators.isArbitraryValue] }],
    duration: [{ duration: any }],
    "font-weight": [{ font: ["thin", "extralight", "light", "normal", "medium", "semibold", "bold", "extrabold", "black"] }],
    "font-size": [{ text: ["xs", "sm", "base", "lg", "xl", "2xl", "3xl", "4xl", "5xl", "6xl", "7xl", "8xl", "9xl"] }],
    "text-alignment": [{ text: ["left", "center", "right", "justify", "start", "end"] }],
    "text-color": [{ text: any }],
    "bg-color": [{ bg: any }],
    // Width before colour: "ring-2" is a width, "ring-blue-500/30" a colour.
    "ring-w": [{ ring: ["", validators.isNumber, validators.isArbitraryLength] }],
    "ring-color": [{ ring: any }],
    shadow: [{ shadow: any }],
    scale: [{ scale: any }],
    cursor: [{ cursor: any }],
    select: [{ select: ["none", "text", "all", "auto"] }],
  },
  conflictingClassGroups: {
    inset: ["top", "right", "bottom", "left"],
    p: ["px", "py"],
  },
  conflictingClassGroupModifiers: {},
  orderSensitiveModifiers: [],
}));

/** Joins the non-empty class parts, then drops earlier utilities that a later one overrides. */
export function mergeClasses(...parts: ClassValue[]): string {
  return mergeByFamily(clsx(parts));
}
