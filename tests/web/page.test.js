// The web page played in a real browser (game.js): Chromium, headless, on a phone-sized touch
// screen. Every page error and console error fails the test that caused it.
//
//   NATIVE    the desktop program, whose headless frame the page's frame must equal
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const os = require('node:os');
const {
  studioDocument, camera, career, board, consent, start, stop, recordLinks, newPhone, openPage, openGame, waitForFirstFrame,
  noProblems, run, dump, placeOf, touch, orderTaps, playDay, storedValue,
} = require('./game');

test.before(start);
test.after(stop);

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

test('the test page starts the scene its address names, and says why when it cannot', async () => {
  const context = await newPhone();
  const demo = await openGame(context, null, '/?test&scene=demo');
  await run(demo, 'wait 0.2');
  const nodes = await dump(demo);
  assert.ok(nodes['Demo'] && !nodes[consent], 'the page plays another scene than the one its address names');
  noProblems(demo);
  await demo.close();
  const cases = [
    ['nosuch', "no scene 'nosuch'; the scenes are: "],
    ['..%2Fgame', "scene=../game in the address: a scene's name has only letters, digits, '-' and '_'"],
  ];
  for (const [name, expected] of cases) {
    const page = await openPage(context, null, '/?test&scene=' + name);
    await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('The game cannot start'), null,
      { timeout: 60000 });
    const message = await page.textContent('#message');
    assert.ok(message.includes(expected), `scene=${name}: "${message}"`);
    await page.close();
  }
  await context.close();
});

// The desktop program's headless frame after the script `lines`, as PNG bytes.
function nativeShot(lines) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'grillory-native-'));
  const script = path.join(folder, 'shot.txt');
  const shot = path.join(folder, 'native.png');
  fs.writeFileSync(script, `${lines.join('\n')}\nshot ${shot}\nquit\n`);
  // The studio server is a loopback port that refuses, so the native run never reaches outside.
  execFileSync(process.env.NATIVE, ['--headless', '--size', '720x1280', '--data-dir', path.join(folder, 'data'), '--set',
    'ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/', '--script', script], { stdio: 'ignore' });
  const native = fs.readFileSync(shot);
  fs.rmSync(folder, { recursive: true });
  return native;
}

// The page's frame as PNG bytes.
async function webShot(page) {
  await run(page, 'shot /web.png');
  return Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/web.png'))));
}

test('the page draws the same frame as the desktop program, to the byte', async () => {
  const native = nativeShot(['wait 0.5']);
  const context = await newPhone();
  const page = await openGame(context);
  await run(page, 'wait 0.5');
  assert.ok((await webShot(page)).equals(native), 'the first question looks different on the page and on the desktop');
  noProblems(page);
  await context.close();
});

test("the first screen shows whole before the later screens' pictures come, and a later screen shows them once they do", async () => {
  const toModeSelection = [`tapnode ${consent}/Yes`, 'wait 0.5', `tapnode ${camera}MainMenu/PlayBtn`, 'wait 3'];
  const nativeFirst = nativeShot(['wait 0.5']);
  const nativeModes = nativeShot(['wait 0.5', ...toModeSelection]);
  const context = await newPhone();
  // The studio's server is out of reach, as in the desktop run.
  await context.route('**/GSrvrsControl/**', (route) => route.abort('internetdisconnected'));
  let releasePictures;
  const released = new Promise((resolve) => (releasePictures = resolve));
  await context.route(/\/pictures\.[0-9a-f]+\.pack$/, async (route) => {
    await released;
    route.continue();
  });
  const page = await openPage(context);
  await waitForFirstFrame(page);
  await run(page, 'wait 0.5');
  assert.equal(await page.evaluate(() => Module.grilloryPictures), undefined, 'the pictures came before they were let through');
  assert.ok((await webShot(page)).equals(nativeFirst), 'the first screen is not whole without the later pictures');
  for (const line of toModeSelection) await run(page, line);
  const held = await webShot(page);
  assert.ok(!held.equals(nativeModes), 'mode selection showed its pictures before they came');
  releasePictures();
  await page.waitForFunction(() => Module.grilloryPictures === 'loaded', null, { timeout: 30000 });
  await run(page, 'wait 0.1');
  assert.ok((await webShot(page)).equals(nativeModes), 'mode selection does not show its pictures once they came');
  const own = page.problems.filter((problem) => !problem.startsWith('console error: Failed to load resource'));
  assert.deepEqual(own, [], 'the page reported problems');
  await context.close();
});

test('the canvas takes no more pixels than the reference area on a dense screen', async () => {
  const context = await newPhone({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const page = await openGame(context);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  // The picture is 1170 x 2080 of the 1170 x 2532 device pixels, at 1.625 pixels a unit: the
  // canvas holds the picture alone, at one pixel a unit.
  assert.deepEqual(size, [720, 1280]);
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
    // An error page is no answer, even one that holds a whole document.
    { name: 'a server error', answer: studioDocument, status: 500, expected: 'Seladn.php: the server answered 500\nXml Text = ',
      absent: ['Xml Text = <', 'LIVE INTERSTITIAL'] },
  ];
  for (const { name, answer, expected, status = 200, absent } of cases) {
    await t.test(name, async () => {
      const context = await newPhone({}, answer, null, status);
      const page = await openGame(context);
      await touch(page, consent + '/No');
      // The library starts at once after the answer; the browser's answer comes between frames.
      for (let i = 0; i < 20 && !page.logs.some((line) => line.includes('ZDINFO - "Xml Text')); ++i) await page.waitForTimeout(100);
      await run(page, 'wait 0.5');
      const said = page.logs.map((line) => line.replace(/^\[\w+\] (<color=yellow>ZDINFO - ")?/, '').replace(/"<\/color>$/, '')).join('\n');
      assert.ok(said.includes(expected), `the log does not say "${expected}":\n${said}`);
      for (const text of absent || []) assert.ok(!said.includes(text), `the log says "${text}":\n${said}`);
      if (status !== 200) {
        // The browser reports the error answer itself, as it should.
        page.problems = page.problems.filter((problem) => !problem.startsWith(`answer ${status} for `) &&
          !problem.includes(`status of ${status}`));
      }
      noProblems(page);
      await context.close();
    });
  }
});

test("the browser's back gesture and the Escape key go back one screen, pause a round, and leave the page from the first screen", async () => {
  const context = await newPhone();
  const page = await openGame(context);
  await touch(page, consent + '/No');
  assert.equal(await page.evaluate(() => history.state), null, 'the first screen holds no history entry of its own');
  const back = async (goBack) => {
    await goBack();
    await run(page, 'wait 0.5');
    return dump(page);
  };
  for (const goBack of [() => page.goBack(), () => page.keyboard.press('Escape')]) {
    await touch(page, camera + 'MainMenu/PlayBtn');
    assert.ok((await dump(page))[camera + 'ModeSelection'], 'Play shows mode selection');
    const nodes = await back(goBack);
    assert.equal(nodes[camera + 'ModeSelection'], undefined);
    assert.ok(nodes[camera + 'MainMenu'].active, 'back shows the main menu again');
  }
  assert.equal(new URL(page.url()).pathname, '/', 'the page stays');

  // During a career day one back pauses the day; a second one leaves it for the calendar.
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/CareerBtn');
  await touch(page, camera + 'CalenderScene/Months/January/days/1');
  await run(page, 'wait 2');
  let nodes = await back(() => page.goBack());
  assert.ok(nodes[career], 'the day is still on');
  assert.ok(nodes['PauseScreen/Screen'].active, 'a stray back pauses the day');
  nodes = await back(() => page.goBack());
  assert.equal(nodes[career], undefined, 'back on the pause screen leaves the day');
  assert.ok(nodes[camera + 'CalenderScene'].active);
  assert.equal(nodes['PauseScreen/Screen'].active, false);
  await back(() => page.goBack());
  nodes = await back(() => page.goBack());
  assert.ok(nodes[camera + 'MainMenu'].active, 'two more backs reach the first screen');

  // At the first screen the game stays on the back key, and the browser's back leaves the page
  // as on any site: no message, no trap.
  nodes = await back(() => page.keyboard.press('Escape'));
  assert.ok(nodes[camera + 'MainMenu'].active, 'the game stays on its main menu');
  assert.ok(await page.evaluate(() => document.getElementById('status').classList.contains('hidden')), 'no message over the game');
  assert.equal(await page.evaluate(() => history.state), null, "the game keeps no history entry at its first screen");
  noProblems(page);
  await page.goBack();
  assert.equal(page.url(), 'about:blank', "the browser's back left the page");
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

// Opens career day 1 and plays into it for a few seconds.
async function openCareerDay(page) {
  await touch(page, consent + '/No');
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/CareerBtn');
  await touch(page, camera + 'CalenderScene/Months/January/days/1');
  await run(page, 'wait 3');
}

const pauseScreen = 'PauseScreen/Screen';
const clockOf = (nodes) => {
  const [minutes, seconds] = nodes[career + '/TopBar/Timer'].text.split(':');
  return Number(minutes) * 60 + Number(seconds);
};

// Thumb B touches before thumb A lifts, for every two items of the order in turn; the item
// whose finger lifts first is placed first, so the earlier item goes under that finger.
test('two thumbs that overlap serve whole orders, in either order of lifting', async () => {
  const context = await newPhone({ viewport: { width: 390, height: 844 } });
  const page = await openGame(context);
  await openCareerDay(page);
  const cdp = await context.newCDPSession(page);
  // A touchStart or touchMove lists the fingers on the screen, a touchEnd the fingers that lift
  // (none: all).
  const fingers = async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([id, at]) => ({ id, x: at.x, y: at.y })) });
    await run(page, 'wait 0.05');
  };
  let score = 0;
  for (const firstLiftsFirst of [true, false]) {
    const nodes = await dump(page);
    const taps = orderTaps(nodes);
    for (let i = 0; i < taps.length; i += 2) {
      const earlier = await placeOf(page, nodes, `${career}/Buttons/${taps[i]}`);
      if (i + 1 === taps.length) {
        await fingers('touchStart', [[1, earlier]]);
        await fingers('touchEnd', []);
        break;
      }
      const later = await placeOf(page, nodes, `${career}/Buttons/${taps[i + 1]}`);
      const [a, b] = firstLiftsFirst ? [earlier, later] : [later, earlier];
      await fingers('touchStart', [[1, a]]);
      await fingers('touchStart', [[1, a], [2, b]]);
      await fingers('touchEnd', firstLiftsFirst ? [[1, a]] : [[2, b]]);
      await fingers('touchEnd', []);
    }
    await run(page, 'wait 1.5');
    score += taps.length + (taps[taps.length - 1] === '2' ? 0 : 2);
    assert.equal((await dump(page))[career + '/TopBar/Score'].text, String(score),
      `the order ${taps.join(' ')} was not served (${firstLiftsFirst ? 'A' : 'B'} lifting first)`);
  }
  noProblems(page);
  await context.close();
});

test('a hidden or frozen page costs the career day nothing, and the pause screen waits for Resume', async () => {
  const context = await newPhone({ viewport: { width: 390, height: 844 } });
  const page = await openGame(context);
  await openCareerDay(page);
  const hide = (hidden) =>
    page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await hide(true);
  await run(page, 'wait 0.1');
  const before = clockOf(await dump(page));
  await run(page, 'wait 20');
  await hide(false);
  await run(page, 'wait 0.5');
  let nodes = await dump(page);
  assert.equal(clockOf(nodes), before, 'twenty seconds hidden took time off the day');
  assert.ok(nodes[pauseScreen].active, 'the pause screen stands over the day');
  await touch(page, pauseScreen + '/Resume');
  await run(page, 'wait 2');
  nodes = await dump(page);
  assert.equal(nodes[pauseScreen].active, false);
  assert.ok(clockOf(nodes) < before, 'the day goes on after Resume');

  // The browser freezes the page (as a phone does to a tab in the background) and thaws it; a
  // headless browser's page is never frozen, so its two events come from here.
  await page.evaluate(() => document.dispatchEvent(new Event('freeze')));
  await run(page, 'wait 1');
  const frozenAt = clockOf(await dump(page));
  await page.evaluate(() => document.dispatchEvent(new Event('resume')));
  await run(page, 'wait 0.2');
  assert.equal(clockOf(await dump(page)), frozenAt);
  assert.ok((await dump(page))[pauseScreen].active, 'a frozen page comes back paused');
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

// A framebuffer pixel (top-down) of the canvas as a place on the page, in CSS pixels.
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const c = Module.canvas, rect = c.getBoundingClientRect();
    return { left: rect.left, top: rect.top, density: c.width / rect.width };
  });
  return { x: box.left + x / box.density, y: box.top + y / box.density };
}

test('a burger built in the Maker is eaten by touch to the last bite, and another one starts empty', async () => {
  const context = await newPhone();
  // A later run with the Maker open: consent answered, four days won.
  const page = await openGame(context, () => {
    localStorage.setItem('grillory:USERCONSENT', 'i1');
    localStorage.setItem('grillory:TotalDaysCount', 'i5');
  });
  const maker = camera + 'MakerMode';
  const eating = camera + 'BurgerEating';
  await run(page, 'wait 0.5');
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/MakerBtn');
  for (const item of ['1', '3', '4', '5', '2', '14']) await touch(page, `${maker}/Buttons/${item}`);
  await touch(page, maker + '/Tools/BellBtn');
  await run(page, 'wait 1');
  await touch(page, maker + '/EatBtn');
  let nodes = await dump(page);
  assert.ok(nodes[eating] && nodes[eating].active, 'Eat it! opens the eating screen');

  // The saved picture comes to the player as a download where the browser shares no files.
  const download = page.waitForEvent('download');
  await touch(page, eating + '/Tools/SaveBtn');
  assert.match((await download).suggestedFilename(), /^burger-\d{4}-\d\d-\d\d-\d{6}\.png$/);

  const { width, height } = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height }));
  let bites = 0;
  for (let y = height / 2; y < height && !nodes[eating + '/Celebration'].active; y += 40) {
    for (let x = 20; x < width; x += 40) {
      const at = await pagePoint(page, x, y);
      await page.touchscreen.tap(at.x, at.y);
      await run(page, 'wait 0.05');
      ++bites;
    }
    nodes = await dump(page);
  }
  assert.ok(nodes[eating + '/Celebration'].active, `the celebration shows after ${bites} taps`);
  await touch(page, eating + '/Celebration/MakeAnotherBtn');
  nodes = await dump(page);
  assert.equal(nodes[eating], undefined, 'the eating screen is gone');
  assert.ok(nodes[maker].active, 'Make another goes back to the Maker');
  const onTray = Object.keys(nodes).filter((p) => p.startsWith(maker + '/TrayHome/Tray/Burger/') || p.startsWith(maker + '/TrayHome/Tray/Adons/'));
  assert.deepEqual(onTray, [], 'the tray is empty');
  noProblems(page);
  await context.close();
});
