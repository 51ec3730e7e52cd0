// Prints the wall clock (milliseconds since the epoch) at which the page in a
// running chromium finished its load event and first painted content:
// performance.timeOrigin plus the navigation entry's loadEventEnd and plus
// the first-contentful-paint entry's start, read from the page itself over
// the DevTools protocol. Usage: node chromium_load_time.mjs <devtools-port> <url-prefix>
//
// Only the page's own clock is read, so when the connection is made does not
// change the figure; the script waits until the load event has ended.

import { createRequire } from 'node:module';

const require = createRequire(new URL('../web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [port, urlPrefix] = process.argv.slice(2);
const timeoutMs = 30_000;

function loadEndWallClock() {
  const [navigation] = performance.getEntriesByType('navigation');
  if (!navigation || navigation.loadEventEnd <= 0) return null;
  return performance.timeOrigin + navigation.loadEventEnd;
}

function firstContentfulPaintWallClock() {
  const [paint] = performance.getEntriesByName('first-contentful-paint');
  return paint ? performance.timeOrigin + paint.startTime : null;
}

async function findPage(browser, deadline) {
  while (Date.now() < deadline) {
    for (const context of browser.contexts()) {
      const page = context.pages().find((candidate) => candidate.url().startsWith(urlPrefix));
      if (page) return page;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no page under ${urlPrefix}`);
}

const deadline = Date.now() + timeoutMs;
try {
  const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`, { timeout: timeoutMs });
  const page = await findPage(browser, deadline);
  await page.waitForFunction(loadEndWallClock, null, { timeout: Math.max(1, deadline - Date.now()) });
  const loadEnd = await page.evaluate(loadEndWallClock);
  await page.waitForFunction(firstContentfulPaintWallClock, null, { timeout: Math.max(1, deadline - Date.now()) });
  const painted = await page.evaluate(firstContentfulPaintWallClock);
  // An error page has a load event too: make sure the app itself drew.
  const drawn = await page.evaluate(() => document.querySelector('#root')?.childElementCount ?? 0);
  if (drawn === 0) throw new Error(`the page at ${page.url()} drew nothing into #root`);
  console.log(`load-event-end ${loadEnd.toFixed(3)} first-contentful-paint ${painted.toFixed(3)}`);
  // Exits without closing anything: chromium keeps running, and the caller
  // measures its memory and then ends it.
  process.exit(0);
} catch (error) {
  console.error(`chromium_load_time: ${error.message}`);
  process.exit(1);
}
