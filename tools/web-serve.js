// Serves the web page's folder (build/web/site/) as a static web host is set up to serve it:
// the pre-compressed form the browser takes (brotli, else gzip) with its Content-Encoding,
// versioned files (NAME.<hash>.EXT) cached for a year, the page, its manifest and its service
// worker revalidated on every visit (ETag), and nothing outside the folder.
//
//   node tools/web-serve.js FOLDER [--port N] [--host ADDRESS]
//
// It listens on 127.0.0.1 unless told otherwise: --host 0.0.0.0 serves the local network, so a
// phone on the same network can play (browsers keep offline play and installing to secure
// origins: 127.0.0.1, localhost or https). The browser tests start it through startServer().
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.pack': 'application/octet-stream',
};
const VERSIONED = /\.[0-9a-f]{10}\.[a-z]+$/;
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The file for a request path inside `root`, or null when it would leave it.
function fileFor(root, pathname) {
  let name;
  try {
    name = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
  return file.startsWith(root + path.sep) ? file : null;
}

// The encoding to send: the first the browser accepts of those written beside the file.
function chooseEncoding(file, accepted) {
  const offered = (accepted || '').split(',').map((part) => part.trim().split(';')[0]);
  for (const [encoding, suffix] of ENCODINGS)
    if (offered.includes(encoding) && fs.existsSync(file + suffix)) return { encoding, file: file + suffix };
  return { encoding: null, file };
}

function headersFor(file, body, encoding) {
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Content-Length': body.length,
    'Cache-Control': VERSIONED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': '"' + crypto.createHash('sha1').update(body).digest('hex').slice(0, 16) + '"',
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  return headers;
}

function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') return response.writeHead(405, { Allow: 'GET, HEAD' }).end();
  const file = fileFor(root, new URL(request.url, 'http://host').pathname);
  if (!file || /\.(br|gz)$/.test(file) || !fs.existsSync(file) || !fs.statSync(file).isFile())
    return response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  const chosen = chooseEncoding(file, request.headers['accept-encoding']);
  const body = fs.readFileSync(chosen.file);
  const headers = headersFor(file, body, chosen.encoding);
  if (request.headers['if-none-match'] === headers.ETag) return response.writeHead(304, { ETag: headers.ETag }).end();
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  response.writeHead(200);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving `folder`; resolves to the server, whose `url` is its address.
function startServer(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => answer(root, request, response));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.url = `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${server.address().port}`;
      resolve(server);
    });
  });
}

module.exports = { startServer };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
  const folder = args[0];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node tools/web-serve.js FOLDER [--port N] [--host ADDRESS] (FOLDER holds index.html)');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  startServer(folder, { host, port: Number(option('--port', 8080)) }).then((server) => {
    console.log(`Grillory on the web: ${server.url}/`);
    if (host !== '127.0.0.1' && host !== 'localhost')
      console.log(`Serving on ${host}: any device of the network can open it at this machine's address, port ${server.address().port}.`);
  }, (error) => {
    console.error(`cannot serve on ${host}: ${error.message}`);
    process.exit(1);
  });
}
