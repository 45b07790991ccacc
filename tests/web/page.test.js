// The web page played in a real browser: Chromium, headless, on a phone-sized touch screen.
// The page is served by a static server of this file on a free port of 127.0.0.1; the
// studio's server is answered inside the browser with the studio's configuration document
// and a picture for the banner and the house adverts, so the fetch and XML backends run end to end without the network.
// Every page error and console error fails the test that caused it.
//
//   SITE      the web build's folder (index.html, grillory.js, grillory.wasm, grillory.data)
//   STUDIO    the studio configuration document served for the ad configuration request
//   BANNER    a PNG served for promotion pictures
//   NATIVE    the desktop program, whose headless frame the page's frame must equal
//   CHROMIUM  the browser (default /usr/bin/chromium)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const os = require('node:os');
const { startServer } = require('../../tools/web-serve');
const { chromium } = require('playwright-core');

const site = process.env.SITE;
const studioDocument = fs.readFileSync(process.env.STUDIO);
const banner = fs.readFileSync(process.env.BANNER);
const camera = 'UIRoot/Camera/';
const career = camera + 'CareerMode';
const board = camera + 'ScoreBoard';
const consent = 'ZDUtilities/ZDConsentPopUpPortrait';
// A phone in portrait: 360 x 640 points at two pixels a point.
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

let browser;
let server;

// Run in the page before the module: window.open records its calls in window.opened.
function recordLinks() {
  window.opened = [];
  window.open = (...args) => {
    window.opened.push(args);
    return null;
  };
}

test.before(async () => {
  server = await startServer(site);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A browser profile of its own (empty storage), with the studio's server answered in place;
// `configuration` is the answer to the ad configuration request, `video` to promotion videos.
async function newPhone(options = {}, configuration = studioDocument, video = null) {
  const context = await browser.newContext({ ...phone, ...options });
  await context.route('**/GSrvrsControl/**', (route) => {
    const url = route.request().url();
    const headers = { 'Access-Control-Allow-Origin': '*' };
    if (url.endsWith('/ADN/Seladn.php')) {
      assert.equal(route.request().method(), 'POST');
      assert.match(route.request().postData(), /(^|&)bundle=com\.wexlygames\.grillory(&|$)/);
      return route.fulfill({ status: 200, headers, contentType: 'text/xml', body: configuration });
    }
    // The promotion's banner and the house adverts' pictures.
    if (url.includes('/ADN/PromoImages/') || url.includes('/ADN/HouseAds/'))
      return route.fulfill({ status: 200, headers, contentType: 'image/png', body: banner });
    if (url.includes('/ADN/PromoVideos/') && video) return route.fulfill({ status: 200, headers, contentType: 'video/webm', body: video });
    return route.fulfill({ status: 200, headers, contentType: 'text/plain', body: '' });
  });
  return context;
}

// Opens the test page (or `address`) and waits for the first frame; problems are collected in
// page.problems. `before` runs in the page before the module loads.
async function openGame(context, before, address = '/?test') {
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  page.problems = [];
  page.logs = [];
  page.on('pageerror', (error) => page.problems.push('page error: ' + error.message));
  page.on('response', (response) => {
    if (response.status() >= 400) page.problems.push(`answer ${response.status()} for ${response.url()}`);
  });
  page.on('console', (message) => {
    page.logs.push(message.text());
    if (message.type() === 'error') page.problems.push('console error: ' + message.text());
  });
  await page.goto(server.url + address);
  await waitForFirstFrame(page);
  return page;
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => document.getElementById('status').classList.contains('hidden'), null, { timeout: 60000 });
}

function noProblems(page) {
  assert.deepEqual(page.problems, [], 'the page reported problems');
}

// One script command of the headless runner, run by the page.
async function run(page, line) {
  const answer = await page.evaluate((command) => Module.grilloryScript(command), line);
  assert.equal(answer, '', `"${line}" failed: ${answer}`);
}

async function dump(page) {
  await run(page, 'dump /dump.json');
  return page.evaluate(() => JSON.parse(Module.FS.readFile('/dump.json', { encoding: 'utf8' })).nodes);
}

// Where the centre of a node's collider lies on the page, in CSS pixels.
async function placeOf(page, nodes, nodePath) {
  assert.ok(nodes[nodePath], `no node ${nodePath}`);
  assert.ok(nodes[nodePath].active, `${nodePath} is not shown`);
  const [xMin, yMin, xMax, yMax] = nodes[nodePath].collider.rect;
  const canvas = await page.evaluate(() => {
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { width: c.width, height: c.height, left: box.left, top: box.top, cssWidth: box.width };
  });
  const scale = Math.min(canvas.width / 720, canvas.height / 1280);
  const x = canvas.width / 2 + ((xMin + xMax) / 2) * scale;
  const y = canvas.height / 2 - ((yMin + yMax) / 2) * scale;
  const density = canvas.width / canvas.cssWidth;
  return { x: canvas.left + x / density, y: canvas.top + y / density };
}

// A finger's tap on the node, then half a second of play.
async function touch(page, nodePath) {
  const { x, y } = await placeOf(page, await dump(page), nodePath);
  await page.touchscreen.tap(x, y);
  await run(page, 'wait 0.5');
}

// The taps that serve the order on the card: bottom bun, fillings, top bun, add-ons.
function orderTaps(nodes) {
  const slot = new RegExp('^' + career + '/Card/Sets/Set\\d+/(burger|drinks)/(\\d+)(\\[\\d+\\])?$');
  const fillings = [], adons = [];
  for (const [nodePath, entry] of Object.entries(nodes)) {
    const match = slot.exec(nodePath);
    if (match && entry.active) (match[1] === 'burger' ? fillings : adons).push(match[2]);
  }
  return ['1', ...fillings, '2', ...adons];
}

// Serves orders until the target, then lets the day run out to the score board.
async function playDay(page, target) {
  let score = 0;
  let nodes;
  for (let served = 0; served < 40 && score < target; ++served) {
    nodes = await dump(page);
    assert.ok(nodes[career], 'the day ended before its target');
    const taps = orderTaps(nodes);
    for (const item of taps) await run(page, `tapnode ${career}/Buttons/${item}`);
    await run(page, 'wait 1.5');
    score += taps.length + (taps[taps.length - 1] === '2' ? 0 : 2);
  }
  nodes = await dump(page);
  const clock = nodes[career + '/TopBar/Timer'].text;
  const left = Number(clock.slice(0, 2)) * 60 + Number(clock.slice(3, 5));
  await run(page, `wait ${left + 1 + 2.5 + 3 + 0.03 * score + 0.5}`);
  return score;
}

async function storedValue(page, key) {
  return page.evaluate((name) => localStorage.getItem('grillory:' + name), key);
}

test('the page fills the phone screen and shows the real picture with the consent question', async () => {
  const context = await newPhone();
  const page = await openGame(context);
  const canvas = await page.evaluate(() => {
    const c = Module.canvas;
    const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, colours: colours.size };
  });
  // 360 x 640 points at density 2 hold exactly the 720 x 1280 reference area.
  assert.deepEqual([canvas.width, canvas.height, canvas.cssWidth, canvas.cssHeight], [720, 1280, 360, 640]);
  assert.ok(canvas.colours > 200, `the canvas shows ${canvas.colours} colours, not the game's picture`);
  // The canvas holds the game's frame to the byte: no channel swapped, no row flipped.
  const differing = await page.evaluate(async () => {
    // Both read in one turn of the page, so no animation frame comes between them.
    if (Module.grilloryScript('shot /frame.png')) return -2;
    const c = Module.canvas;
    const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const picture = await createImageBitmap(new Blob([Module.FS.readFile('/frame.png')], { type: 'image/png' }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const scratch = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
    scratch.drawImage(picture, 0, 0);
    const frame = scratch.getImageData(0, 0, picture.width, picture.height).data;
    if (frame.length !== shown.length) return -1;
    let count = 0;
    for (let i = 0; i < frame.length; i += 4)
      count += frame[i] !== shown[i] || frame[i + 1] !== shown[i + 1] || frame[i + 2] !== shown[i + 2];
    return count;
  });
  assert.equal(differing, 0, 'pixels of the canvas differ from the frame the game presented');
  const nodes = await dump(page);
  assert.ok(nodes[consent].active, 'a first run asks for consent');
  noProblems(page);
  await context.close();
});

test('the test page refuses a script line it cannot carry out, and goes on', async () => {
  const context = await newPhone();
  const page = await openGame(context);
  const cases = [
    ['jump 3', 'unknown command'],
    ['waithttp', 'waithttp cannot hold the page'],
    ['tapnode UIRoot/Camera/NoSuchPanel', "no node at path 'UIRoot/Camera/NoSuchPanel'"],
  ];
  for (const [line, expected] of cases) {
    const answer = await page.evaluate((command) => Module.grilloryScript(command), line);
    assert.ok(answer.includes(expected), `"${line}" answered "${answer}"`);
  }
  await run(page, 'wait 0.1');
  noProblems(page);
  await context.close();
});

test('the ordinary page takes no script commands', async () => {
  const context = await newPhone();
  const page = await openGame(context, null, '/');
  assert.equal(await page.evaluate(() => typeof Module.grilloryScript), 'undefined');
  const answer = await page.evaluate(() => Module.ccall('grillory_web_script', 'string', ['string'], ['quit']));
  assert.equal(answer, 'script commands are taken only by the test page');
  noProblems(page);
  await context.close();
});

test('the page draws the same frame as the desktop program, to the byte', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'grillory-native-'));
  const script = path.join(folder, 'shot.txt');
  const shot = path.join(folder, 'native.png');
  fs.writeFileSync(script, `wait 0.5\nshot ${shot}\nquit\n`);
  // The studio server is a loopback port that refuses, so the native run never reaches outside.
  execFileSync(process.env.NATIVE, ['--headless', '--size', '720x1280', '--data-dir', path.join(folder, 'data'), '--set',
    'ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/', '--script', script], { stdio: 'ignore' });
  const native = fs.readFileSync(shot);
  fs.rmSync(folder, { recursive: true });

  const context = await newPhone();
  const page = await openGame(context);
  await run(page, 'wait 0.5');
  await run(page, 'shot /web.png');
  const web = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/web.png'))));
  assert.ok(web.equals(native), 'the first question looks different on the page and on the desktop');
  noProblems(page);
  await context.close();
});

test('the canvas takes no more pixels than the reference area on a dense screen', async () => {
  const context = await newPhone({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const page = await openGame(context);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  // 1170 x 2532 device pixels; the 720 wide reference area fits at 1.625 pixels a unit.
  assert.deepEqual(size, [720, 1558]);
  noProblems(page);
  await context.close();
});

test('a career day played by touch and script is kept across a reload', async () => {
  const context = await newPhone();
  const page = await openGame(context);
  await touch(page, consent + '/Yes');
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/CareerBtn');
  let nodes = await dump(page);
  assert.equal(nodes[camera + 'CalenderScene/Day'].text, 'Day   1');
  await touch(page, camera + 'CalenderScene/Months/January/days/1');
  await run(page, 'wait 1.6');

  const score = await playDay(page, 30);
  nodes = await dump(page);
  // The score board may show the house interstitial first: the player closes it.
  if (nodes['HouseAdvert/Close'] && nodes['HouseAdvert/Close'].active) {
    await touch(page, 'HouseAdvert/Close');
    await run(page, `wait ${3 + 0.03 * score}`);
    nodes = await dump(page);
  }
  assert.ok(nodes[board], 'the day ends on the score board');
  assert.equal(nodes[board + '/Board/Money'].text, `= ${score}M`);
  assert.equal(await storedValue(page, 'TotalDaysCount'), 'i2');
  assert.equal(await storedValue(page, 'USERCONSENT'), 'i1');
  noProblems(page);

  await page.reload();
  await waitForFirstFrame(page);
  await run(page, 'wait 0.5');
  nodes = await dump(page);
  assert.equal(nodes[consent].active, false, 'the stored consent is not asked again');
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/CareerBtn');
  nodes = await dump(page);
  assert.equal(nodes[camera + 'CalenderScene/Day'].text, 'Day   2', 'the won day is kept');
  assert.equal(nodes[camera + 'CalenderScene/Months/January/days/2'].collider.enabled, true);
  noProblems(page);
  await context.close();
});

test('the studio configuration arrives by fetch and is read by the browser XML parser', async (t) => {
  const cases = [
    { name: 'the studio document', answer: studioDocument, expected: 'LIVE INTERSTITIAL PRIORITIES ARE ---\nZDMediationImplementation\nZDVideoAdsImplementation' },
    { name: 'not XML', answer: '<AdNetwork><showCrossPromo>1</AdNetwork>', expected: 'is not XML' },
  ];
  for (const { name, answer, expected } of cases) {
    await t.test(name, async () => {
      const context = await newPhone({}, answer);
      const page = await openGame(context);
      await touch(page, consent + '/No');
      // The library starts at once after the answer; the browser's answer comes between frames.
      for (let i = 0; i < 20 && !page.logs.some((line) => line.includes('ZDINFO - "Xml Text')); ++i) await page.waitForTimeout(100);
      await run(page, 'wait 0.5');
      const said = page.logs.map((line) => line.replace(/^\[\w+\] (<color=yellow>ZDINFO - ")?/, '').replace(/"<\/color>$/, '')).join('\n');
      assert.ok(said.includes(expected), `the log does not say "${expected}":\n${said}`);
      noProblems(page);
      await context.close();
    });
  }
});

test("the browser's back gesture and the Escape key go back one screen, and end the game at the bottom", async () => {
  const context = await newPhone();
  const page = await openGame(context);
  await touch(page, consent + '/No');
  for (const goBack of [() => page.goBack(), () => page.keyboard.press('Escape')]) {
    await touch(page, camera + 'MainMenu/PlayBtn');
    assert.ok((await dump(page))[camera + 'ModeSelection'], 'Play shows mode selection');
    await goBack();
    await run(page, 'wait 0.5');
    const nodes = await dump(page);
    assert.equal(nodes[camera + 'ModeSelection'], undefined);
    assert.ok(nodes[camera + 'MainMenu'].active, 'back shows the main menu again');
  }
  assert.equal(new URL(page.url()).pathname, '/', 'the page stays');

  // Back at the bottom of the screens ends the game; the page says so and keeps no entry of its own.
  const entries = await page.evaluate(() => history.length);
  await page.goBack();
  await page.waitForFunction(() => !document.getElementById('status').classList.contains('hidden'));
  assert.match(await page.textContent('#message'), /Grillory has closed/);
  assert.equal(await page.evaluate(() => Module.grilloryScript('wait 0.1')), 'the game has ended');
  assert.equal(await page.evaluate(() => history.state), null, "the game's history entry is gone");
  assert.equal(await page.evaluate(() => history.length), entries, 'nothing was added to the history');
  noProblems(page);
  await context.close();
});

test('sound starts with the first tap and stops while the page is hidden', async () => {
  const context = await newPhone();
  const page = await openGame(context);
  await run(page, 'wait 0.5');
  assert.equal(await page.evaluate(() => Module.grilloryAudio || null), null, 'no audio before the player touched the page');
  await touch(page, consent + '/No');
  const state = () => page.evaluate(() => Module.grilloryAudio.state);
  await page.waitForFunction(() => Module.grilloryAudio && Module.grilloryAudio.state === 'running');
  assert.ok(page.logs.includes('[info] audio: playing through Web Audio'));
  const show = (hidden) =>
    page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await show(true);
  await page.waitForFunction(() => Module.grilloryAudio.state === 'suspended');
  await show(false);
  await page.waitForFunction(() => Module.grilloryAudio.state === 'running');
  assert.equal(await state(), 'running');
  noProblems(page);
  await context.close();
});

test('a second finger neither taps nor takes the pointer from the first', async () => {
  const context = await newPhone();
  const page = await openGame(context, recordLinks);
  await touch(page, consent + '/No');
  const nodes = await dump(page);
  const play = await placeOf(page, nodes, camera + 'MainMenu/PlayBtn');
  const rate = await placeOf(page, nodes, camera + 'MainMenu/RateUsBtn');
  const cdp = await context.newCDPSession(page);
  const fingers = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([id, at]) => ({ id, x: at.x, y: at.y })) });
  await fingers('touchStart', [[7, play]]);
  await fingers('touchStart', [[7, play], [9, rate]]);
  await run(page, 'wait 0.1');
  await fingers('touchEnd', [[7, play]]);
  await run(page, 'wait 0.1');
  await fingers('touchEnd', []);
  await run(page, 'wait 0.5');
  const after = await dump(page);
  assert.ok(after[camera + 'ModeSelection'], 'the first finger taps Play');
  assert.deepEqual(await page.evaluate(() => window.opened), [], 'the second finger opened nothing');
  noProblems(page);
  await context.close();
});

test('store links open in a new tab without a handle back to the game', async () => {
  const context = await newPhone();
  const page = await openGame(context, recordLinks);
  await touch(page, consent + '/No');
  await touch(page, camera + 'MainMenu/MorefunBtn');
  assert.deepEqual(await page.evaluate(() => window.opened), [['market://search?q=pub:Wexly+Games+Studio', '_blank', 'noopener,noreferrer']]);
  noProblems(page);
  await context.close();
});

test('the preferences survive what the browser storage does to them', async (t) => {
  const cases = [
    {
      name: 'a value the game did not write is dropped with a warning, the rest is kept',
      before: () => {
        localStorage.setItem('grillory:TotalDaysCount', 'x12');
        localStorage.setItem('grillory:USERCONSENT', 'i1');
      },
      said: 'dropped "TotalDaysCount"',
      check: async (page) => {
        assert.equal((await dump(page))[consent].active, false, 'the kept consent is read');
        assert.equal(await storedValue(page, 'TotalDaysCount'), 'i1', 'the game writes its default again');
      },
    },
    {
      name: 'a full storage keeps the answers waiting and stores them once it takes writes again',
      before: () => {
        const setItem = Storage.prototype.setItem;
        window.storageFull = true;
        Storage.prototype.setItem = function (key, value) {
          if (window.storageFull) throw new DOMException('the quota is used up', 'QuotaExceededError');
          return setItem.call(this, key, value);
        };
      },
      said: "saving waits (the browser's storage refuses it: QuotaExceededError",
      check: async (page) => {
        await touch(page, consent + '/Yes');
        assert.equal(await storedValue(page, 'USERCONSENT'), null);
        await page.evaluate(() => { window.storageFull = false; });
        await run(page, 'wait 0.1');
        assert.equal(await storedValue(page, 'USERCONSENT'), 'i1', 'the waiting answer is stored');
        assert.equal(await storedValue(page, 'TotalDaysCount'), 'i1');
      },
    },
    {
      name: 'a page without storage plays from memory',
      before: () => Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } }),
      said: 'settings will not be kept after this run',
      check: async (page) => {
        await touch(page, consent + '/Yes');
        await touch(page, camera + 'MainMenu/PlayBtn');
        assert.ok((await dump(page))[camera + 'ModeSelection'], 'the game plays on');
      },
    },
  ];
  for (const { name, before, said, check } of cases) {
    await t.test(name, async () => {
      const context = await newPhone();
      const page = await openGame(context, before);
      await run(page, 'wait 0.2');
      await check(page);
      assert.ok(page.logs.some((line) => line.includes(said)), `the log does not say "${said}":\n${page.logs.join('\n')}`);
      noProblems(page);
      await context.close();
    });
  }
});

test('a promotion video plays through the video element onto the canvas', async () => {
  // Two seconds of pure magenta, a colour the game's art never uses, as the browser plays it (VP8).
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'grillory-video-'));
  const file = path.join(folder, 'promo.webm');
  execFileSync('ffmpeg', ['-nostdin', '-loglevel', 'error', '-f', 'lavfi', '-i', 'color=c=magenta:s=160x96:d=2:r=15',
    '-c:v', 'libvpx', '-b:v', '200k', file]);
  const video = fs.readFileSync(file);
  fs.rmSync(folder, { recursive: true });
  const document = studioDocument.toString()
    .replace(/<crossPromoAdType>[^<]*</, '<crossPromoAdType>Video<')
    .replace(/<isConsistent>[^<]*</, '<isConsistent>1<')
    .replace(/<promoVideoName>[^<]*</, '<promoVideoName>promo.webm<');
  const context = await newPhone({}, document, video);
  const page = await openGame(context);
  await touch(page, consent + '/No');
  const holder = 'ZDUtilities/ZDCrossPromoVideoCanvas/CrossPromoVideoHolder';
  let magenta = 0;
  for (let i = 0; i < 50 && magenta === 0; ++i) {
    await page.waitForTimeout(100);
    await run(page, 'wait 0.1');
    magenta = await page.evaluate(() => {
      const c = Module.canvas;
      const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let count = 0;
      for (let p = 0; p < pixels.length; p += 4) count += pixels[p] > 230 && pixels[p + 1] < 30 && pixels[p + 2] > 230;
      return count;
    });
  }
  const nodes = await dump(page);
  assert.ok(nodes[holder].active, 'the video promotion is shown');
  assert.ok(magenta > 1000, `the canvas shows ${magenta} magenta pixels of the video`);
  noProblems(page);
  await context.close();
});
