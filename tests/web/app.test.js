// The web page as a phone app, in a real browser (Debian's Chromium, headless): what a first
// visit downloads, the loading screen, installing, offline play after the first visit, the
// sounds as the browser decodes them, and the audio output. The page is served by the project's
// static server (tools/web-serve.js) on a free port of 127.0.0.1, which counts what it sends;
// the studio's server is unreachable, as on a phone without a network.
//
//   SITE      the web build's folder
//   ASSETS    the native build's assets, whose sounds the decoded ones must match
//   CHROMIUM  the browser (default /usr/bin/chromium)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const { startServer } = require('../../tools/web-serve');
const { chromium } = require('playwright-core');
const { camera, phone, waitForFirstFrame, waitForPictures, run, dump, orderTaps } = require('./game');

const site = process.env.SITE;
const assets = process.env.ASSETS;
const timer = camera + 'TimerMode';

let browser;
let server;

// A server of the site that counts the bytes of the answer bodies it sends, with the requests.
async function countingServer() {
  const counting = await startServer(site);
  counting.sent = { bytes: 0, requests: [] };
  counting.on('request', (request, response) => {
    response.on('finish', () => {
      const length = Number(response.getHeader('Content-Length') || 0);
      counting.sent.bytes += request.method === 'HEAD' || response.statusCode === 304 ? 0 : length;
      counting.sent.requests.push(`${response.statusCode} ${request.url} ${length} ${response.getHeader('Content-Encoding') || ''}`);
    });
  });
  return counting;
}

test.before(async () => {
  server = await startServer(site);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A phone past its fourth won day (Timer is open) that answered the consent question. An
// installable page needs a profile on disk (`persistent`): a private one cannot install.
async function newPhone({ persistent = false } = {}) {
  let context;
  if (persistent) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grillory-profile-'));
    context = await chromium.launchPersistentContext(profile, { ...phone, executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
    const close = context.close.bind(context);
    context.close = async () => {
      await close();
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    };
  } else context = await browser.newContext(phone);
  await context.addInitScript(() => {
    if (localStorage.getItem('grillory:TotalDaysCount')) return;
    localStorage.setItem('grillory:TotalDaysCount', 'i5');
    localStorage.setItem('grillory:USERCONSENT', 'i1');
  });
  // Each creative address the house adverts asked for, and how often.
  context.houseAdAsks = {};
  await context.route('**/GSrvrsControl/**', (route) => {
    const url = route.request().url();
    if (url.includes('/ADN/HouseAds/')) context.houseAdAsks[url] = (context.houseAdAsks[url] || 0) + 1;
    route.abort('internetdisconnected');
  });
  return context;
}

// Page errors and console errors of the page's own go to page.problems; the browser's line for
// each request that failed (the studio's server is out of reach) to page.failedLoads.
function watch(page) {
  page.problems = [];
  page.logs = [];
  page.failedLoads = [];
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    page.logs.push(`[${message.type()}] ${message.text()}`);
    if (message.type() !== 'error') return;
    if (message.text().startsWith('Failed to load resource')) page.failedLoads.push(message.text());
    else page.problems.push('console error: ' + message.text());
  });
}

async function openGame(context, from = server) {
  const page = await context.newPage();
  watch(page);
  await page.goto(from.url + '/?test');
  await waitForFirstFrame(page);
  await waitForPictures(page);
  return page;
}

// Taps through the order on the Timer card: bottom bun, fillings, top bun, add-ons.
async function serveOrder(page) {
  for (const item of orderTaps(await dump(page), timer)) await run(page, `tapnode ${timer}/Buttons/${item}`);
  await run(page, 'wait 1.5');
}

// A Timer round from the main menu to the score board: three orders served, then the clock runs out.
async function playTimerRound(page) {
  await run(page, `tapnode ${camera}MainMenu/PlayBtn`);
  await run(page, 'wait 0.5');
  await run(page, `tapnode ${camera}ModeSelection/Modes/TimerBtn`);
  await run(page, 'wait 4.5');
  for (let order = 0; order < 3; ++order) await serveOrder(page);
  let nodes = await dump(page);
  assert.notEqual(nodes[timer + '/TopBar/Score'].text, '0', 'the served orders score');
  const clock = nodes[timer + '/TopBar/Timer'].text;
  await run(page, `wait ${Number(clock.slice(0, 2)) * 60 + Number(clock.slice(3, 5))}`);
  for (let i = 0; i < 10 && !nodes[camera + 'ScoreBoard']; ++i) {
    await run(page, 'wait 2');
    nodes = await dump(page);
  }
  assert.ok(nodes[camera + 'ScoreBoard'], `the round ends on the score board (the clock showed ${clock})`);
}

async function keptFiles(page) {
  return page.evaluate(async () => {
    const names = [];
    for (const name of await caches.keys())
      for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname.slice(1));
    return names;
  });
}

test('a first visit downloads under 2.5 MB and installs; without the network a reload plays a Timer round', async (t) => {
  const context = await newPhone({ persistent: true });
  const own = await countingServer();
  const sent = own.sent;
  const page = await openGame(context, own);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium finds the page not installable');
  // Everything a visit fetches: the music after the first frame, the kept files, the icons.
  await page.waitForFunction(() => Module.grilloryMusic === 'loaded', null, { timeout: 30000 });
  const module = await page.evaluate(() => [...document.scripts].map((script) => script.src).find((src) => /grillory\./.test(src)));
  for (let i = 0; i < 100 && !(await keptFiles(page)).some((name) => name.endsWith('.wasm')); ++i) await page.waitForTimeout(100);
  const kept = await keptFiles(page);
  assert.ok(kept.includes(new URL(module).pathname.slice(1)), `the module is not kept for offline play: ${kept.join(' ')}`);
  const firstVisit = sent.bytes;
  t.diagnostic(`a first visit downloads ${firstVisit} bytes`);
  assert.ok(firstVisit < 2.5e6, `a first visit downloads ${firstVisit} bytes:\n${sent.requests.join('\n')}`);
  assert.ok(sent.requests.every((line) => !/\.(wasm|pack|js) \d+ $/.test(line)), `a file went out uncompressed:\n${sent.requests.join('\n')}`);
  assert.deepEqual(page.problems, []);

  // The network is cut: the server is gone.
  own.closeAllConnections();
  await new Promise((resolve) => own.close(resolve));
  await page.reload();
  await waitForFirstFrame(page);
  await waitForPictures(page);
  await run(page, 'wait 0.5');
  assert.ok((await dump(page))[camera + 'MainMenu'].active, 'the reload reaches the main menu');
  context.houseAdAsks = {};
  await playTimerRound(page);
  // About 80 seconds of play without a network: each advert picture asked for once, and once
  // more after its first back-off at most.
  for (const [url, asks] of Object.entries(context.houseAdAsks)) assert.ok(asks <= 2, `${url} was asked for ${asks} times`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the manifest names the app, its portrait screen and its icons, all made for the page', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Grillory');
  assert.equal(manifest.orientation, 'portrait');
  const icons = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(site, icon.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  for (const link of ['rel="manifest"', 'rel="icon"', 'rel="apple-touch-icon"']) assert.ok(page.includes(link), link);
});

test("the loading screen shows the game's name at once and a progress bar that fills", async () => {
  const context = await newPhone();
  // The WebAssembly is held back until the page has painted, so what shows comes from the page
  // alone, before any of the game has arrived.
  let releaseWasm;
  const painted = new Promise((resolve) => (releaseWasm = resolve));
  await context.route(/\.wasm$/, async (route) => {
    await painted;
    route.continue();
  });
  const page = await context.newPage();
  watch(page);
  await page.goto(server.url + '/?test', { waitUntil: 'commit' });
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
  const shown = await page.evaluate(() => ({
    name: document.querySelector('#status h1').textContent,
    loading: !document.getElementById('status').classList.contains('hidden'),
    fill: document.getElementById('fill').style.width,
  }));
  assert.equal(shown.name, 'Grillory');
  assert.ok(shown.loading, 'the loading screen is up');
  assert.ok(parseFloat(shown.fill || '0') < 100, 'the bar is full before the WebAssembly came');
  releaseWasm();
  await waitForFirstFrame(page);
  assert.equal(parseFloat(await page.evaluate(() => document.getElementById('fill').style.width)), 100);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The 16-bit samples of a WAV file the game reads.
function samplesOf(bytes) {
  const buffer = Buffer.from(bytes);
  let at = 12;
  while (buffer.toString('latin1', at, at + 4) !== 'data') at += 8 + buffer.readUInt32LE(at + 4);
  const samples = new Int16Array(buffer.readUInt32LE(at + 4) / 2);
  for (let i = 0; i < samples.length; ++i) samples[i] = buffer.readInt16LE(at + 8 + 2 * i);
  return samples;
}

function rms(samples) {
  let sum = 0;
  for (const value of samples) sum += value * value;
  return Math.sqrt(sum / samples.length);
}

// How well `decoded` follows `source` when shifted by `lag` frames (1 is the same wave).
function correlation(source, decoded, lag) {
  let both = 0, a = 0, b = 0;
  for (let i = 100; i < source.length - 100; ++i) {
    both += source[i] * decoded[i + lag];
    a += source[i] * source[i];
    b += decoded[i + lag] * decoded[i + lag];
  }
  return both / Math.sqrt(a * b || 1);
}

// The error of the decoded step between neighbouring samples that 99 % of the clip stays below.
function usualStepError(source, decoded) {
  const errors = [];
  for (let i = 1; i < source.length; ++i) errors.push(Math.abs(decoded[i] - decoded[i - 1] - (source[i] - source[i - 1])));
  errors.sort((x, y) => x - y);
  return errors[Math.floor(errors.length * 0.99)];
}

test('the sounds the browser decodes keep the source clips: length, level, timing and the loop seam', async (t) => {
  const context = await newPhone();
  const page = await openGame(context);
  await page.waitForFunction(() => Module.grilloryMusic === 'loaded', null, { timeout: 30000 });
  const cases = [
    { clip: 'menu_music', loop: true },
    { clip: 'game_music', loop: true },
    { clip: 'end_music', loop: true },
    { clip: 'blender', loop: true },
    { clip: 'coins', loop: false },
    { clip: 'button_click', loop: false },
  ];
  for (const { clip, loop } of cases) {
    await t.test(clip, async () => {
      const source = samplesOf(fs.readFileSync(path.join(assets, 'sounds', clip + '.wav')));
      const bytes = await page.evaluate((file) => Array.from(Module.FS.readFile(file)), `/assets/sounds/${clip}.wav`);
      const decoded = samplesOf(bytes);
      assert.equal(decoded.length, source.length, 'the length in frames');
      const level = 20 * Math.log10(rms(decoded) / rms(source));
      assert.ok(Math.abs(level) < 1.5, `the level differs by ${level.toFixed(2)} dB`);
      // The codec may turn the phase of high tones a little, never the timing.
      let best = { lag: 0, value: -1 };
      for (let lag = -50; lag <= 50; ++lag) {
        const value = correlation(source, decoded, lag);
        if (value > best.value) best = { lag, value };
      }
      assert.ok(Math.abs(best.lag) <= 2, `the clip is shifted by ${best.lag} frames`);
      assert.ok(best.value > 0.95, `the decoded clip follows the source at ${best.value.toFixed(3)}`);
      if (loop) {
        // The step from the last frame to the first is the source's, within the codec's usual error.
        const end = source.length - 1;
        const seam = Math.abs(decoded[0] - decoded[end] - (source[0] - source[end]));
        const usual = usualStepError(source, decoded);
        assert.ok(seam <= usual, `the loop's seam is off by ${seam} (elsewhere under ${usual})`);
      }
    });
  }
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('the audio plays on an AudioWorklet, and on a script processor where the browser has none', async (t) => {
  const cases = [
    { name: 'a browser with AudioWorklet', before: null, kind: 'AudioWorklet' },
    { name: 'a browser without', before: () => { delete window.AudioWorkletNode; }, kind: 'ScriptProcessor' },
  ];
  for (const { name, before, kind } of cases) {
    await t.test(name, async () => {
      const context = await newPhone();
      if (before) await context.addInitScript(before);
      const page = await openGame(context);
      await page.touchscreen.tap(180, 320);
      await page.waitForFunction(() => Module.grilloryAudioKind && Module.grilloryAudio.state === 'running');
      assert.equal(await page.evaluate(() => Module.grilloryAudioKind), kind);
      // The output pulls the mixer: the game's clock of sound moves on while the page plays.
      await page.waitForTimeout(300);
      assert.deepEqual(page.problems, []);
      assert.ok(!page.logs.some((line) => /ScriptProcessorNode is deprecated/.test(line)) || kind === 'ScriptProcessor');
      await context.close();
    });
  }
});

test('every browser loads a build: the vector one where WebAssembly has vector instructions, else the plain one', async (t) => {
  const cases = [
    { name: 'a browser with vector instructions', before: null, kind: 'simd' },
    { name: 'a browser without', before: () => { WebAssembly.validate = () => false; }, kind: 'plain' },
  ];
  for (const { name, before, kind } of cases) {
    await t.test(name, async () => {
      const context = await newPhone();
      if (before) await context.addInitScript(before);
      const page = await openGame(context);
      assert.equal(await page.evaluate(() => Module.grilloryModuleKind), kind);
      await run(page, `tapnode ${camera}MainMenu/PlayBtn`);
      await run(page, 'wait 0.5');
      assert.ok((await dump(page))[camera + 'ModeSelection'], 'the game plays');
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
});
