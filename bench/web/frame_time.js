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
// canvas (the same work) and for the whole web frame, on the wall clock and on the threads' CPU
// clocks (the page's from Chromium's ThreadTime, summed over the script calls that play
// frames), which a busy machine's other programs do not lengthen. The ready count is the window's first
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
const { root, site, parsePhone, launch, openTestPage, mean, median, percentile } = require('./test_page');

const { width, height, density } = parsePhone(process.argv[2] || '360x640@2');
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

// The window's player in the page (window.grilloryPlayer, on window.grilloryBench): the
// order's taps, and each frame's [whole, presenting] time in milliseconds as the page reports it.
function installPlayer({ timer, roundFrames }) {
  const { run, nodes, live, orderTaps } = grilloryBench;
  const frames = [];
  let taps = [];
  window.grilloryPlayer = {
    prepare() {
      run('wait 0.5');
      run('tapnode UIRoot/Camera/MainMenu/PlayBtn');
      run('wait 0.5');
      Module.grilloryFrameTimed = (whole, presenting) => frames.push([whole, presenting]);
    },
    // The tap's second frame, the finger lifted, opens the panel: the window's first frame.
    open() {
      run('tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn');
      frames.shift();
      return frames.length;
    },
    play(count) {
      for (let i = 0; i < count; ++i) run('wait 0.0166667');
      return frames.length;
    },
    // The next item to tap, if its button takes taps; an order is armed when its tray has
    // arrived and the buttons take taps again.
    nextTap() {
      const shown = nodes();
      const button = (item) => timer + '/Buttons/' + item;
      if (taps.length === 0 && live(shown, button('1'))) taps = orderTaps(shown, timer);
      return taps.length > 0 && live(shown, button(taps[0])) ? taps.shift() : null;
    },
    tap(item) {
      run('tapnode ' + timer + '/Buttons/' + item);
      return frames.length;
    },
    finish() {
      Module.grilloryFrameTimed = null;
      return { kind: Module.grilloryModuleKind, frames: frames.slice(0, roundFrames), canvas: [Module.canvas.width, Module.canvas.height] };
    },
  };
}

// Plays the window, and adds up the CPU time of the page's thread over the frames (Chromium's
// ThreadTime, read between script calls, less what a call that plays no frame costs).
async function playWindow(page, cdp) {
  const cpuNow = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value * 1e3;
  let cpu = 0, calls = 0;
  const timed = async (work) => {
    const before = await cpuNow();
    const result = await page.evaluate(work);
    cpu += (await cpuNow()) - before;
    ++calls;
    return result;
  };
  await page.evaluate(installPlayer, { timer, roundFrames });
  await page.evaluate(() => grilloryPlayer.prepare());
  let idle = 0;
  for (let i = 0; i < 10; ++i) {
    const before = await cpuNow();
    await page.evaluate(() => grilloryPlayer.play(0));
    idle += ((await cpuNow()) - before) / 10;
  }
  // The finger's press before the window is one more frame played.
  let done = await timed(() => grilloryPlayer.open());
  let played = done + 1;
  while (done < roundFrames) {
    // A tap takes two frames: the finger lifted on every thirtieth frame, as natively. No
    // button takes taps in the ready count, which plays on without a look at the buttons.
    let next = Math.max(done, countFrames);
    while ((next + 2) % framesPerTap !== 0) ++next;
    next = Math.min(next, roundFrames);
    if (next > done) {
      const count = next - done;
      done = await timed(new Function(`return grilloryPlayer.play(${count})`));
      played += count;
      continue;
    }
    const item = await page.evaluate(() => grilloryPlayer.nextTap());
    const before = done;
    done = await timed(item ? new Function(`return grilloryPlayer.tap(${JSON.stringify(item)})`) : () => grilloryPlayer.play(1));
    played += done - before;
  }
  const result = await page.evaluate(() => grilloryPlayer.finish());
  result.cpu = (cpu - idle * calls) / played;
  return result;
}

// A player past the fourth won day, who answered the consent question: Timer is open.
async function measure(browser, server, throttle) {
  const phone = { width, height, density };
  const { context, page, cdp } = await openTestPage(browser, server, { phone, throttle, prefs: { TotalDaysCount: 5, USERCONSENT: 1 } });
  await cdp.send('Performance.enable');
  const result = await playWindow(page, cdp);
  await context.close();
  return result;
}

// The figures of one played window.
function figures(result) {
  const whole = result.frames.map(([w]) => w);
  const drawn = result.frames.map(([w, p]) => w - p);
  let slowest = 0;
  for (let i = 0; i + 30 <= whole.length; ++i) slowest = Math.max(slowest, mean(whole.slice(i, i + 30)));
  const count = whole.slice(0, countFrames);
  return {
    whole: mean(whole), drawn: mean(drawn), put: mean(whole) - mean(drawn), cpu: result.cpu, slowest, countMean: mean(count),
    countMedian: percentile(count, 0.5), countP99: percentile(count, 0.99), countWorst: percentile(count, 1),
  };
}

// The median of each figure over the runs.
function describe(results, throttle, native) {
  const runs = results.map(figures);
  const f = Object.fromEntries(Object.keys(runs[0]).map((key) => [key, median(runs.map((run) => run[key]))]));
  const { kind, canvas } = results[0];
  console.log(`web frame (the ${kind} build, CPU slowed ${throttle}x) at ${canvas.join(' x ')} on ${width} x ${height} points at ${density}, ` +
    `median of ${runs.length} runs: ${f.whole.toFixed(3)} ms over the ${roundFrames} frames from the tap, ` +
    `${f.drawn.toFixed(3)} ms without putting the picture on the canvas; the slowest half second ${f.slowest.toFixed(2)} ms a frame; ` +
    `on the page thread's CPU clock ${f.cpu.toFixed(3)} ms a frame`);
  console.log(`  ready count (the first ${countFrames} frames): mean ${f.countMean.toFixed(2)} ms, median ${f.countMedian.toFixed(2)} ms, ` +
    `p99 ${f.countP99.toFixed(2)} ms (goal 12 with the CPU slowed 4x), worst ${f.countWorst.toFixed(2)} ms`);
  if (native && throttle === 1) {
    console.log(`  web / native frame: ${(f.drawn / native.wall).toFixed(2)} without putting the picture on the canvas (goal at most 1.5), ` +
      `${(f.whole / native.wall).toFixed(2)} with it (native median ${native.wall.toFixed(3)} ms over the same window)`);
    console.log(`  on the threads' CPU clocks: ${((f.cpu - f.put) / native.cpu).toFixed(2)} without putting the picture on the canvas, ` +
      `${(f.cpu / native.cpu).toFixed(2)} with it (native median ${native.cpu.toFixed(3)} ms)`);
  }
}

// The native frame of the same window at the same size, where the benchmark is built.
function nativeFrame(canvas) {
  const native = path.join(root, 'build/release/bench/timer_round_bench');
  if (!fs.existsSync(native) || canvas.join('/') !== '720/1280') return null;
  const report = JSON.parse(execFileSync(native, ['--benchmark_filter=720/1280', '--benchmark_format=json'], { encoding: 'utf8' }));
  const median = report.benchmarks.find((b) => b.aggregate_name === 'median');
  return { wall: median.frame_ms, cpu: median.cpu_frame_ms };
}

(async () => {
  const { server, browser, close } = await launch();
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
  await close();
})();
