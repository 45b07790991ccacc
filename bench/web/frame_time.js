// A measurement, not a test: the frames of a Timer round on the web page in headless Chromium on
// a phone (by default 360 x 640 points at two pixels a point; another is, for example,
// 430x932@3; a phone held sideways waits for the player to turn it upright, so its round stands
// still), beside the native frames of the same round, and the download size of the page as a
// server sends it (brotli).
//
// Like for like with build/release/bench/timer_round_bench: the same window, the first 1200
// frames from the tap on the Timer tile (the panel's first frame, the ready count, then the
// orders), with the next expected item tapped on every thirtieth frame when its button takes
// taps; the page times each frame itself (from its events to the picture on the canvas, see
// WebBackend.h), so the figures hold no script glue. The native benchmark does not put its
// frame anywhere: the ratio is given for the web frame without putting the picture on the
// canvas (the same work) and for the whole web frame. The ready count is the window's first
// 4.5 s (median, p99 and worst frame; goal: p99 at most 12 ms with the CPU slowed 4x).
//
// Each pass runs with Chromium's CPU slowed down some times: by default 1 (the machine's own
// speed, for the ratio to native) and 4 (a mid-range phone, for the ready count's goal);
// THROTTLE=N runs one pass. Each pass plays the window RUNS times (3 by default), each on a new
// page, and gives the median of each figure, as the native benchmark gives the median of its
// repetitions.
//
//   make web && node bench/web/frame_time.js [WIDTHxHEIGHT@DENSITY]
//   (with build/release/bench/timer_round_bench built, it prints the web / native frame ratio;
//   SITE=folder measures another build, PLAIN=1 the build without vector instructions)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const root = path.resolve(__dirname, '../..');
const { startServer } = require(path.join(root, 'tools/web-serve'));
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));

const site = process.env.SITE || path.join(root, 'build/web/site');
const [, width, height, density] = /^(\d+)x(\d+)@([\d.]+)$/.exec(process.argv[2] || '360x640@2').map(Number);
const throttles = process.env.THROTTLE ? [Number(process.env.THROTTLE)] : [1, 4];
const runs = Number(process.env.RUNS || 3);
const timer = 'UIRoot/Camera/TimerMode';
const roundFrames = 1200;
const countFrames = 270;
const framesPerTap = 30;

// The site's files as they lie and as brotli-compressed, the form a static host sends them in.
function downloadSize() {
  let plain = 0, sent = 0;
  for (const name of fs.readdirSync(site)) {
    if (name.endsWith('.br') || name.endsWith('.gz')) continue;
    plain += fs.statSync(path.join(site, name)).size;
    sent += fs.statSync(path.join(site, name + '.br')).size;
  }
  return { plain, sent };
}

// Plays the window on the page; each frame's [whole, presenting] time in milliseconds.
function playWindow({ timer, roundFrames, countFrames, framesPerTap }) {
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
  const live = (shown, item) => {
    const entry = shown[timer + '/Buttons/' + item];
    return entry && entry.active && entry.collider && entry.collider.enabled;
  };
  // An order's items in the order it expects them: the bottom bun, the fillings shown on the
  // card, the top bun, the drinks.
  const slot = new RegExp('^' + timer + '/Card/Sets/Set\\d+/(burger|drinks)/(\\d+)(\\[\\d+\\])?$');
  const orderTaps = (shown) => {
    const fillings = [], adons = [];
    for (const [name, entry] of Object.entries(shown)) {
      const match = slot.exec(name);
      if (match && entry.active) (match[1] === 'burger' ? fillings : adons).push(match[2]);
    }
    return ['1', ...fillings, '2', ...adons];
  };
  run('wait 0.5');
  run('tapnode UIRoot/Camera/MainMenu/PlayBtn');
  run('wait 0.5');
  const frames = [];
  Module.grilloryFrameTimed = (whole, presenting) => frames.push([whole, presenting]);
  // The tap's second frame, the finger lifted, opens the panel: the window's first frame.
  run('tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn');
  frames.shift();
  let taps = [];
  while (frames.length < roundFrames) {
    // A tap takes two frames: the finger lifted on every thirtieth frame, as natively. No
    // button takes taps in the ready count, which plays on without a look at the buttons.
    if (frames.length >= countFrames && (frames.length + 2) % framesPerTap === 0) {
      const shown = nodes();
      // An order is armed when its tray has arrived: the buttons take taps again.
      if (taps.length === 0 && live(shown, '1')) taps = orderTaps(shown);
      if (taps.length > 0 && live(shown, taps[0])) {
        run('tapnode ' + timer + '/Buttons/' + taps.shift());
        continue;
      }
    }
    run('wait 0.0166667');
  }
  Module.grilloryFrameTimed = null;
  return { kind: Module.grilloryModuleKind, frames: frames.slice(0, roundFrames), canvas: [Module.canvas.width, Module.canvas.height] };
}

async function measure(browser, server, throttle) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: density, hasTouch: true, isMobile: true });
  // A player past the fourth won day, who answered the consent question: Timer is open.
  await context.addInitScript(() => {
    localStorage.setItem('grillory:TotalDaysCount', 'i5');
    localStorage.setItem('grillory:USERCONSENT', 'i1');
  });
  // PLAIN=1 measures the build without vector instructions, as a browser without them loads it.
  if (process.env.PLAIN) await context.addInitScript(() => { WebAssembly.validate = () => false; });
  await context.route('**/GSrvrsControl/**', (route) => route.abort());
  const page = await context.newPage();
  await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(server.url + '/?test');
  await page.waitForFunction(() => document.getElementById('status').classList.contains('hidden'), null, { timeout: 60000 });
  const result = await page.evaluate(playWindow, { timer, roundFrames, countFrames, framesPerTap });
  await context.close();
  return result;
}

const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The figures of one played window.
function figures(result) {
  const whole = result.frames.map(([w]) => w);
  const drawn = result.frames.map(([w, p]) => w - p);
  let slowest = 0;
  for (let i = 0; i + 30 <= whole.length; ++i) slowest = Math.max(slowest, mean(whole.slice(i, i + 30)));
  const count = whole.slice(0, countFrames).sort((a, b) => a - b);
  return {
    whole: mean(whole), drawn: mean(drawn), slowest, countMean: mean(count), countMedian: count[count.length >> 1],
    countP99: count[Math.round(0.99 * (count.length - 1))], countWorst: count[count.length - 1],
  };
}

// The median of each figure over the runs.
function describe(results, throttle, native) {
  const runs = results.map(figures);
  const f = Object.fromEntries(Object.keys(runs[0]).map((key) => [key, median(runs.map((run) => run[key]))]));
  const { kind, canvas } = results[0];
  console.log(`web frame (the ${kind} build, CPU slowed ${throttle}x) at ${canvas.join(' x ')} on ${width} x ${height} points at ${density}, ` +
    `median of ${runs.length} runs: ${f.whole.toFixed(3)} ms over the ${roundFrames} frames from the tap, ` +
    `${f.drawn.toFixed(3)} ms without putting the picture on the canvas; the slowest half second ${f.slowest.toFixed(2)} ms a frame`);
  console.log(`  ready count (the first ${countFrames} frames): mean ${f.countMean.toFixed(2)} ms, median ${f.countMedian.toFixed(2)} ms, ` +
    `p99 ${f.countP99.toFixed(2)} ms (goal 12 with the CPU slowed 4x), worst ${f.countWorst.toFixed(2)} ms`);
  if (native && throttle === 1)
    console.log(`  web / native frame: ${(f.drawn / native).toFixed(2)} without putting the picture on the canvas (goal at most 1.5), ` +
      `${(f.whole / native).toFixed(2)} with it (native median ${native.toFixed(3)} ms over the same window)`);
}

// The native frame of the same window at the same size, where the benchmark is built.
function nativeFrame(canvas) {
  const native = path.join(root, 'build/release/bench/timer_round_bench');
  if (!fs.existsSync(native) || canvas.join('/') !== '720/1280') return null;
  const report = JSON.parse(execFileSync(native, ['--benchmark_filter=720/1280', '--benchmark_format=json'], { encoding: 'utf8' }));
  return report.benchmarks.find((b) => b.aggregate_name === 'median').frame_ms;
}

(async () => {
  const server = await startServer(site);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--js-flags=--expose-gc'] });
  console.log(`Chromium ${browser.version()}`);
  let native;
  for (const throttle of throttles) {
    const results = [];
    for (let run = 0; run < runs; ++run) results.push(await measure(browser, server, throttle));
    if (native === undefined) native = nativeFrame(results[0].canvas);
    describe(results, throttle, native);
  }
  const size = downloadSize();
  console.log(`download: ${(size.plain / 1e6).toFixed(2)} MB as files, ${(size.sent / 1e6).toFixed(2)} MB brotli-compressed`);
  await browser.close();
  server.close();
})();
