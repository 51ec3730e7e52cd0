import { describe, expect, it } from "vitest";
import { render } from "@testing-library/react";
import { MoonIcon, RestartIcon, SunIcon } from "../../src/icons";

// SVG path data: a moveto first, then only path commands and numbers.
const PATH_DATA = /^M[\d.\s,-]+[MmLlHhVvCcSsQqTtAaZz\d.\s,-]*$/;

const outline = { fill: "none", viewBox: "0 0 24 24", "stroke-width": "2", stroke: "currentColor", "aria-hidden": "true" };

describe("icons", () => {
  it.each([
    ["RestartIcon", RestartIcon, 20, { stroke: "currentColor", fill: "currentColor", "stroke-width": "0", viewBox: "0 0 16 16" },
      { "fill-rule": "evenodd", "clip-rule": "evenodd" }],
    ["SunIcon", SunIcon, 14, outline,
      { "stroke-linecap": "round", "stroke-linejoin": "round" }],
    ["MoonIcon", MoonIcon, 14, outline,
      { "stroke-linecap": "round", "stroke-linejoin": "round" }],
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
    // The shape itself is checked where it is drawn: the page checks in
    // Chromium that each icon's path fills its view box.
    const { d, ...attributes } = Object.fromEntries(Array.from(path.attributes).map((attribute) => [attribute.name, attribute.value]));
    expect(attributes).toEqual(pathAttributes);
    expect(d).toMatch(PATH_DATA);
  });

  it("draws three different shapes", () => {
    const shapes = [RestartIcon, SunIcon, MoonIcon].map((Icon) => render(<Icon size={14} />).container.querySelector("path")!.getAttribute("d"));
    expect(new Set(shapes).size).toBe(3);
  });
});
