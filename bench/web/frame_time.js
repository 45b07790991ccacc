// A measurement, not a test: the frame time of a running Timer round on the web page in
// headless Chromium on a phone (by default 360 x 640 points at two pixels a point; another
// is, for example, 430x932@3; a phone held sideways waits for the player to turn it upright,
// so its round stands still), the slowest half second of the round, and the
// download size of the page as a server sends it (brotli). The round is played as
// timer_round_bench plays it natively: the next expected item tapped every half second, so
// orders are served, coins burst and the tray slides; each frame is updated, rendered and put
// on the canvas. The frames from the tap on the Timer tile through the ready count are timed
// one by one (median, p99 and worst; goal: p99 at most 12 ms), with Chromium's CPU slowed
// down THROTTLE times (4 by default, a mid-range phone; 1 for the machine's own speed).
//
//   make web && node bench/web/frame_time.js [SECONDS] [WIDTHxHEIGHT@DENSITY]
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
const seconds = Number(process.argv[2] || 20);
const [, width, height, density] = /^(\d+)x(\d+)@([\d.]+)$/.exec(process.argv[3] || '360x640@2').map(Number);
const timer = 'UIRoot/Camera/TimerMode';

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

(async () => {
  const server = await startServer(site);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: density, hasTouch: true, isMobile: true });
  // A player past the fourth won day, who answered the consent question: Timer is open.
  // The time spent putting frames on the canvas is counted apart.
  await context.addInitScript(() => {
    localStorage.setItem('grillory:TotalDaysCount', 'i5');
    localStorage.setItem('grillory:USERCONSENT', 'i1');
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.putTime = 0;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      const start = performance.now();
      put.apply(this, args);
      window.putTime += performance.now() - start;
    };
  });
  // PLAIN=1 measures the build without vector instructions, as a browser without them loads it.
  if (process.env.PLAIN) await context.addInitScript(() => { WebAssembly.validate = () => false; });
  await context.route('**/GSrvrsControl/**', (route) => route.abort());
  const page = await context.newPage();
  const throttle = Number(process.env.THROTTLE || 4);
  await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(server.url + '/?test');
  await page.waitForFunction(() => document.getElementById('status').classList.contains('hidden'), null, { timeout: 60000 });
  const result = await page.evaluate(({ seconds, timer }) => {
    const run = (line) => {
      const answer = Module.grilloryScript(line);
      if (answer) throw new Error(line + ': ' + answer);
    };
    const nodes = () => {
      run('dump /dump.json');
      return JSON.parse(Module.FS.readFile('/dump.json', { encoding: 'utf8' })).nodes;
    };
    run('wait 0.5');
    run('tapnode UIRoot/Camera/MainMenu/PlayBtn');
    run('wait 0.5');
    const each = [];
    const frame = () => {
      const start = performance.now();
      run('wait 0.0166667');
      each.push(performance.now() - start);
    };
    frame();
    run('tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn');  // its own two frames
    while (each.length < 4.5 * 60) frame();
    const mean = each.reduce((a, b) => a + b, 0) / each.length;
    each.sort((a, b) => a - b);
    const count = { mean, median: each[each.length >> 1], p99: each[Math.round(0.99 * (each.length - 1))], worst: each[each.length - 1] };
    const slot = new RegExp('^' + timer + '/Card/Sets/Set\\d+/(burger|drinks)/(\\d+)(\\[\\d+\\])?$');
    let taps = [];
    let frames = 0, spent = 0, put = 0, slowest = 0;
    for (let step = 0; step < seconds * 2; ++step) {
      if (taps.length === 0) {
        const shown = nodes();
        const fillings = [], adons = [];
        for (const [name, entry] of Object.entries(shown)) {
          const match = slot.exec(name);
          if (match && entry.active) (match[1] === 'burger' ? fillings : adons).push(match[2]);
        }
        taps = ['1', ...fillings, '2', ...adons];
      }
      const start = performance.now();
      const putBefore = window.putTime;
      run('tapnode ' + timer + '/Buttons/' + taps.shift());
      run('wait 0.47');
      slowest = Math.max(slowest, (performance.now() - start) / 30);
      spent += performance.now() - start;
      put += window.putTime - putBefore;
      frames += 2 + 28;
      if (taps.length === 0) run('wait 1.5');
    }
    return { kind: Module.grilloryModuleKind, frames, msPerFrame: spent / frames, putPerFrame: put / frames, slowest, count, canvas: [Module.canvas.width, Module.canvas.height] };
  }, { seconds, timer });
  const size = downloadSize();
  console.log(`web frame at ${result.canvas.join(' x ')} on ${width} x ${height} points at ${density}: ${result.msPerFrame.toFixed(2)} ms (${result.frames} frames of a Timer round), of which ${result.putPerFrame.toFixed(2)} ms putting the frame on the canvas; the slowest half second ${result.slowest.toFixed(2)} ms a frame`);
  const c = result.count;
  console.log(`ready count from the tap, CPU slowed ${throttle}x: mean ${c.mean.toFixed(2)} ms, median ${c.median.toFixed(2)} ms, p99 ${c.p99.toFixed(2)} ms (goal 12), worst ${c.worst.toFixed(2)} ms`);
  console.log(`download: ${(size.plain / 1e6).toFixed(2)} MB as files, ${(size.sent / 1e6).toFixed(2)} MB brotli-compressed`);
  // Like for like: the native frame of the same round at the same size, where it is built.
  const native = path.join(root, 'build/release/bench/timer_round_bench');
  if (fs.existsSync(native) && result.canvas.join('x') === '720x1280') {
    const report = JSON.parse(execFileSync(native, ['--benchmark_filter=720/1280', '--benchmark_format=json'], { encoding: 'utf8' }));
    const median = report.benchmarks.find((b) => b.aggregate_name === 'median');
    console.log(`web / native frame (the ${result.kind} build, CPU slowed ${throttle}x): ${(result.msPerFrame / median.frame_ms).toFixed(2)} ` +
      `(native median ${median.frame_ms.toFixed(3)} ms)`);
  }
  await browser.close();
  server.close();
})();
