// The page's service worker: keeps this build's files so that a reload without a network plays.
// `grilloryCache` (named after the build) and `grilloryFiles` (the page and its versioned files,
// without the module builds) are written above this by tools/web-site.js; the page hands over the
// module build it chose. A new build installs its own cache and removes the older ones.
//
// The page itself is asked of the network first (a new build shows when online) and taken from
// the cache when the network fails; versioned files never change, so the cache answers them.
'use strict';

self.addEventListener('install', (event) => {
  // The files are in the browser's HTTP cache from the visit that installs this worker.
  event.waitUntil(caches.open(grilloryCache).then((cache) => cache.addAll(grilloryFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('grillory-') && name !== grilloryCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  const keep = event.data && event.data.keep;
  if (!Array.isArray(keep)) return;
  const own = keep.filter((file) => typeof file === 'string' && /^[\w.-]+$/.test(file));
  event.waitUntil(caches.open(grilloryCache).then((cache) => cache.addAll(own)));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('./', { cacheName: grilloryCache })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: grilloryCache }).then((kept) => kept || fetch(request)));
});
