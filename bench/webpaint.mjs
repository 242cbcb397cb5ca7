// First contentful paint of the web page in headless chromium, cold (a fresh
// profile, everything from the local server) and with the service worker in
// control (a later visit), at device pixel ratio 1:
//
//   node bench/webpaint.mjs [PAGE_DIRECTORY] [LOADS]
//
// Prints each load's figure and the medians. A benchmark, not a test: it
// asserts nothing.
import { Browser, serve } from "../tests/web/browser.mjs";

const directory = process.argv[2] ?? "build/web";
const loads = Number(process.argv[3] ?? 5);

async function paint(browser, url) {
  const loaded = browser.event("Page.loadEventFired");
  await browser.page("Page.navigate", { url });
  await loaded;
  await browser.waitFor(`performance.getEntriesByName("first-contentful-paint").length > 0`);
  const [fcp, controlled] = await browser.evaluate(
    `[performance.getEntriesByName("first-contentful-paint")[0].startTime, navigator.serviceWorker.controller !== null]`,
  );
  return { fcp, controlled };
}

async function fresh() {
  const browser = await Browser.launch();
  await browser.page("Page.enable");
  await browser.page("Emulation.setDeviceMetricsOverride", { width: 320, height: 521, deviceScaleFactor: 1, mobile: false });
  return browser;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const figure = ({ fcp, controlled }, wanted) => {
  if (controlled !== wanted) throw new Error(`a load ${wanted ? "without" : "with"} the service worker`);
  return fcp;
};

const server = await serve(directory);
const cold = [];
const worker = [];
try {
  for (let i = 0; i < loads; i++) {
    const browser = await fresh();
    try {
      cold.push(figure(await paint(browser, server.url), false));
      await browser.evaluate(`navigator.serviceWorker.ready.then(() => true)`);
      worker.push(figure(await paint(browser, server.url), true));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
const shown = (values) => values.map((v) => v.toFixed(0)).join(" ");
console.log(`cold:                ${shown(cold)} ms, median ${median(cold).toFixed(0)} ms`);
console.log(`with service worker: ${shown(worker)} ms, median ${median(worker).toFixed(0)} ms`);
