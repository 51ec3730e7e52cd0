// Real-browser checks of the built page (dist/) in Debian's chromium, driven by
// playwright-core: computed styles of the stylesheet's utilities, the keyboard
// order, the link's host call, and screenshots of both themes at 500x480.
// Run by `npm run test:browser`, which builds dist/ first.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serveDirectory } from "./staticServer.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const DIST = resolve(here, "../../../dist");
const RESULTS = resolve(here, "../../test-results");
const MAKER_ADDRESS = "https://nalto.ch/naltokavri?utm_source=naltokavri&utm_medium=app";
const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

let server;
let context;
let profile;

before(async () => {
  assert.ok(existsSync(join(DIST, "index.html")), `no build in ${DIST}: run npm run build first`);
  mkdirSync(RESULTS, { recursive: true });
  server = await serveDirectory(DIST);
  profile = mkdtempSync(join(tmpdir(), "kavri-chromium-"));
  // A persistent context is how playwright takes a user-data-dir of our own.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 500, height: 480 },
  });
});

after(async () => {
  await context?.close().catch(() => undefined);
  await server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

/** A fresh page on the app with the given stored theme; resolves once the entrance animations are over. */
async function openPage({ theme, colorScheme = "light", blockScript = false } = {}) {
  const page = await context.newPage();
  await page.emulateMedia({ colorScheme });
  if (blockScript) await page.route("**/assets/*.js", (route) => route.abort());
  await page.addInitScript(([storedTheme, address]) => {
    // Stands in for the window shell's bridge: records the calls it is given.
    window.__hostCalls = [];
    window.HostBridge = {
      invoke(command, args, options) {
        window.__hostCalls.push({ command, args: JSON.parse(JSON.stringify(args)), options: options ?? null });
        return args?.path === address ? Promise.resolve(null) : Promise.reject("refused");
      },
    };
    localStorage.clear();
    if (storedTheme) localStorage.setItem("kavri-theme", storedTheme);
    localStorage.setItem("kavri-lang", "en");
  }, [theme ?? null, MAKER_ADDRESS]);
  await page.goto(`${server.base}/`, { waitUntil: "load" });
  if (!blockScript) {
    await page.waitForSelector("input");
    // The card and the version line fade and slide in; they are over once no
    // animation runs and every animated style has reached its end value.
    await page.waitForFunction(
      () =>
        document.getAnimations().every((animation) => animation.playState !== "running") &&
        [...document.querySelectorAll("[style]")].every(
          (element) =>
            ["", "1"].includes(element.style.opacity) && ["", "none"].includes(element.style.transform),
        ),
      undefined,
      { polling: "raf", timeout: 10_000 },
    );
  }
  return page;
}

const style = (page, selector, property) =>
  page.$eval(selector, (element, name) => getComputedStyle(element).getPropertyValue(name), property);

const CARD = "div.rounded-3xl.p-8";

describe("page shell and stylesheet in chromium", () => {
  it("shows only the body colour #121212 before (and without) the script", async () => {
    const page = await openPage({ blockScript: true });
    assert.equal(await page.title(), "pilotapp");
    const head = await page.evaluate(() =>
      [...document.head.children].map((element) =>
        [element.tagName.toLowerCase(), ...[...element.attributes].map((attribute) => `${attribute.name}=${attribute.value.replace(/index-[\w-]+\./, "index-*.")}`)].join(" "),
      ),
    );
    assert.deepEqual(head, [
      "meta charset=UTF-8",
      "link rel=icon type=image/svg+xml href=/favicon.svg",
      "meta name=viewport content=width=device-width, initial-scale=1.0",
      "title",
      "script type=module crossorigin= src=/assets/index-*.js",
      "link rel=stylesheet crossorigin= href=/assets/index-*.css",
    ]);
    assert.deepEqual(await page.evaluate(() => [...document.body.children].map((element) => element.outerHTML)), ['<div id="root"></div>']);
    assert.equal(await page.$eval("html", (html) => html.lang), "en");
    assert.equal(await style(page, "body", "background-color"), "rgb(18, 18, 18)");
    assert.equal(await page.$eval("#root", (root) => root.childElementCount), 0);
    assert.equal(await style(page, "body", "overflow"), "hidden");
    await page.screenshot({ path: join(RESULTS, "no-script.png") });
    await page.close();
  });

  // Each row: what, theme, system colour scheme, selector, property, expected (value or test).
  const utilities = [
    ["dark: applies under the class dark", "dark", "light", CARD, "background-color", "rgb(30, 30, 30)"],
    ["dark: does not apply without it", "light", "light", CARD, "background-color", "rgb(255, 255, 255)"],
    ["dark: ignores the system's dark preference", "light", "dark", CARD, "background-color", "rgb(255, 255, 255)"],
    ["screen background, dark", "dark", "light", "div.h-screen", "background-color", "rgb(18, 18, 18)"],
    ["colour with opacity (dark:bg-black/20)", "dark", "light", "input", "background-color", "oklab(0 0 0 / 0.2)"],
    ["colour with opacity (border-black/5)", "light", "light", CARD, "border-top-color", "oklab(0 0 0 / 0.05)"],
    ["rounded-full", "dark", "light", 'button[title="Set as Result Field"]', "border-top-left-radius", (v) => parseFloat(v) > 1e6],
    ["h-screen", "dark", "light", "div.h-screen", "height", "480px"],
    ["text-3xl", "dark", "light", "h1", "font-size", "30px"],
    ["font of the root rule", "dark", "light", "input", "font-family", (v) => v.startsWith("Inter, system-ui")],
    ["bg-clip-text with text-transparent", "dark", "light", "h1", "color", "rgba(0, 0, 0, 0)"],
    ["scale-100", "dark", "light", 'button[title="Set as Result Field"]', "scale", "1"],
    ["max-w-md", "dark", "light", "div.max-w-md", "max-width", "448px"],
    [
      "grid-cols-[1fr_auto_1fr]",
      "dark",
      "light",
      "div.grid",
      "grid-template-columns",
      (v) => {
        const [left, middle, right] = v.split(" ").map(parseFloat);
        return Math.abs(left - right) < 0.5 && middle < left;
      },
    ],
  ];

  // One page per theme and system scheme, shared by the rows that need it.
  const pages = new Map();
  const pageFor = (theme, colorScheme) => {
    const key = `${theme} ${colorScheme}`;
    if (!pages.has(key)) pages.set(key, openPage({ theme, colorScheme }));
    return pages.get(key);
  };
  after(async () => {
    for (const page of pages.values()) await (await page).close();
  });

  for (const [what, theme, colorScheme, selector, property, expected] of utilities) {
    it(`${what}: ${property} of ${selector}`, async () => {
      const value = await style(await pageFor(theme, colorScheme), selector, property);
      if (typeof expected === "function") assert.ok(expected(value), `${property} is ${value}`);
      else assert.equal(value, expected);
    });
  }

  it("keeps hover styles inside @media (hover: hover) and applies them on hover", async () => {
    const page = await openPage({ theme: "light" });
    const found = await page.evaluate(() => {
      const rules = [];
      const walk = (list, media) => {
        for (const rule of list) {
          if (rule.selectorText?.includes("hover\\:bg-gray-400")) rules.push({ selector: rule.selectorText, media, value: rule.style.backgroundColor });
          if (rule.selectorText?.includes("grid-cols-")) rules.push({ selector: rule.selectorText, media, value: rule.style.gridTemplateColumns });
          if (rule.cssRules) walk(rule.cssRules, rule.media ? rule.media.mediaText : media);
        }
      };
      for (const sheet of document.styleSheets) walk(sheet.cssRules, null);
      return rules;
    });
    const hover = found.find((rule) => rule.selector.includes("hover\\:bg-gray-400"));
    assert.equal(hover.media, "(hover: hover)");
    assert.match(hover.selector, /:hover/);
    assert.equal(found.find((rule) => rule.selector.includes("grid-cols-")).value, "1fr auto 1fr");
    const marker = 'button[title="Set as Result Field"]';
    const resting = await style(page, marker, "background-color");
    await page.hover(marker);
    // The hover colour fades in (duration-300); it is there once no transition runs.
    await page.waitForFunction(
      (selector) => document.querySelector(selector).getAnimations().every((animation) => animation.playState !== "running"),
      marker,
      { polling: "raf", timeout: 10_000 },
    );
    const hovered = await style(page, marker, "background-color");
    assert.notEqual(hovered, resting);
    await page.close();
  });

  it("draws each icon as a shape that fills its view box and sits in its middle", async () => {
    for (const [theme, toggleIcon] of [["dark", "sun"], ["light", "moon"]]) {
      const page = await openPage({ theme });
      const boxes = await page.$$eval("button svg", (svgs) =>
        svgs.map((svg) => {
          const box = svg.querySelector("path").getBBox();
          const view = svg.viewBox.baseVal;
          return { x: box.x, y: box.y, width: box.width, height: box.height, size: view.width, left: view.x, top: view.y };
        }),
      );
      assert.equal(boxes.length, 2, `the clear button's icon and the ${toggleIcon}`);
      for (const box of boxes) {
        const what = `${theme}: ${JSON.stringify(box)}`;
        // Inside the view box, at least 70 % of it wide or high, and centred
        // within a tenth of it: an icon drawn for that box, not a stray stroke.
        assert.ok(box.x >= box.left && box.y >= box.top, what);
        assert.ok(box.x + box.width <= box.left + box.size && box.y + box.height <= box.top + box.size, what);
        assert.ok(Math.max(box.width, box.height) >= 0.7 * box.size, what);
        assert.ok(Math.abs(box.x + box.width / 2 - (box.left + box.size / 2)) <= box.size / 10, what);
        assert.ok(Math.abs(box.y + box.height / 2 - (box.top + box.size / 2)) <= box.size / 10, what);
      }
      await page.close();
    }
  });

  it("visits a, b, c, the clear button and the link with Tab once d is the result", async () => {
    const page = await openPage({ theme: "dark" });
    const focused = () =>
      page.evaluate(() => {
        const active = document.activeElement;
        if (active === document.body) return "body";
        if (active.tagName === "INPUT") return `input ${[...document.querySelectorAll("input")].indexOf(active)}`;
        return active.getAttribute("title") ?? active.textContent;
      });
    const visited = [await focused()];
    for (const text of ["2", "4", "3"]) {
      await page.keyboard.press("Tab");
      visited.push(await focused());
      await page.keyboard.type(text);
    }
    await page.waitForFunction(() => document.querySelectorAll("input")[3].value === "6");
    for (let i = 0; i < 2; i++) {
      await page.keyboard.press("Tab");
      visited.push(await focused());
    }
    assert.deepEqual(visited, ["body", "input 0", "input 1", "input 2", "Clear all", "nalto.ch"]);
    await page.close();
  });

  // Chromium is the engine of WebView2, so this is the tree that Narrator reads on Windows.
  it("names every control in Chromium's own accessibility tree, in German", async () => {
    const page = await openPage({ theme: "dark" });
    await page.selectOption("select", "de");
    const inputs = page.locator("input");
    for (const [index, text] of ["2", "4", "3"].entries()) await inputs.nth(index).fill(text);
    await page.waitForFunction(() => document.querySelectorAll("input")[3].value === "6");
    const cdp = await context.newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    // The list comes breadth first; walk it from the root for document order.
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const inOrder = (node) => [node, ...(node.childIds ?? []).flatMap((id) => (byId.has(id) ? inOrder(byId.get(id)) : []))];
    const property = (node, name) => node.properties?.find((entry) => entry.name === name)?.value.value;
    const controls = inOrder(nodes[0])
      .filter((node) => !node.ignored && ["textbox", "button", "link", "combobox"].includes(node.role?.value))
      .map((node) => [node.role.value, node.name?.value, node.description?.value ?? "", property(node, "readonly") === true]);
    const marker = (caption) => ["button", "Als Ergebnisfeld festlegen", caption, false];
    assert.deepEqual(controls, [
      ["button", "Alles l\u00f6schen", "", false],
      ["textbox", "WENN (A)", "", false], marker("WENN (A)"),
      ["textbox", "IST (B)", "", false], marker("IST (B)"),
      ["textbox", "DANN (C)", "", false], marker("DANN (C)"),
      ["textbox", "IST (D), berechnetes Ergebnis", "", true], ["button", "Ergebnisfeld", "IST (D)", false],
      ["button", "Zum hellen Modus wechseln", "Switch to Light Mode", false],
      ["link", "nalto.ch", "", false],
      ["combobox", "Sprache", "", false],
    ]);
    const status = nodes.find((node) => node.role?.value === "status");
    assert.equal(property(status, "live"), "polite");
    await page.waitForFunction(() => document.querySelector("[role=status]").textContent === "IST (D) = 6");
    await page.close();
  });

  it("sends plugin:shell|open with the maker's address and keeps the page's address", async () => {
    const page = await openPage({ theme: "dark" });
    const before = page.url();
    await page.click("a");
    await page.keyboard.press("Enter"); // the link has the focus now
    const calls = await page.evaluate(() => window.__hostCalls);
    assert.deepEqual(calls, [
      { command: "plugin:shell|open", args: { path: MAKER_ADDRESS }, options: null },
      { command: "plugin:shell|open", args: { path: MAKER_ADDRESS }, options: null },
    ]);
    assert.equal(page.url(), before);
    assert.equal(await page.evaluate(() => location.hash), "");
    await page.close();
  });

  it("skips the entrances and the result's transitions when the desktop asks for less motion", async () => {
    for (const reducedMotion of ["reduce", "no-preference"]) {
      const page = await context.newPage();
      await page.emulateMedia({ reducedMotion });
      await page.goto(`${server.base}/`, { waitUntil: "domcontentloaded" });
      await page.waitForSelector("input");
      // The first frame with the card: its frame and the version line either
      // already stand at their end state, or are still on their way in.
      const first = await page.evaluate(
        () =>
          new Promise((done) =>
            requestAnimationFrame(() =>
              done({
                card: document.querySelector("div.max-w-md.w-full.relative.mb-3").style.opacity,
                versionLine: document.querySelector("p.text-xs").style.opacity,
              }),
            ),
          ),
      );
      const marker = await style(page, "button.absolute.rounded-full", "transition-duration");
      if (reducedMotion === "reduce") {
        assert.deepEqual(first, { card: "1", versionLine: "1" }, "both at their end state from the start");
        assert.equal(marker, "0s");
      } else {
        assert.notEqual(first.card, "1", "the card fades in");
        assert.notEqual(first.versionLine, "1", "the version line fades in");
        assert.equal(marker, "0.3s");
      }
      await page.close();
    }
  });

  it("holds exactly the utilities that the page names", async () => {
    const page = await openPage({ theme: "dark" });
    const inputs = page.locator("input");
    for (const [index, text] of ["2", "4", "3"].entries()) await inputs.nth(index).fill(text);
    await page.waitForFunction(() => document.querySelectorAll("input")[3].value === "6");
    const { used, styled } = await page.evaluate(() => {
      const used = new Set();
      for (const element of document.querySelectorAll("#root [class]")) {
        for (const name of element.getAttribute("class").split(/\s+/)) if (name) used.add(name);
      }
      const styled = new Set();
      const walk = (list, inUtilities) => {
        for (const rule of list) {
          const utilities = inUtilities || rule.name === "utilities";
          if (utilities && rule.selectorText) {
            const match = /^\.((?:\\.|[^\\\s:.,>[(])+)/.exec(rule.selectorText);
            if (match) styled.add(match[1].replace(/\\(.)/g, "$1"));
          }
          if (rule.cssRules) walk(rule.cssRules, utilities);
        }
      };
      for (const sheet of document.styleSheets) walk(sheet.cssRules, false);
      return { used: [...used].sort(), styled: [...styled].sort() };
    });
    // "dark" is the theme's marker class, styled by our own rule outside the layers.
    assert.deepEqual(styled, used.filter((name) => name !== "dark"));
    await page.close();
  });

  for (const theme of ["dark", "light"]) {
    it(`takes a screenshot of the ${theme} theme at 500x480`, async () => {
      const page = await openPage({ theme });
      const inputs = page.locator("input");
      for (const [index, text] of ["3", "1", "1"].entries()) await inputs.nth(index).fill(text);
      await page.waitForFunction(() => document.querySelectorAll("input")[3].value === "0.3333");
      await page.evaluate(() => document.activeElement?.blur());
      // The focus ring and hover colours fade out; the picture is final once no transition runs.
      await page.waitForFunction(() => document.getAnimations().every((animation) => animation.playState !== "running"), undefined, {
        polling: "raf",
        timeout: 10_000,
      });
      const size = await page.evaluate(() => [innerWidth, innerHeight, document.documentElement.scrollHeight]);
      assert.deepEqual(size, [500, 480, 480]);
      await page.screenshot({ path: join(RESULTS, `${theme}.png`) });
      assert.equal(await page.$eval("body > #root > div", (outer) => outer.className), theme === "dark" ? "dark" : "");
      await page.close();
    });
  }
});
