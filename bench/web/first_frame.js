// A measurement, not a test: how long a first visit of the web page takes to its first frame in
// headless Chromium, from the start of the navigation, on a weak phone network ("Fast 3G": 180 kB/s
// down, 84 kB/s up, 562 ms latency) with the CPU slowed four times, and on this machine as it is;
// and how many bytes the visit fetched before that frame. Each run is a first visit (an empty
// profile), served as a static host serves the folder (tools/web-serve.js).
//
//   make web && node bench/web/first_frame.js [RUNS]       (SITE=folder measures another build)
'use strict';
const path = require('node:path');
const root = path.resolve(__dirname, '../..');
const { startServer } = require(path.join(root, 'tools/web-serve'));
const { chromium } = require(path.join(root, 'tests/web/node_modules/playwright-core'));

const site = process.env.SITE || path.join(root, 'build/web/site');
const runs = Number(process.argv[2] || 3);
const profiles = [
  { name: 'this machine', network: null, cpu: 1 },
  { name: 'Fast 3G, CPU 4x slower', network: { latency: 562, downloadThroughput: 180000, uploadThroughput: 84000 }, cpu: 4 },
];

async function firstFrame(browser, server, profile) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await context.route('**/GSrvrsControl/**', (route) => route.abort());
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  if (profile.network) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...profile.network });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  await page.goto(server.url + '/', { waitUntil: 'commit' });
  await page.waitForFunction(() => document.getElementById('status').classList.contains('hidden'), null, { timeout: 120000, polling: 20 });
  // The page marks the moment its first frame went up.
  const shown = await page.evaluate(() => performance.getEntriesByName('grillory-first-frame')[0].startTime);
  const named = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN);
  const before = bytes;
  await context.close();
  return { shown, named, bytes: before };
}

(async () => {
  const server = await startServer(site);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true });
  for (const profile of profiles) {
    const results = [];
    for (let run = 0; run < runs; ++run) results.push(await firstFrame(browser, server, profile));
    results.sort((a, b) => a.shown - b.shown);
    const median = results[Math.floor(results.length / 2)];
    console.log(`first frame on ${profile.name}: ${(median.shown / 1000).toFixed(2)} s (median of ${runs}; ` +
      `${results.map((r) => (r.shown / 1000).toFixed(2)).join(', ')}); the name shown at ${median.named.toFixed(0)} ms; ` +
      `${(median.bytes / 1e6).toFixed(2)} MB fetched by then`);
  }
  await browser.close();
  server.close();
})();
