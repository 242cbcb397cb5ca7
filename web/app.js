// The calculator's web page: a thin shell over the core (pocketcalc-core.js),
// which holds the calculator, the keyboard map, the click rules, the error
// box's modality and the paste rule. This script only turns the browser's
// events into the core's calls and draws what the core answers.

const $ = (id) => document.getElementById(id);

// The core's functions, each answering with one JSON frame.
async function loadCore() {
  const core = await globalThis.createCore();
  const call = (name, ...args) =>
    JSON.parse(core.ccall(name, "string", args.map((a) => (typeof a === "string" ? "string" : "number")), args));
  const text = (name) => core.ccall(name, "string", [], []);
  return { call, text, menuAt: (x, y) => core.ccall("pc_menu_at", "number", ["number", "number"], [x, y]) !== 0 };
}

function place(element, [left, top, width, height]) {
  Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
}

// Lays the key areas and labels out from the core's table.
function layOut(layout, activate) {
  const keys = $("keys");
  layout.keys.forEach((key, index) => {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "area";
    button.id = key.name;
    button.tabIndex = -1;
    button.textContent = key.caption;
    place(button, key.area);
    // A mouse click is the core's to judge from press and release; this is
    // the activation by assistive technology, which comes without a press.
    button.addEventListener("click", (event) => event.detail === 0 && activate(index));
    keys.append(button);
  });
  $("Label1").addEventListener("click", (event) => event.detail === 0 && activate(layout.keys.length));
  place($("Label1"), layout.help);
  place($("Shape1"), layout.dot);
  for (const [id, size] of [["LZ", 48], ["LP", 53], ["LPZ", 35]]) {
    place($(id), layout[id]);
    $(id).style.fontSize = `${size}px`;
  }
  $("LPZ").style.width = $("LPZ").style.height = "auto";
  $("Memo1").value = layout.helpText;
  // The windows' texts, as every shell has them from the core.
  $("face").setAttribute("aria-label", layout.mainCaption);
  $("Label1").textContent = layout.helpName;
  $("help-title").textContent = layout.helpCaption;
  $("Shape1").setAttribute("aria-label", layout.dotName);
  $("menu").querySelector("[data-action=copy]").textContent = layout.copy;
  $("menu").querySelector("[data-action=paste]").textContent = layout.paste;
}

class Page {
  constructor(core) {
    this.core = core;
    this.face = $("face");
  }

  draw(frame) {
    $("LP").textContent = frame.LP;
    $("LZ").textContent = frame.LZ;
    $("LPZ").textContent = frame.LPZ;
    $("Shape1").hidden = !frame.dot;
    if (frame.help) this.openHelp();
    if (frame.error) this.openError(frame.error);
    if (frame.close) this.closeWindow();
    if (frame.clipboard === "copy") this.copy();
    if (frame.clipboard === "paste") this.paste();
    return frame;
  }

  // The point of an event in the face's layout pixels.
  at(event) {
    const box = this.face.getBoundingClientRect();
    return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
  }

  onKeyDown(event) {
    this.hideMenu();
    const frame = this.draw(
      this.core.call("pc_key", event.code, event.key, event.ctrlKey ? 1 : 0, event.shiftKey ? 1 : 0),
    );
    if (frame.used) {
      event.preventDefault();
      event.stopPropagation();
    }
  }

  onMouseDown(event) {
    // The error box keeps the focus on its button, as a message box does.
    if ($("error").open && event.target !== $("error-ok")) event.preventDefault();
    if (!$("menu").contains(event.target)) this.hideMenu();
    if (!this.face.contains(event.target)) return;
    this.draw(this.core.call("pc_mouse_down", event.button, ...this.at(event), event.detail));
  }

  onMouseUp(event) {
    this.draw(this.core.call("pc_mouse_up", event.button, ...this.at(event)));
  }

  onContextMenu(event) {
    event.preventDefault();
    const [x, y] = this.at(event);
    if (!this.core.menuAt(x, y)) return;
    const menu = $("menu");
    Object.assign(menu.style, { left: `${event.clientX}px`, top: `${event.clientY}px` });
    menu.hidden = false;
    menu.querySelector("button").focus();
  }

  hideMenu() {
    $("menu").hidden = true;
  }

  async copy() {
    const shown = this.core.text("pc_copy");
    if (shown) await navigator.clipboard.writeText(shown);
  }

  async paste() {
    const text = await navigator.clipboard.readText();
    this.draw(this.core.call("pc_paste", text));
  }

  openHelp() {
    this.helpShown = true;
    const memo = $("Memo1");
    $("help").show();
    memo.scrollTop = 0;
    memo.focus();
    memo.setSelectionRange(0, 0);
  }

  // Told once, whichever way the help dialog was closed.
  helpClosed() {
    if (!this.helpShown) return;
    this.helpShown = false;
    this.draw(this.core.call("pc_help_closed"));
  }

  // Told once, by the OK button or by the dialog's own closing.
  errorClosed() {
    if (!this.errorShown) return;
    this.errorShown = false;
    this.draw(this.core.call("pc_error_closed"));
  }

  openError({ title, text }) {
    this.errorShown = true;
    $("error-title").textContent = title;
    $("error-text").textContent = text;
    $("error").showModal();
    $("error-ok").focus();
  }

  // Where the browser lets the page close itself (an installed app's window)
  // it closes; elsewhere the calculator starts again.
  closeWindow() {
    window.close();
    if (window.closed) return;
    this.hideMenu();
    this.helpShown = false;
    $("help").close();
    this.draw(this.core.call("pc_restart"));
  }
}

async function start() {
  const page = new Page(await loadCore());
  layOut(JSON.parse(page.core.text("pc_layout")), (target) =>
    page.draw(page.core.call("pc_activate", target)),
  );
  document.addEventListener("keydown", (e) => page.onKeyDown(e), true);
  document.addEventListener("mousedown", (e) => page.onMouseDown(e));
  document.addEventListener("mouseup", (e) => page.onMouseUp(e));
  page.face.addEventListener("contextmenu", (e) => page.onContextMenu(e));
  $("help").addEventListener("close", () => page.helpClosed());
  $("help").querySelector(".close").addEventListener("click", () => {
    $("help").close();
    page.helpClosed();
  });
  $("error").addEventListener("close", () => page.errorClosed());
  $("error-ok").addEventListener("click", (event) => {
    event.preventDefault();
    $("error").close();
    page.errorClosed();
  });
  $("menu").addEventListener("click", (event) => {
    const action = event.target.dataset.action;
    page.hideMenu();
    if (action) page[action]();
  });
  // An installed app's window takes the face's size.
  if (matchMedia("(display-mode: standalone)").matches)
    resizeTo(320 + outerWidth - innerWidth, 521 + outerHeight - innerHeight);
  document.documentElement.dataset.ready = "true";
}

if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");
start();
