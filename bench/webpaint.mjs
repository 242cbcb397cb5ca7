// First contentful paint of the web page in headless chromium at device pixel
// ratio 1, in each profile:
//
//   cold:        a fresh profile, everything from the local server;
//   right after: the service worker in control, loaded as soon as it is ready,
//                while the first visit's own work may still take the cores;
//   later:       the service worker in control, a second after that;
//   restarted:   the browser started again on the same profile, so that the
//                worker and its cache come from disk.
//
// Beside the page, and by turns with it, a page of one line of text with a
// worker that caches it: what the browser itself needs in each case, the
// floor under any page.
//
// A headless chromium still builds its omnibox popup, a page of its own of
// about a hundred modules, in the first seconds after each start, and on a
// machine of two cores that work shows in every figure taken then. It has
// nothing to do with the page, so it is switched off here; --browser-as-is
// keeps it.
//
//   node bench/webpaint.mjs [--browser-as-is] [PAGE_DIRECTORY] [LOADS]
//
// Prints each case's median and quartiles. A benchmark, not a test: it
// asserts nothing.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser, makeProfile, removeProfile, serve } from "../tests/web/browser.mjs";

const asIs = process.argv[2] === "--browser-as-is";
const [directory = "build/web", loads = "5"] = process.argv.slice(asIs ? 3 : 2);
const flags = asIs ? [] : ["--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup"];

function writeFloorPage() {
  const folder = mkdtempSync(join(tmpdir(), "pocketcalc-floor-"));
  writeFileSync(
    join(folder, "index.html"),
    `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>-</title></head>` +
      `<body><p>Калькулятор</p><script>navigator.serviceWorker.register("sw.js")</script></body></html>\n`,
  );
  writeFileSync(
    join(folder, "sw.js"),
    `self.addEventListener("install", (e) => e.waitUntil(caches.open("floor").then((c) => c.addAll(["./", "./sw.js"])).then(() => self.skipWaiting())));
self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (e) => e.respondWith(caches.match(e.request).then((hit) => hit || fetch(e.request))));
`,
  );
  return folder;
}

async function paint(browser, url, controlled) {
  const loaded = browser.event("Page.loadEventFired");
  await browser.page("Page.navigate", { url });
  await loaded;
  await browser.waitFor(`performance.getEntriesByName("first-contentful-paint").length > 0`);
  // Whether the worker answered for the page itself (a worker that claims the
  // page as it starts would control a cold load by now).
  const [fcp, withWorker] = await browser.evaluate(
    `[performance.getEntriesByName("first-contentful-paint")[0].startTime, performance.getEntriesByType("navigation")[0].workerStart > 0]`,
  );
  if (withWorker !== controlled) throw new Error(`a load ${controlled ? "without" : "with"} the service worker`);
  return fcp;
}

async function start(profile) {
  const browser = await Browser.launch(profile, flags);
  await browser.page("Page.enable");
  await browser.page("Emulation.setDeviceMetricsOverride", { width: 320, height: 521, deviceScaleFactor: 1, mobile: false });
  return browser;
}

// One fresh profile through the four cases.
async function measure(url, cases) {
  const profile = makeProfile();
  try {
    let browser = await start(profile);
    try {
      cases.cold.push(await paint(browser, url, false));
      await browser.evaluate(`navigator.serviceWorker.ready.then(() => true)`);
      cases["right after"].push(await paint(browser, url, true));
      await new Promise((resolve) => setTimeout(resolve, 1000));
      cases.later.push(await paint(browser, url, true));
    } finally {
      await browser.close();
    }
    browser = await start(profile);
    try {
      cases.restarted.push(await paint(browser, url, true));
    } finally {
      await browser.close();
    }
  } finally {
    await removeProfile(profile);
  }
}

const floorFolder = writeFloorPage();
const pages = [
  { name: "this page", directory },
  { name: "one line", directory: floorFolder },
];
try {
  for (const page of pages) {
    page.server = await serve(page.directory);
    page.cases = { cold: [], "right after": [], later: [], restarted: [] };
  }
  for (let i = 0; i < Number(loads); i++) for (const page of pages) await measure(page.server.url, page.cases);
} finally {
  for (const page of pages) page.server?.stop();
  rmSync(floorFolder, { recursive: true, force: true });
}

const at = (values, share) => [...values].sort((a, b) => a - b)[Math.round((values.length - 1) * share)].toFixed(0);
console.log(`${loads} loads, ${asIs ? "the browser as it is" : "the omnibox popup switched off"}; median (quartiles) in ms`);
console.log(`${"".padEnd(13)}${pages.map((page) => page.name.padEnd(18)).join("")}`);
for (const name of Object.keys(pages[0].cases)) {
  const shown = pages.map(({ cases }) => `${at(cases[name], 0.5)} (${at(cases[name], 0.25)}–${at(cases[name], 0.75)})`);
  console.log(`${`${name}:`.padEnd(13)}${shown.map((s) => s.padEnd(18)).join("")}`);
}
