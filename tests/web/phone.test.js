// The web page as a phone player meets it, in Chromium on a 390 x 844 touch screen (game.js):
// one tab plays at a time and progress never goes backwards; the player is told when the
// browser's storage cannot keep the progress; a phone held sideways is asked to turn, and its
// canvas costs no more than upright. Every page error and console error fails the
// test that caused it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  camera, board, consent, start, stop, newPhone, openPage, openGame, waitForFirstFrame, noProblems, run, dump, touch,
  playDay, storedValue,
} = require('./game');

test.before(start);
test.after(stop);

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 };
const notice = 'ProgressNotice/Card';

// The screen of a tab that waits while another plays.
async function waitsForItsTurn(page) {
  await page.waitForSelector('#elsewhere:not(.hidden)');
  assert.equal(await page.textContent('#elsewhere-text'), 'Grillory is open in another tab');
  assert.equal(await page.isVisible('#play-here'), true);
  assert.equal(await page.evaluate(() => Module.grilloryScript('wait 0.1')), 'the game plays in another tab');
}

// Goes from the main menu to the career calendar, which must show day `day`.
async function openCalendarOn(page, day) {
  await touch(page, camera + 'MainMenu/PlayBtn');
  await touch(page, camera + 'ModeSelection/Modes/CareerBtn');
  assert.equal((await dump(page))[camera + 'CalenderScene/Day'].text, `Day   ${day}`);
}

// Plays today's career day from the main menu to its score board; the day shown must be `day`.
async function winCareerDay(page, day) {
  await openCalendarOn(page, day);
  await touch(page, camera + `CalenderScene/Months/January/days/${day}`);
  await run(page, 'wait 1.6');
  const target = Number((await storedValue(page, 'CareerModeTarget')).slice(1));
  await playDay(page, target);
  assert.ok((await dump(page))[board], 'the day ends on the score board');
}

// Two tabs of one browser: the first plays (its consent answered), the second waits.
async function twoTabs() {
  const context = await newPhone(phone);
  const playing = await openGame(context);
  await touch(playing, consent + '/Yes');
  const waiting = await openPage(context);
  await waitsForItsTurn(waiting);
  return [context, playing, waiting];
}

test('one tab plays at a time, the other takes over with Play here, and progress never goes backwards', async () => {
  const [context, first, second] = await twoTabs();

  await winCareerDay(first, 1);
  assert.equal(await storedValue(first, 'TotalDaysCount'), 'i2');

  await second.tap('#play-here');
  await second.waitForFunction(() => Module.grilloryScript('wait 0.02') === '');
  await waitsForItsTurn(first);
  await run(second, 'wait 0.5');
  assert.equal((await dump(second))[consent].active, false, 'the second tab starts from what the first saved');
  await winCareerDay(second, 2);
  assert.equal(await storedValue(second, 'TotalDaysCount'), 'i3');

  // The first tab, back in play, reloads from the second tab's progress.
  await Promise.all([first.waitForNavigation(), first.tap('#play-here')]);
  await waitForFirstFrame(first);
  await waitsForItsTurn(second);
  await openCalendarOn(first, 3);
  assert.equal(await storedValue(first, 'TotalDaysCount'), 'i3');
  noProblems(first);
  noProblems(second);
  await context.close();
});

test('an error while the game starts is the page\'s own, shown to the player, never a turn lost to another tab', async () => {
  const context = await newPhone(phone);
  const page = await openPage(context, () => {
    // The module's start throws, as a start that runs out of memory does.
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set(value) {
        module = value;
        Object.defineProperty(value, '_grillory_web_begin', {
          configurable: true,
          get: () => () => { throw new Error('the start broke'); },
          set() {},
        });
      },
    });
  });
  if (!page.problems.length) await page.waitForEvent('pageerror', { timeout: 60000 });
  assert.deepEqual(page.problems, ['page error: the start broke']);
  assert.equal(await page.isVisible('#elsewhere'), false, 'the page says another tab plays');
  assert.equal(await page.textContent('#message'), 'The game cannot start: the start broke');
  await context.close();
});

test('the playing tab follows what another tab of the page writes', async () => {
  const [context, playing, other] = await twoTabs();
  // A listener of the test's, added after the store's, hears the write once the store has taken it.
  await playing.evaluate(() => {
    window.heardOtherTab = false;
    addEventListener('storage', (event) => {
      if (event.key === 'grillory:TotalDaysCount') window.heardOtherTab = true;
    });
  });
  await other.evaluate(() => localStorage.setItem('grillory:TotalDaysCount', 'i5'));
  await playing.waitForFunction(() => window.heardOtherTab);
  await openCalendarOn(playing, 5);
  noProblems(playing);
  noProblems(other);
  await context.close();
});

test('the player is told once when the browser cannot keep the progress, and plays on', async (t) => {
  const cases = [
    {
      name: 'a full storage',
      // Fills the page's storage to the last character the browser takes.
      before: () => {
        if (localStorage.getItem('filler-0') !== null) return;
        let filled = 0;
        for (let size = 1 << 20; size >= 1; size >>= 1) {
          for (;;) {
            try {
              localStorage.setItem('filler-' + filled, 'x'.repeat(size));
              ++filled;
            } catch (error) {
              break;
            }
          }
        }
      },
      cause: "The browser's storage is full.",
    },
    {
      name: 'a storage the page may not use',
      before: () => Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } }),
      cause: 'This browser lets the game store nothing.',
    },
  ];
  for (const { name, before, cause } of cases) {
    await t.test(name, async () => {
      const context = await newPhone(phone);
      const page = await openGame(context, before);
      await run(page, 'wait 0.2');
      let nodes = await dump(page);
      assert.ok(nodes[notice].active, 'the notice is shown');
      assert.equal(nodes[notice + '/Message'].text.split('\n')[0], cause);
      await touch(page, notice + '/OkBtn');
      await touch(page, consent + '/Yes');
      await touch(page, camera + 'MainMenu/PlayBtn');
      nodes = await dump(page);
      assert.equal(nodes[notice].active, false, 'the notice stays away once dismissed');
      assert.ok(nodes[camera + 'ModeSelection'], 'the game plays on');
      noProblems(page);
      await context.close();
    });
  }
});

test('a phone held sideways is asked to turn, and its canvas holds the picture alone', async (t) => {
  // The canvas never exceeds the picture's size on the page times the density, nor the
  // reference area (720 x 1280), which is what the phone renders upright.
  const cases = [
    { name: 'a phone held sideways', options: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 }, asked: true },
    { name: 'a phone held upright', options: phone, asked: false },
    {
      name: 'a desktop window, wider than tall',
      options: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
      asked: false,
    },
  ];
  for (const { name, options, asked } of cases) {
    await t.test(name, async () => {
      const context = await newPhone(options);
      const page = await openGame(context);
      await run(page, 'wait 0.2');
      assert.equal(await page.isVisible('#turn'), asked);
      if (asked) assert.equal(await page.textContent('#turn'), 'Turn your phone upright to play');
      const canvas = await page.evaluate(() => {
        const c = Module.canvas, box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height, density: devicePixelRatio };
      });
      const { width, height } = options.viewport;
      const fit = Math.min(width / 720, height / 1280);
      assert.ok(Math.abs(canvas.cssWidth - 720 * fit) < 1 && Math.abs(canvas.cssHeight - 1280 * fit) < 1,
        `the canvas covers ${canvas.cssWidth} x ${canvas.cssHeight} points, not the picture alone`);
      assert.ok(canvas.width <= Math.round(canvas.cssWidth * canvas.density) && canvas.width <= 720, `${canvas.width} pixels wide`);
      assert.ok(canvas.height <= Math.round(canvas.cssHeight * canvas.density) && canvas.height <= 1280, `${canvas.height} pixels high`);
      noProblems(page);
      await context.close();
    });
  }
});

// The page answers a turned phone when the browser next reports the media change, which
// may come after the new size: wait for the request to show or go, not for game frames.
async function turnRequest(page, state) {
  await page.waitForSelector('#turn', { state });
}

test('turning the phone upright takes the request away and gives the picture its full size', async () => {
  const context = await newPhone({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 });
  const page = await openGame(context);
  assert.equal(await page.isVisible('#turn'), true);
  await page.setViewportSize({ width: 390, height: 844 });
  await turnRequest(page, 'hidden');
  await run(page, 'wait 0.1');
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [720, 1280]);
  await touch(page, consent + '/No');
  assert.equal((await dump(page))[consent].active, false, 'the upright picture takes taps');
  noProblems(page);
  await context.close();
});

test('a phone turned sideways during a career day costs it nothing, and upright again it stands paused', async () => {
  const upright = phone.viewport;
  const context = await newPhone(phone);
  const page = await openGame(context);
  await touch(page, consent + '/Yes');
  await openCalendarOn(page, 1);
  await touch(page, camera + 'CalenderScene/Months/January/days/1');
  await run(page, 'wait 3');
  const clock = async () => (await dump(page))[camera + 'CareerMode/TopBar/Timer'].text;
  await page.setViewportSize({ width: upright.height, height: upright.width });
  await turnRequest(page, 'visible');
  await run(page, 'wait 0.1');
  const before = await clock();
  await run(page, 'wait 10');
  assert.equal(await clock(), before, 'ten seconds sideways took time off the day');
  await page.setViewportSize(upright);
  await turnRequest(page, 'hidden');
  await run(page, 'wait 0.5');
  assert.equal(await clock(), before);
  assert.ok((await dump(page))['PauseScreen/Screen'].active, 'the pause screen stands over the day');
  noProblems(page);
  await context.close();
});
