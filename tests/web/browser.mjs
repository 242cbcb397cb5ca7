// Debian's chromium, headless, driven over the DevTools protocol through its
// pipe (file descriptors 3 and 4, messages ended by a NUL byte), and the local
// web server that serves the page: both started and ended by the test.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export class Browser {
  // With a fresh profile, removed when the browser is closed; or with the
  // profile `kept`, which outlives the browser (a later start finds its
  // service workers and caches there). `more` are further command-line flags.
  static async launch(kept = null, more = []) {
    const profile = kept ?? makeProfile();
    const flags = [
      "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      ...more, "--remote-debugging-pipe", `--user-data-dir=${profile}`, "about:blank",
    ];
    const child = spawn("chromium", flags, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    child.stderr.resume();
    const browser = new Browser(child, kept ? null : profile);
    const { targetInfos } = await browser.send("Target.getTargets");
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    browser.sessionId = sessionId;
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = "";
    child.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  // A command to the browser itself, or with `page` true to the page.
  send(method, params = {}, page = false) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (page) message.sessionId = this.sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  page(method, params) {
    return this.send(method, params, true);
  }

  // Resolves with the first event of this name on the page.
  event(method, timeout = 15000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} within ${timeout} ms`)), timeout);
      const listener = (message) => {
        if (message.method !== method) return;
        clearTimeout(timer);
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(message.params);
      };
      this.listeners.push(listener);
    });
  }

  // The value of a JavaScript expression in the page, promises awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.page("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true, userGesture: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async waitFor(expression, timeout = 15000) {
    const until = Date.now() + timeout;
    while (!(await this.evaluate(expression))) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // A browser on a throwaway profile is simply ended. One on a kept profile
  // is asked to close, so that it writes out its service workers and caches
  // first; a signal ends it if it has not within 10 s.
  async close() {
    if (this.child.exitCode === null) {
      const exited = new Promise((resolve) => this.child.once("exit", resolve));
      const throwaway = this.profile !== null;
      if (throwaway) this.child.kill("SIGTERM");
      else this.send("Browser.close").catch(() => {});
      const timer = setTimeout(() => this.child.kill("SIGTERM"), 10000);
      await exited;
      clearTimeout(timer);
    }
    if (this.profile) await removeProfile(this.profile);
  }
}

export function makeProfile() {
  return mkdtempSync(join(tmpdir(), "pocketcalc-chromium-"));
}

// After the browser has ended: its helper processes may still be writing the
// profile for a moment.
export async function removeProfile(profile) {
  for (let attempt = 0; ; attempt++) {
    try {
      rmSync(profile, { recursive: true, force: true });
      return;
    } catch (error) {
      if (attempt === 10) throw error;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
}

// python3 -m http.server on a free port of 127.0.0.1, a secure context.
export function serve(directory) {
  const child = spawn("/usr/bin/python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", directory, "0"], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  child.stderr.resume();
  return new Promise((resolve, reject) => {
    let output = "";
    child.on("exit", (code) => reject(new Error(`the web server ended with ${code}`)));
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const port = /port (\d+)/.exec(output);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => child.kill("SIGTERM") });
    });
  });
}
