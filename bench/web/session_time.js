// A measurement, not a test: the whole sessions of build/release/bench/session_bench on the web
// page in headless Chromium on a phone (360 x 640 points at two pixels a point by default: a
// 720 x 1280 canvas; the page never gives its canvas more pixels than that), with the CPU slowed
// four times (a mid-range phone), every frame timed. Per session it prints the median, p99 and
// worst frame in milliseconds beside the goal (p99 at most 12 ms), each the median of RUNS runs
// (3 by default), each run on a new page.
//
// The sessions play as the native ones do: the same saved preferences, taps and waits, the
// studio server unreachable. Timer: the menu, mode selection, a Timer round from the tap through
// the ready count, orders, the closing and the score board's count-up. Career: the calendar, a
// career day, the score board, the next day's item-unlocked screen. Maker: items on the tray and
// the bell. Eating: the eating demo (the page opened with scene=eating) and a bite every half
// second. Maker to eating: a burger made, the bell, "Eat it!" and bites until the celebration.
// A tap is a finger's press and lift, one frame each (natively a click between two frames); a
// button is tapped only while it takes taps, as a finger would; the next item of an order is
// read from the card.
//
// A frame is timed from its start (its events) to the start of the next one, or to the end of
// the script command that played it: all of it, the pictures of the next screens decoded after
// the picture is up included. The page's own figure, from the events to the picture on the
// canvas (see WebBackend.h), is printed beside it. The browser's animation frames are paused,
// so every frame is one the session plays; the page's other work (answers, painting) runs
// between frames. The slowest frames of each session's last run are named with their step.
//
//   make web && node bench/web/session_time.js [WIDTHxHEIGHT@DENSITY ...]
//   THROTTLE=N slows the CPU N times (4 by default); SESSIONS=timer,career,maker,eating,makerEating
//   plays some; RUNS=N; SITE=folder measures another build, PLAIN=1 the build without vector
//   instructions; PROFILE=NAME writes Chromium's CPU profile of each session's last run to
//   NAME-SESSION.cpuprofile (the browser's developer tools open it; the sampling slows the frames).
//   Pin it to cores of its own for figures that compare: taskset -c 1,2,3 node ...
'use strict';
const fs = require('node:fs');
const { parsePhone, launch, openTestPage, median, percentile } = require('./test_page');

const phones = (process.argv.length > 2 ? process.argv.slice(2) : ['360x640@2']).map(parsePhone);
const throttle = Number(process.env.THROTTLE || 4);
const runs = Number(process.env.RUNS || 3);
const goalMs = 12;

// Each session's saved preferences (beside the answered consent question) and its address.
const sessions = {
  timer: { title: 'Timer', prefs: { TotalDaysCount: 5, TimerModeTarget: 60, TimerModeTimer: 20 } },
  career: { title: 'Career', prefs: {} },
  maker: { title: 'Maker', prefs: { TotalDaysCount: 5 } },
  eating: { title: 'Eating', prefs: {}, address: '/?test&scene=eating' },
  makerEating: { title: 'Maker to eating', prefs: { TotalDaysCount: 5 } },
};
const chosen = process.env.SESSIONS ? process.env.SESSIONS.split(',') : Object.keys(sessions);
for (const name of chosen) if (!sessions[name]) throw new Error(`no session "${name}" (the sessions: ${Object.keys(sessions).join(', ')})`);

// The page's side (on window.grilloryBench): the frame clock and the five sessions.
function installSessions() {
  const { run, nodes, live, orderTaps } = grilloryBench;
  const camera = 'UIRoot/Camera/';
  const frames = [], pictures = [], steps = [];
  let step = '';
  let open = null;
  // A frame ends where the next one starts, or where the command that played it returns.
  const timed = (whole) => {
    const start = performance.now() - whole;
    if (open !== null) frames.push(start - open);
    open = start;
    pictures.push(whole);
    steps.push(step);
  };
  const command = (line) => {
    run(line);
    if (open !== null) frames.push(performance.now() - open);
    open = null;
  };
  // The page's own turn between frames, as between animation frames.
  const pageTurn = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  const frameLine = 'wait ' + 1 / 60;

  // Plays `seconds` of frames; `each(frame)` is asked about every frame of the stretch, in
  // order, and may give an action, which gives a script line when it is carried out (or null:
  // nothing to do by then). A tap takes two frames; one that would not fit is left out.
  const play = async (seconds, each) => {
    const count = Math.round(seconds * 60), first = frames.length, queue = [];
    let asked = 0;
    while (frames.length - first < count) {
      const at = frames.length - first;
      for (; each && asked <= at; ++asked) {
        const action = each(asked);
        if (action) queue.push(action);
      }
      let line = null;
      while (!line && queue.length > 0 && at + 2 <= count) line = queue.shift()();
      command(line || frameLine);
      await pageTurn();
    }
  };
  const tap = async (nodePath) => {
    command('tapnode ' + camera + nodePath);
    await pageTurn();
  };
  // A tap on the node if it takes taps now.
  const tapIfLive = (nodePath) => () => (live(nodes(), camera + nodePath) ? 'tapnode ' + camera + nodePath : null);
  const tapAt = (x, y) => `tap ${Math.round(x)} ${Math.round(y)}`;
  // Every `every` frames the next item of the order on the card, if its button takes taps; an
  // order is read when its tray has arrived and the bottom bun takes taps again.
  const playOrders = (panel, seconds, every) => {
    let taps = [];
    const button = (item) => camera + panel + '/Buttons/' + item;
    return play(seconds, (frame) => frame % every !== 0 ? null : () => {
      const shown = nodes();
      if (taps.length === 0 && live(shown, button('1'))) taps = orderTaps(shown, camera + panel);
      return taps.length > 0 && live(shown, button(taps[0])) ? 'tapnode ' + button(taps.shift()) : null;
    });
  };
  // The menu and mode selection, `seconds` each, then the mode's tile.
  const openMode = async (mode, seconds = 0.5) => {
    step = 'menu';
    await play(seconds);
    await tap('MainMenu/PlayBtn');
    step = 'mode selection';
    await play(seconds);
    await tap('ModeSelection/Modes/' + mode);
  };

  const played = {
    async timer() {
      await openMode('TimerBtn', 1);
      step = 'round';
      await playOrders('TimerMode', 30, 12);
      step = 'score board';
      await play(7);
    },
    async career() {
      await openMode('CareerBtn');
      step = 'calendar';
      await play(1.5);
      await tap('CalenderScene/Months/January/days/1');
      step = 'career day';
      await playOrders('CareerMode', 66, 12);
      step = 'score board';
      await play(6);
      await tap('ScoreBoard/Continue');
      step = 'calendar';
      await play(1.5);
      await tap('CalenderScene/Months/January/days/2');
      step = 'item unlocked';
      await play(3);
      await tap('ItemUnlocked/ContinueBtn');
      step = 'next day';
      await playOrders('CareerMode', 5, 12);
    },
    async maker() {
      await openMode('MakerBtn');
      step = 'maker';
      await play(10, (frame) => {
        if (frame % 20 === 0) return tapIfLive('MakerMode/Buttons/' + (1 + Math.floor(frame / 20) % 18));
        return frame % 200 === 199 ? tapIfLive('MakerMode/Tools/BellBtn') : null;
      });
    },
    async eating() {
      const { width, height } = Module.canvas;
      step = 'bites';
      await play(10, (frame) => {
        if (frame % 30 !== 0) return null;
        const bite = frame / 30;
        return () => tapAt(width * (0.25 + 0.05 * (bite % 8)), height * (0.35 + 0.04 * (Math.floor(bite / 8) % 6)));
      });
    },
    async makerEating() {
      await openMode('MakerBtn');
      step = 'maker';
      await play(1);
      for (const item of [1, 3, 4, 5, 6, 2, 13, 14, 15]) {
        await tap('MakerMode/Buttons/' + item);
        await play(0.25);
      }
      await tap('MakerMode/Tools/BellBtn');
      await play(1.5);
      step = 'Eat it!';
      await tap('MakerMode/EatBtn');
      step = 'bites';
      const { width, height } = Module.canvas;
      const celebration = camera + 'BurgerEating/Celebration';
      await play(15, (frame) => {
        if (frame % 15 !== 0) return null;
        const bite = frame / 15;
        return () => {
          const shown = nodes()[celebration];
          if (shown && shown.active) return null;
          // Below the tool strip.
          return tapAt(width * (0.15 + 0.1 * (bite % 8)), height * (0.42 + 0.05 * (Math.floor(bite / 8) % 9)));
        };
      });
    },
  };

  window.grillorySession = async (name) => {
    Module.pauseMainLoop();
    Module.grilloryFrameTimed = timed;
    await played[name]();
    Module.grilloryFrameTimed = null;
    return { kind: Module.grilloryModuleKind, canvas: [Module.canvas.width, Module.canvas.height], frames, pictures, steps };
  };
}

async function playSession(browser, server, phone, name) {
  const { prefs, address } = sessions[name];
  const { context, page, cdp } = await openTestPage(browser, server, { phone, throttle, prefs: { USERCONSENT: 1, ...prefs }, address });
  await page.evaluate(installSessions);
  if (process.env.PROFILE) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await cdp.send('Profiler.start');
  }
  const result = await page.evaluate((session) => grillorySession(session), name);
  if (process.env.PROFILE) {
    const { profile } = await cdp.send('Profiler.stop');
    fs.writeFileSync(`${process.env.PROFILE}-${name}.cpuprofile`, JSON.stringify(profile));
  }
  await context.close();
  return result;
}

function figures({ frames, pictures }) {
  return {
    count: frames.length, median: percentile(frames, 0.5), p99: percentile(frames, 0.99), worst: percentile(frames, 1),
    pictureP99: percentile(pictures, 0.99),
  };
}

// The slowest frames of a run, with the step each fell in; how many frames of each step took
// longer than the goal, and how many of those only with the work after the picture (the next
// screens' pictures decoded in the frame's spare time).
function slowest({ frames, pictures, steps }, count = 5) {
  const order = frames.map((ms, index) => index).sort((a, b) => frames[b] - frames[a]).slice(0, count);
  const over = {};
  let after = 0;
  frames.forEach((ms, index) => {
    if (ms <= goalMs) return;
    over[steps[index]] = (over[steps[index]] || 0) + 1;
    if (pictures[index] <= goalMs) ++after;
  });
  return order.map((index) => `${frames[index].toFixed(1)} (frame ${index}, ${steps[index]})`).join(', ') +
    `; over ${goalMs} ms: ${Object.entries(over).map(([step, n]) => `${n} in ${step}`).join(', ') || 'none'}` +
    ` (${after} of them only with the work after the picture)`;
}

(async () => {
  const { server, browser, close } = await launch();
  console.log(`Chromium ${browser.version()}, CPU slowed ${throttle}x, median of ${runs} runs; frames in ms ` +
    `(to the picture: the page's own figure, from the events to the picture on the canvas)`);
  for (const phone of phones) {
    let header = false;
    for (const name of chosen) {
      const results = [];
      for (let run = 0; run < runs; ++run) results.push(await playSession(browser, server, phone, name));
      if (!header) {
        const { kind, canvas } = results[0];
        console.log(`${phone.width} x ${phone.height} points at ${phone.density}: a ${canvas.join(' x ')} canvas, the ${kind} build`);
        console.log('  session           frames  median     p99   worst  p99 goal  to the picture p99');
        header = true;
      }
      const each = results.map(figures);
      const f = Object.fromEntries(Object.keys(each[0]).map((key) => [key, median(each.map((run) => run[key]))]));
      const verdict = f.p99 <= goalMs ? 'met' : 'missed';
      console.log(`  ${sessions[name].title.padEnd(16)} ${String(f.count).padStart(7)} ${f.median.toFixed(2).padStart(7)} ` +
        `${f.p99.toFixed(2).padStart(7)} ${f.worst.toFixed(1).padStart(7)}  <= ${goalMs} ${verdict.padEnd(6)} ${f.pictureP99.toFixed(2).padStart(8)}`);
      console.log(`    slowest (last run): ${slowest(results[results.length - 1])}`);
    }
  }
  await close();
})();
