// What the web measurements share: the page's folder served as a static host serves it
// (tools/web-serve.js), headless Chromium, the test page opened on a phone with saved
// preferences, the studio server unreachable and the CPU slowed down, and the page's side of
// playing it (window.grilloryBench: script commands, dumps, the buttons and orders a dump shows).
//
//   SITE      the web build's folder (build/web/site by default)
//   CHROMIUM  the browser (/usr/bin/chromium by default)
//   PLAIN=1   the build without vector instructions, as a browser without them loads it
'use strict';
const path = require('node:path');
const root = path.resolve(__dirname, '../..');
const { startServer } = require(path.join(root, 'tools/web-serve'));
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));

const site = process.env.SITE || path.join(root, 'build/web/site');

// "WIDTHxHEIGHT@DENSITY" (points and pixels a point) as numbers.
function parsePhone(text) {
  const match = /^(\d+)x(\d+)@([\d.]+)$/.exec(text);
  if (!match) throw new Error(`"${text}": expected a phone as WIDTHxHEIGHT@DENSITY, for example 360x640@2`);
  const [, width, height, density] = match.map(Number);
  return { width, height, density };
}

// The server and the browser (run with --expose-gc, so the page collects a dump's garbage
// outside the timed frames); close() stops both.
async function launch() {
  const server = await startServer(site);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--js-flags=--expose-gc'] });
  return { server, browser, close: async () => { await browser.close(); server.close(); } };
}

// The page's side (run in the page): the script commands, the buttons and the order's taps
// as a dump shows them.
function installBench() {
  const run = (line) => {
    const answer = Module.grilloryScript(line);
    if (answer) throw new Error(line + ': ' + answer);
  };
  const nodes = () => {
    run('dump /dump.json');
    const shown = JSON.parse(Module.FS.readFile('/dump.json', { encoding: 'utf8' })).nodes;
    // The dump's garbage is collected here, outside the timed frames.
    gc();
    return shown;
  };
  // A node that takes taps: shown, with an enabled collider.
  const live = (shown, nodePath) => {
    const entry = shown[nodePath];
    return Boolean(entry && entry.active && entry.collider && entry.collider.enabled);
  };
  // The order on a round panel's card, in the order it expects its items: the bottom bun, the
  // fillings shown on the card, the top bun, the drinks.
  const orderTaps = (shown, panel) => {
    const slot = new RegExp('^' + panel + '/Card/Sets/Set\\d+/(burger|drinks)/(\\d+)(\\[\\d+\\])?$');
    const fillings = [], adons = [];
    for (const [name, entry] of Object.entries(shown)) {
      const match = slot.exec(name);
      if (match && entry.active) (match[1] === 'burger' ? fillings : adons).push(match[2]);
    }
    return ['1', ...fillings, '2', ...adons];
  };
  window.grilloryBench = { run, nodes, live, orderTaps };
}

// A new browser profile on a phone, the given preferences saved by an earlier run (name ->
// whole number), the studio server unreachable; the test page opened (at `address`), its
// later screens' pictures and its music in place, window.grilloryBench set, and then the CPU
// slowed `throttle` times.
async function openTestPage(browser, server, { phone, throttle, prefs, address = '/?test' }) {
  const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.density, hasTouch: true, isMobile: true });
  await context.addInitScript((saved) => {
    for (const [name, value] of Object.entries(saved)) localStorage.setItem('grillory:' + name, 'i' + value);
  }, prefs);
  if (process.env.PLAIN) await context.addInitScript(() => { WebAssembly.validate = () => false; });
  await context.route('**/GSrvrsControl/**', (route) => route.abort());
  const page = await context.newPage();
  await page.goto(server.url + address);
  await page.waitForFunction(() => document.getElementById('status').classList.contains('hidden'), null, { timeout: 120000 });
  // The music pack comes after the pictures, after the first frame: waiting for it keeps its
  // decoding out of the measured frames.
  await page.waitForFunction(() => Module.grilloryMusic, null, { timeout: 120000 });
  await page.evaluate(installBench);
  // The page loads at the machine's speed: only what follows is measured.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  return { context, page, cdp };
}

const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
// The value at `fraction` of the sorted values (0.99: p99), the nearest rank as the native
// session benchmark takes it.
function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.round(fraction * (sorted.length - 1)))];
}

module.exports = { root, site, parsePhone, launch, openTestPage, mean, median, percentile };
