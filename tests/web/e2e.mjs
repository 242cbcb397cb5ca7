// The calculator's web page in Debian's chromium, headless:
//
//   node tests/web/e2e.mjs PAGE_DIRECTORY KEYTRACE [ARGUMENT ...]
//
// Serves PAGE_DIRECTORY (build/web) from a local server, and checks the face
// against the desktop's pictures at device pixel ratios 1 and 2, typing by
// physical key under a US and a Russian layout, a click on every key area,
// the click rules, the help dialog, the error box and its modality, F1, copy
// and paste, the accessible names, installability and a reload with the
// server gone. The display after each key is compared with keytrace's. Prints
// one line per check and ends with "web e2e: N passed, N failed".
import { execFileSync } from "node:child_process";
import { Browser, serve } from "./browser.mjs";

const [directory, ...keytraceCommand] = process.argv.slice(2);
if (!directory || keytraceCommand.length === 0) {
  console.error("usage: node tests/web/e2e.mjs PAGE_DIRECTORY KEYTRACE [ARGUMENT ...]");
  process.exit(2);
}

let passed = 0;
let failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok    " : "FAILED"} ${name}${ok || !detail ? "" : `: ${detail}`}`);
}

// keytrace's display after each of the keys.
function traced(tokens) {
  if (tokens.length === 0) return [];
  const [program, ...rest] = keytraceCommand;
  const out = execFileSync(program, [...rest, ...tokens], { encoding: "utf8" });
  return out.trim().split("\n").map((line) => {
    const l = JSON.parse(line);
    return { LP: l.LP, LZ: l.LZ, LPZ: l.LPZ, dot: l.Shape1, fault: l.fault };
  });
}

const same = (a, b) => a.LP === b.LP && a.LZ === b.LZ && a.LPZ === b.LPZ && a.dot === b.dot;
const show = (d) => JSON.stringify({ LP: d.LP, LZ: d.LZ, LPZ: d.LPZ, dot: d.dot });

// Physical keys, their keytrace token, and what they type in each layout.
const KEYS = {
  Numpad0: ["0", "0", "0"], Numpad1: ["1", "1", "1"], Numpad2: ["2", "2", "2"], Numpad3: ["3", "3", "3"],
  Numpad4: ["4", "4", "4"], Numpad5: ["5", "5", "5"], Numpad6: ["6", "6", "6"], Numpad7: ["7", "7", "7"],
  Numpad8: ["8", "8", "8"], Numpad9: ["9", "9", "9"], NumpadAdd: ["+", "+", "+"],
  NumpadSubtract: ["-", "-", "-"], NumpadMultiply: ["*", "*", "*"], NumpadDivide: ["/", "/", "/"],
  Comma: [",", ",", "б"], Equal: ["=", "=", "="], Digit5: ["%", "5", "5"], Minus: ["sign", "-", "-"],
  Delete: ["C", "Delete", "Delete"], Backspace: ["back", "Backspace", "Backspace"],
  KeyC: ["pow", "c", "с"], KeyR: ["root", "r", "к"], KeyG: ["store", "g", "п"],
  KeyF: ["recall", "f", "а"], KeyH: ["mclear", "h", "р"],
  // Keys outside the map.
  Digit1: [null, "1", "1"], Enter: [null, "Enter", "Enter"], KeyQ: [null, "q", "й"],
  NumpadDecimal: [null, ".", ","],
};

class Calculator {
  constructor(browser) {
    this.b = browser;
    this.origin = [0, 0];
  }

  // Where the face stands in the viewport, which centres it.
  async locate() {
    this.origin = await this.b.evaluate(`(({left, top}) => [left, top])(face.getBoundingClientRect())`);
  }

  display() {
    return this.b.evaluate(`({LP: LP.textContent, LZ: LZ.textContent, LPZ: LPZ.textContent, dot: !Shape1.hidden})`);
  }

  async key(code, key, modifiers = 0) {
    const base = { code, key, modifiers };
    // Enter types a character, which is what activates a focused button.
    const typed = key === "Enter" ? { type: "keyDown", text: "\r" } : { type: "rawKeyDown" };
    await this.b.page("Input.dispatchKeyEvent", { ...typed, ...base });
    await this.b.page("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }

  async mouse(type, [x, y], button = "left", clickCount = 1) {
    x += this.origin[0];
    y += this.origin[1];
    await this.b.page("Input.dispatchMouseEvent", { type, x, y, button, clickCount, buttons: type === "mousePressed" ? 1 : 0 });
  }

  async click(point, button = "left", clickCount = 1) {
    await this.mouse("mousePressed", point, button, clickCount);
    await this.mouse("mouseReleased", point, button, clickCount);
  }

  async doubleClick(point) {
    await this.click(point, "left", 1);
    await this.click(point, "left", 2);
  }

  async fresh() {
    await this.key("F1", "F1");
  }
}

async function load(browser, url) {
  const loaded = browser.event("Page.loadEventFired");
  await browser.page("Page.navigate", { url });
  await loaded;
  await browser.waitFor(`document.documentElement.dataset.ready === "true"`);
}

async function metrics(browser, deviceScaleFactor) {
  await browser.page("Emulation.setDeviceMetricsOverride", { width: 320, height: 521, deviceScaleFactor, mobile: false });
}

// The share of pixels of the page's screenshot that differ from the picture.
async function compareFace(browser, picture, ratio) {
  await metrics(browser, ratio);
  await browser.waitFor(`picture.currentSrc.endsWith("${picture}") && picture.complete`);
  await browser.evaluate(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))`);
  const { data } = await browser.page("Page.captureScreenshot", { format: "png" });
  return browser.evaluate(`(async () => {
    const pixels = async (blob) => {
      const image = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const shot = await pixels(await (await fetch("data:image/png;base64,${data}")).blob());
    const face = await pixels(await (await fetch("${picture}")).blob());
    const width = Math.round(320 * ${ratio}), height = Math.round(521 * ${ratio});
    if (shot.width !== width || shot.height !== height) return "screenshot " + shot.width + "x" + shot.height;
    let differing = 0;
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++) {
        const s = (y * width + x) * 4, f = (y * face.width + x) * 4;
        for (let c = 0; c < 3; c++)
          if (Math.abs(shot.data[s + c] - face.data[f + c]) > 8) { differing++; break; }
      }
    return differing / (width * height);
  })()`);
}

async function checkFace(browser, url) {
  for (const [ratio, picture] of [[1, "face.png"], [2, "face@2x.png"]]) {
    await metrics(browser, ratio);
    await load(browser, url);
    const share = await compareFace(browser, picture, ratio);
    check(`screenshot at ratio ${ratio} matches ${picture}`, typeof share === "number" && share < 0.001, share);
  }
  await metrics(browser, 1);
  await load(browser, url);
}

async function checkTyping(calc) {
  for (const [layout, column] of [["US", 1], ["Russian", 2]]) {
    await calc.fresh();
    const codes = [
      "Numpad1", "Numpad2", "Comma", "Numpad5", "NumpadAdd", "Numpad3", "Equal", "KeyG", "Delete",
      "KeyF", "Minus", "KeyC", "Numpad2", "Equal", "KeyR", "Backspace", "Digit1", "Enter", "KeyQ",
      "NumpadDecimal", "NumpadMultiply", "Numpad4", "Digit5", "NumpadDivide", "Numpad8", "NumpadSubtract",
      "Numpad9", "Equal", "KeyH",
    ];
    const tokens = [];
    const expected = [];
    let wrong = "";
    for (const code of codes) {
      const [token] = KEYS[code];
      if (token) tokens.push(token);
      await calc.key(code, KEYS[code][column]);
      const shown = await calc.display();
      const want = tokens.length ? traced(tokens).at(-1) : { LP: "", LZ: "", LPZ: "", dot: false };
      expected.push(want);
      if (!wrong && !same(shown, want)) wrong = `after ${code}: ${show(shown)}, keytrace ${show(want)}`;
    }
    check(`typing by physical code, ${layout} layout`, !wrong, wrong);
  }
  await calc.fresh();
  await calc.key("Numpad7", "Home");
  await calc.key("NumpadDecimal", "Delete");
  await calc.key("Numpad7", "7");
  await calc.key("NumpadDecimal", "Delete");
  const cleared = await calc.display();
  await calc.key("Numpad7", "Home");
  check("Num Lock off: keypad digits do nothing, keypad decimal clears", same(cleared, { LP: "", LZ: "", LPZ: "", dot: false }) && (await calc.display()).LP === "");
}

const TOKENS = {
  LZP: ",", LRV: "=", LM: "-", LPL: "+", LY: "*", LR: "/", LPR: "%", LPA: "store", LPV: "recall",
  LZD: "back", LKK: "root", LK: "pow", LMP: "sign", LC: "C",
};

async function checkClicks(calc, layout) {
  await calc.fresh();
  const tokens = [];
  let wrong = "";
  for (const key of layout.keys) {
    tokens.push(TOKENS[key.name] ?? key.name.slice(1));
    await calc.click(centre(key.area));
    const shown = await calc.display();
    const want = traced(tokens).at(-1);
    if (!wrong && !same(shown, want)) wrong = `after ${key.name}: ${show(shown)}, keytrace ${show(want)}`;
  }
  check("a click on every key area gives keytrace's display", !wrong, wrong);

  const area = (name) => centre(layout.keys.find((k) => k.name === name).area);
  await calc.fresh();
  await calc.doubleClick(area("L7"));
  check("a double click on 7 types one 7", (await calc.display()).LP === "7");
  await calc.mouse("mousePressed", area("L8"));
  await calc.mouse("mouseReleased", area("L9"));
  check("press on 8 and release on 9 types nothing", (await calc.display()).LP === "7");
  await calc.click(area("L8"), "right");
  await calc.click(area("L8"), "middle");
  check("right and middle buttons raise nothing", (await calc.display()).LP === "7");
  await calc.click(area("LPA"));
  const stored = (await calc.display()).dot;
  await calc.fresh();
  await calc.key("Numpad7", "7");
  await calc.doubleClick(area("LPA"));
  check("a double click on П+ stores, then clears the memory", stored && !(await calc.display()).dot);
}

const centre = ([left, top, width, height]) => [left + Math.floor(width / 2), top + Math.floor(height / 2)];

async function checkHelp(calc, layout) {
  const b = calc.b;
  // A desktop-sized viewport, where the dialog has its full size beside the face.
  await b.page("Emulation.setDeviceMetricsOverride", { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false });
  await calc.locate();
  await calc.fresh();
  await calc.click(centre(layout.help));
  const help = await b.evaluate(`({open: help.open, modal: help.matches(":modal"), lines: Memo1.value.split("\\n"),
    width: Memo1.offsetWidth, height: Memo1.offsetHeight, focus: document.activeElement.id,
    caret: Memo1.selectionStart === 0 && Memo1.selectionEnd === 0})`);
  check("the help area opens the non-modal help dialog with 21 lines, 508 x 498, focused at its start",
    help.open && !help.modal && help.lines.length === 21 && help.lines[0] === "Управление калькулятором с клавиатуры." &&
      help.width === 508 && help.height === 498 && help.focus === "Memo1" && help.caret, JSON.stringify(help));
  await calc.key("Numpad7", "7");
  await calc.key("KeyC", "c", 2);
  const state = await b.evaluate(`({LP: LP.textContent, value: Memo1.value.length, focus: document.activeElement.id})`);
  check("keys work the calculator while the help has the focus", state.LP === "" && state.focus === "Memo1" && state.value === help.lines.join("\n").length, JSON.stringify(state));
  await b.evaluate(`Memo1.setSelectionRange(5, 5), 0`);
  await calc.click(centre(layout.help));
  check("a second click on the help area opens no second help and leaves it as it is",
    await b.evaluate(`help.open && document.querySelectorAll("dialog[open]").length === 1 && Memo1.selectionStart === 5`));
  await b.evaluate(`document.querySelector("#help .close").click(), 0`);
  await calc.click(centre(layout.help));
  const again = await b.evaluate(`({open: help.open, caret: Memo1.selectionStart})`);
  check("closed and opened again, the help starts at its beginning", again.open && again.caret === 0, JSON.stringify(again));
  await calc.key("F1", "F1");
  check("F1 starts the calculator afresh and closes the help", await b.evaluate(`!help.open && LP.textContent === ""`));
  await metrics(b, 1);
  await calc.locate();
}

async function checkErrorBox(calc, layout) {
  const b = calc.b;
  await calc.fresh();
  for (const [code, key] of [["Numpad9", "9"], ["NumpadSubtract", "-"], ["Numpad5", "5"], ["Numpad8", "8"], ["KeyR", "r"]])
    await calc.key(code, key);
  const want = traced(["9", "-", "5", "8", "root"]).at(-1);
  const box = await b.evaluate(`({open: error.open, modal: error.matches(":modal"), title: document.getElementById("error-title").textContent,
    text: document.getElementById("error-text").textContent, focus: document.activeElement.id})`);
  check("9 - 5 8 root opens the modal error box with keytrace's fault",
    box.open && box.modal && box.text === want.fault && box.title === "pocketcalc" && box.focus === "error-ok", `${JSON.stringify(box)} keytrace ${want.fault}`);
  const before = await calc.display();
  await calc.key("Numpad1", "1");
  await calc.key("Delete", "Delete");
  await calc.click(centre(layout.keys[0].area));
  await calc.click(centre(layout.help));
  await calc.key("Insert", "Insert", 8);
  await calc.key("F1", "F1");
  check("while the error box is open no key or click acts", same(await calc.display(), before) && (await b.evaluate(`error.open && !help.open`)));
  await calc.key("Enter", "Enter");
  await b.waitFor(`!error.open`);
  await calc.key("Numpad1", "1");
  check("after OK the keys act again", (await calc.display()).LP === traced(["9", "-", "5", "8", "root", "1"]).at(-1).LP);
}

async function checkClipboard(calc, layout, origin) {
  const b = calc.b;
  await b.send("Browser.grantPermissions", { origin, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
  await calc.fresh();
  for (const [code, key] of [["Numpad1", "1"], ["Numpad2", "2"], ["Comma", ","], ["Numpad5", "5"], ["Minus", "-"]])
    await calc.key(code, key);
  await b.evaluate(`navigator.clipboard.writeText("")`);
  await calc.key("Insert", "Insert", 2);
  await b.waitFor(`navigator.clipboard.readText().then((t) => t !== "")`, 5000).catch(() => {});
  check("Ctrl+Insert copies the shown number with its minus", (await b.evaluate(`navigator.clipboard.readText()`)) === "-12,5");
  await calc.key("Delete", "Delete");
  await b.evaluate(`navigator.clipboard.writeText("3,25")`);
  await calc.key("Insert", "Insert", 8);
  await b.waitFor(`LP.textContent === "3,25"`, 5000).catch(() => {});
  check("Shift+Insert pastes a number as its keys", (await calc.display()).LP === "3,25");
  await b.evaluate(`navigator.clipboard.writeText("abc")`);
  await calc.key("Insert", "Insert", 8);
  await new Promise((r) => setTimeout(r, 200));
  check("a text that is no number pastes nothing", (await calc.display()).LP === "3,25");

  await calc.click(centre(layout.keys[0].area), "right");
  const overKey = await b.evaluate(`!menu.hidden`);
  await calc.click([150, 60], "right");
  const overDisplay = await b.evaluate(`!menu.hidden && [...menu.querySelectorAll("button")].map((x) => x.textContent).join()`);
  await calc.key("Delete", "Delete");
  await b.evaluate(`navigator.clipboard.writeText("-7")`);
  await b.evaluate(`(menu.hidden = false, menu.querySelector("[data-action=paste]").click(), 0)`);
  await b.waitFor(`LP.textContent === "7"`, 5000).catch(() => {});
  const d = await calc.display();
  check("the context menu opens over the display panel only, and its Вставить pastes",
    !overKey && overDisplay === "Копировать,Вставить" && d.LZ + d.LP === "-7", `${overKey} ${overDisplay} ${show(d)}`);
}

async function checkAccessibility(calc, layout) {
  const b = calc.b;
  const tree = async () => (await b.page("Accessibility.getFullAXTree")).nodes.filter((n) => !n.ignored);
  const named = (nodes, role) => nodes.filter((n) => n.role?.value === role).map((n) => n.name?.value);
  await calc.fresh();
  await calc.click(centre(layout.help));
  let nodes = await tree();
  const buttons = named(nodes, "button");
  const missing = [...layout.keys.map((k) => k.caption), "Справка"].filter((c) => !buttons.includes(c));
  check("every key area is a button named by its caption", missing.length === 0, `missing ${missing.join(" ")}`);
  check("the display is a live region",
    nodes.some((n) => n.role?.value === "status" && n.properties?.some((p) => p.name === "live" && p.value.value === "polite")));
  const dialogs = named(nodes, "dialog");
  for (const [code, key] of [["Numpad9", "9"], ["NumpadSubtract", "-"], ["Numpad5", "5"], ["Numpad8", "8"], ["KeyR", "r"]])
    await calc.key(code, key);
  const alerts = named(await tree(), "alertdialog");
  check("the dialogs have their roles and names", dialogs.includes("Справка") && alerts.includes("pocketcalc"), `${dialogs} / ${alerts}`);
  await calc.key("Enter", "Enter");
  await b.waitFor(`!error.open`);
}

async function main() {
  const server = await serve(directory);
  const browser = await Browser.launch();
  const calc = new Calculator(browser);
  try {
    await browser.page("Page.enable");
    await metrics(browser, 1);
    await load(browser, server.url);
    const layout = JSON.parse(await browser.evaluate(`document.getElementById("keys").children.length && "x"`) && (await browser.evaluate(`(${readLayout})()`)));
    await checkFace(browser, server.url);
    await checkTyping(calc);
    await checkClicks(calc, layout);
    await checkHelp(calc, layout);
    await checkErrorBox(calc, layout);
    await checkClipboard(calc, layout, server.url.replace(/\/$/, ""));
    await checkAccessibility(calc, layout);
    const { installabilityErrors } = await browser.page("Page.getInstallabilityErrors");
    check("installable", installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
    await browser.waitFor(`navigator.serviceWorker.controller !== null || (location.reload(), false)`, 20000).catch(() => {});
    await load(browser, server.url);
    server.stop();
    await load(browser, server.url);
    await calc.key("Numpad4", "4");
    check("reloaded with the server gone, the page still works", (await calc.display()).LP === "4");
  } catch (error) {
    check("the run ended early", false, error.stack);
  } finally {
    server.stop();
    await browser.close();
  }
  console.log(`web e2e: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// The key areas as the page laid them out.
function readLayout() {
  const keys = [...document.querySelectorAll("#keys button")].map((b) => ({
    name: b.id, caption: b.textContent, area: [b.offsetLeft, b.offsetTop, b.offsetWidth, b.offsetHeight],
  }));
  const help = document.getElementById("Label1");
  return JSON.stringify({ keys, help: [help.offsetLeft, help.offsetTop, help.offsetWidth, help.offsetHeight] });
}

main();
