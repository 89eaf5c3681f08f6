// Keeps the whole site in one cache, so a second visit plays with the network off. The assembly
// step writes the cache's name (a hash of every file) and its file list, so each new build
// installs a new cache and removes the old one.
'use strict';

const cacheName = 'cornerline-/*@site-hash*/';
const siteFiles = /*@site-files*/[];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Straight from the server: an HTTP cache could hand back the previous build's files.
      .then((cache) => cache.addAll(siteFiles.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('cornerline-') && name !== cacheName).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The query carries the game's options, not a different file.
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request))
  );
});
