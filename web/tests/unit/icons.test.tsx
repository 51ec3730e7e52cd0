import { describe, expect, it } from "vitest";
import { render } from "@testing-library/react";
import { MoonIcon, RestartIcon, SunIcon } from "../../src/icons";

const outline = { fill: "none", viewBox: "0 0 24 24", "stroke-width": "2", stroke: "currentColor", "aria-hidden": "true" };

describe("icons", () => {
  it.each([
    ["RestartIcon", RestartIcon, 20, { stroke: "currentColor", fill: "currentColor", "stroke-width": "0", viewBox: "0 0 16 16" },
      { "fill-rule": "evenodd", "clip-rule": "evenodd", d: "M12.75 8a4.5 4.5 0 0 1-8.61 1.834l-1.391.565A6.001 6.001 0 0 0 14.25 8 6 6 0 0 0 3.5 4.334V2.5H2v4l.75.75h3.5v-1.5H4.352A4.5 4.5 0 0 1 12.75 8z" }],
    ["SunIcon", SunIcon, 14, outline,
      { "stroke-linecap": "round", "stroke-linejoin": "round", d: "M12 3v1m0 16v1m9-9h-1M4 12H3m15.364 6.364l-.707-.707M6.343 6.343l-.707-.707m12.728 0l-.707.707M6.343 17.657l-.707.707M16 12a4 4 0 11-8 0 4 4 0 018 0z" }],
    ["MoonIcon", MoonIcon, 14, outline,
      { "stroke-linecap": "round", "stroke-linejoin": "round", d: "M20.354 15.354A9 9 0 018.646 3.646 9.003 9.003 0 0012 21a9.003 9.003 0 008.354-5.646z" }],
  ])("%s draws its SVG data", (_name, Icon, size, rootAttributes, pathAttributes) => {
    const { container } = render(<Icon size={size} />);
    const svg = container.querySelector("svg")!;
    expect(svg.namespaceURI).toBe("http://www.w3.org/2000/svg");
    expect(svg.getAttribute("width")).toBe(String(size));
    expect(svg.getAttribute("height")).toBe(String(size));
    for (const [name, value] of Object.entries(rootAttributes)) expect(svg.getAttribute(name), name).toBe(value);
    expect(svg.children).toHaveLength(1);
    const path = svg.children[0];
    expect(path.tagName).toBe("path");
    expect(Object.fromEntries(Array.from(path.attributes).map((attribute) => [attribute.name, attribute.value]))).toEqual(pathAttributes);
  });
});
