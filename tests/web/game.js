// What the browser tests of the web page share: Chromium, headless, on a phone-sized touch
// screen, and the page served by the project's static server (tools/web-serve.js) on a free port of 127.0.0.1; the
// studio's server is answered inside the browser with the studio's configuration document and
// a picture for the banner and the house adverts, so the fetch and XML backends run end to end
// without the network. Each test file calls start() before its tests and stop() after them.
//
//   SITE      the web build's folder (tools/web-site.js makes it)
//   STUDIO    the studio configuration document served for the ad configuration request
//   BANNER    a PNG served for promotion pictures
//   CHROMIUM  the browser (default /usr/bin/chromium)
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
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

async function start() {
  server = await startServer(site);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
}

async function stop() {
  if (browser) await browser.close();
  if (server) server.close();
}

// Run in the page before the module: window.open records its calls in window.opened.
function recordLinks() {
  window.opened = [];
  window.open = (...args) => {
    window.opened.push(args);
    return null;
  };
}

// A browser profile of its own (empty storage), with the studio's server answered in place;
// `configuration` is the answer to the ad configuration request, `video` to promotion videos.
async function newPhone(options = {}, configuration = studioDocument, video = null, status = 200) {
  const context = await browser.newContext({ ...phone, ...options });
  await context.route('**/GSrvrsControl/**', (route) => {
    const url = route.request().url();
    const headers = { 'Access-Control-Allow-Origin': '*' };
    if (url.endsWith('/ADN/Seladn.php')) {
      assert.equal(route.request().method(), 'POST');
      assert.match(route.request().postData(), /(^|&)bundle=com\.wexlygames\.grillory(&|$)/);
      return route.fulfill({ status, headers, contentType: 'text/xml', body: configuration });
    }
    // The promotion's banner and the house adverts' pictures.
    if (url.includes('/ADN/PromoImages/') || url.includes('/ADN/HouseAds/'))
      return route.fulfill({ status: 200, headers, contentType: 'image/png', body: banner });
    if (url.includes('/ADN/PromoVideos/') && video) return route.fulfill({ status: 200, headers, contentType: 'video/webm', body: video });
    return route.fulfill({ status: 200, headers, contentType: 'text/plain', body: '' });
  });
  return context;
}

// Opens the test page (or `address`) without waiting for the game; problems are collected in
// page.problems. `before` runs in the page before the module loads.
async function openPage(context, before, address = '/?test') {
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
  return page;
}

// Opens the page as openPage does and waits for the game's first frame.
async function openGame(context, before, address = '/?test') {
  const page = await openPage(context, before, address);
  await waitForFirstFrame(page);
  return page;
}

// The loading screen also goes when the page shows the screen of a tab that waits for its turn:
// a page that waits in place of playing fails here, by name, not at its first script command.
async function waitForFirstFrame(page) {
  const shown = await page.waitForFunction(() => {
    if (!document.getElementById('status').classList.contains('hidden')) return false;
    return document.getElementById('elsewhere').classList.contains('hidden') ? 'the game' : 'the waiting screen';
  }, null, { timeout: 60000 });
  assert.equal(await shown.jsonValue(), 'the game', 'the page waits for another tab in place of playing');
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

// The taps that serve the order on the card of the round panel (a career day unless another is
// named): bottom bun, fillings, top bun, add-ons.
function orderTaps(nodes, panel = career) {
  const slot = new RegExp('^' + panel + '/Card/Sets/Set\\d+/(burger|drinks)/(\\d+)(\\[\\d+\\])?$');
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

module.exports = {
  studioDocument, camera, career, board, consent, phone, start, stop, recordLinks, newPhone, openPage, openGame,
  waitForFirstFrame, noProblems, run, dump, placeOf, touch, orderTaps, playDay, storedValue,
  address: (path) => server.url + path,
};
