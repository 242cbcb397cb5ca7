// First contentful paint of the web page in headless chromium at device pixel
// ratio 1, in each profile:
//
//   cold:       a fresh profile, everything from the local server;
//   right after: the service worker in control, loaded as soon as it is ready,
//               while the first visit's own work may still take the cores;
//   later:      the service worker in control, a second after that;
//   restarted:  the browser started again on the same profile, so that the
//               worker and its cache come from disk.
//
//   node bench/webpaint.mjs [PAGE_DIRECTORY] [LOADS]
//
// Prints each load's figure and the medians. A benchmark, not a test: it
// asserts nothing.
import { Browser, makeProfile, removeProfile, serve } from "../tests/web/browser.mjs";

const directory = process.argv[2] ?? "build/web";
const loads = Number(process.argv[3] ?? 5);

async function paint(browser, url, controlled) {
  const loaded = browser.event("Page.loadEventFired");
  await browser.page("Page.navigate", { url });
  await loaded;
  await browser.waitFor(`performance.getEntriesByName("first-contentful-paint").length > 0`);
  const [fcp, withWorker] = await browser.evaluate(
    `[performance.getEntriesByName("first-contentful-paint")[0].startTime, navigator.serviceWorker.controller !== null]`,
  );
  if (withWorker !== controlled) throw new Error(`a load ${controlled ? "without" : "with"} the service worker`);
  return fcp;
}

async function start(profile) {
  const browser = await Browser.launch(profile);
  await browser.page("Page.enable");
  await browser.page("Emulation.setDeviceMetricsOverride", { width: 320, height: 521, deviceScaleFactor: 1, mobile: false });
  return browser;
}

const cases = { cold: [], "right after": [], later: [], restarted: [] };
const server = await serve(directory);
try {
  for (let i = 0; i < loads; i++) {
    const profile = makeProfile();
    try {
      let browser = await start(profile);
      try {
        cases.cold.push(await paint(browser, server.url, false));
        await browser.evaluate(`navigator.serviceWorker.ready.then(() => true)`);
        cases["right after"].push(await paint(browser, server.url, true));
        await new Promise((resolve) => setTimeout(resolve, 1000));
        cases.later.push(await paint(browser, server.url, true));
      } finally {
        await browser.close();
      }
      browser = await start(profile);
      try {
        cases.restarted.push(await paint(browser, server.url, true));
      } finally {
        await browser.close();
      }
    } finally {
      await removeProfile(profile);
    }
  }
} finally {
  server.stop();
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, values] of Object.entries(cases)) {
  const shown = values.map((v) => v.toFixed(0)).join(" ");
  console.log(`${`${name}:`.padEnd(13)}${shown} ms, median ${median(values).toFixed(0)} ms`);
}
