// The page's service worker: it keeps one build of the game whole, the page and every file the page
// names, so that the game starts from it with or without a network. The page lists the build's files
// under names that carry a hash of their contents, so a page that names other files is a new build:
// it is fetched whole beside the kept one, takes its place once every file is in, and starts at the
// next visit. Until then the kept build stays whole, so an interrupted download leaves nothing half.
const cacheName = 'sumfall';
const scope = self.registration.scope;
const page = new URL('index.html', scope).href;
const pageUrls = new Set([scope, page]);

// The build's files as the page names them (absolute), or null for a page that names none.
function filesOf(html) {
  const list = /<script id="files" type="application\/json">([^<]*)<\/script>/.exec(html);
  if (!list) return null;
  try {
    return Object.values(JSON.parse(list[1])).map((file) => new URL(file.name, scope).href);
  } catch {
    return null;
  }
}

async function fetched(url, options) {
  const response = await fetch(url, options);
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  return response;
}

// Asks the server for its page; a build other than the kept one is fetched and kept in its place.
async function refresh() {
  const response = await fetched(page, { cache: 'no-cache' });
  const html = await response.clone().text();
  const files = filesOf(html);
  if (!files) throw new Error(`${page} names no files of the game`);
  const cache = await caches.open(cacheName);
  const kept = await cache.match(page);
  const keptHtml = kept ? await kept.text() : null;
  const missing = [];
  for (const url of files) {
    if (!(await cache.match(url, { ignoreVary: true }))) missing.push(url);
  }
  if (html === keptHtml && missing.length === 0) return;
  const responses = await Promise.all(missing.map((url) => fetched(url)));
  await Promise.all(responses.map((r, i) => cache.put(missing[i], r)));
  await cache.put(page, response);
  const wanted = new Set([page, ...files]);
  for (const request of await cache.keys()) {
    if (!wanted.has(request.url)) await cache.delete(request);
  }
  if (keptHtml !== null && html !== keptHtml) {
    for (const client of await self.clients.matchAll({ type: 'window' })) client.postMessage({ sumfall: 'new-build' });
  }
}

// One look at the server at a time; a look that fails (no network) keeps what is kept.
let looking = null;
function lookForNewBuild() {
  looking ??= refresh().catch((error) => console.log(`Sumfall's offline copy was not updated: ${error.message}`))
    .finally(() => {
      looking = null;
    });
  return looking;
}

self.addEventListener('install', (event) => {
  event.waitUntil(lookForNewBuild().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate' && pageUrls.has(url.origin + url.pathname)) {
    // The kept page, whatever the address asks of the game; the server is asked after it meanwhile.
    const kept = caches.open(cacheName).then((cache) => cache.match(page));
    event.respondWith(kept.then((response) => response ?? fetch(request)));
    event.waitUntil(kept.then(() => lookForNewBuild()));
    return;
  }
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreVary: true }))
    .then((response) => response ?? fetch(request)));
});
