// A small static web server for the page, on 127.0.0.1 only.
//
//   node web/serve.mjs FOLDER [PORT]
//
// Any static server does; this one knows the type of .wasm, so that the
// browser compiles the program while it downloads, compresses what a browser
// takes compressed, and asks browsers not to keep stale copies across
// rebuilds. The browser test starts it too.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

// Everything but the pictures, which are compressed already.
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.css', '.json', '.webmanifest']);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// A connection that sends nothing and takes nothing for this long is closed,
// so that clients which never read their answer cannot hold it for ever.
const IDLE_MS = 30_000;

function reply(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
  response.end(`${text}\n`);
}

// The one byte range a Range header asks for, as [first, last] within a file
// of `size` bytes; null to send the whole file (no header, another unit, or
// several ranges, which a server may ignore), 416 when nothing of it is there.
function byteRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header ?? '');
  if (!m || (m[1] === '' && m[2] === ''))
    return null;
  if (m[1] === '') {
    const suffix = Number(m[2]);
    return suffix > 0 && size > 0 ? [Math.max(0, size - suffix), size - 1] : 416;
  }
  const first = Number(m[1]);
  const last = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
  if (!Number.isSafeInteger(first) || first >= size || last < first)
    return 416;
  return [first, last];
}

// The file that an address names inside root, or the status that refuses it:
// 400 for an address that does not decode or holds a NUL byte (which the file
// system calls would throw on), 404 for one that leads out of the folder.
function resolveFile(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return 400;
  }
  if (name.includes('\0'))
    return 400;
  if (name.endsWith('/'))
    name += 'index.html';
  const file = path.resolve(root, `.${name}`);
  // Nothing outside the folder, however the address is spelt.
  if (file !== root && !file.startsWith(root + path.sep))
    return 404;
  return file;
}

// The file itself once links are followed, if it still lies inside root.
function realFile(root, file, done) {
  fs.realpath(file, (error, real) => {
    if (error || (real !== root && !real.startsWith(root + path.sep)))
      done(null);
    else
      done(real);
  });
}

// The file's bytes, or the range of them, compressed or not, into the answer.
// However the answer ends (sent, refused or cut off by the client), the
// file's stream is destroyed and its handle closed.
function send(response, file, options, gzip) {
  const streams = [fs.createReadStream(file, options)];
  if (gzip)
    streams.push(zlib.createGzip({ level: 9 }));
  pipeline(...streams, response, () => {});
}

// Serves FOLDER; resolves to the listening server once it listens. `idleMs`
// is how long a connection may stay idle.
export function serve(folder, port = 0, host = '127.0.0.1', { idleMs = IDLE_MS } = {}) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      reply(response, 405, 'only GET and HEAD');
      return;
    }
    const file = resolveFile(root, request.url);
    if (typeof file === 'number') {
      reply(response, file, file === 400 ? 'bad address' : 'not found');
      return;
    }
    realFile(root, file, (real) => fs.stat(real ?? file, (error, stats) => {
      if (!real || error || !stats.isFile()) {
        reply(response, 404, 'not found');
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Accept-Ranges': 'bytes',
        Vary: 'Accept-Encoding',
      };
      // A part of a file goes as it is stored, never compressed.
      const range = byteRange(request.headers.range, stats.size);
      if (range === 416) {
        reply(response, 416, 'range not satisfiable', { 'Content-Range': `bytes */${stats.size}` });
        return;
      }
      if (range) {
        response.writeHead(206, {
          ...headers,
          'Content-Range': `bytes ${range[0]}-${range[1]}/${stats.size}`,
          'Content-Length': range[1] - range[0] + 1,
        });
        if (request.method === 'HEAD')
          response.end();
        else
          send(response, real, { start: range[0], end: range[1] }, false);
        return;
      }
      const gzip = COMPRESSED.has(path.extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      response.writeHead(200, { ...headers, ...(gzip ? { 'Content-Encoding': 'gzip' } : { 'Content-Length': stats.size }) });
      if (request.method === 'HEAD')
        response.end();
      else
        send(response, real, {}, gzip);
    }));
  });
  server.timeout = idleMs;
  server.keepAliveTimeout = Math.min(server.keepAliveTimeout, idleMs);
  server.headersTimeout = Math.min(server.headersTimeout, idleMs);
  server.requestTimeout = idleMs;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) {
  const [folder, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]   (PORT 0 to 65535, default 8080)');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: ${folder} holds no index.html: build the page first (web/build.sh)`);
    process.exit(1);
  }
  serve(folder, port).then(
    (server) => console.log(`Corvane is at http://127.0.0.1:${server.address().port}/  (Ctrl+C stops)`),
    (error) => {
      console.error(`serve: ${error.message}`);
      process.exit(1);
    });
}
