// The page's own server answers every request and goes on: a bad request
// gets a 4xx answer and nothing else, and the page is served after it. A
// download cut off, or a client that never reads or never asks, costs the
// server no file handle and no connection for longer than its idle time.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../web/serve.mjs';

let folder;
let server;

const IDLE_MS = 400;
// Large enough that no download of it fits in the sockets' buffers at once.
const BIG = 16 << 20;

// A folder beside a secret, so that a path climbing out would find it, with
// links out of the folder and one inside it.
before(async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-serve-'));
  folder = path.join(root, 'page');
  fs.mkdirSync(path.join(folder, 'sub'), { recursive: true });
  fs.mkdirSync(path.join(root, 'outside'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>Corvane</title>\n');
  fs.writeFileSync(path.join(root, 'secret.txt'), 'not for the page\n');
  fs.writeFileSync(path.join(root, 'outside', 'index.html'), 'not for the page\n');
  fs.symlinkSync(path.join(root, 'secret.txt'), path.join(folder, 'secret.txt'));
  fs.symlinkSync('../outside', path.join(folder, 'out'));
  fs.symlinkSync('index.html', path.join(folder, 'home.html'));
  const big = Buffer.alloc(BIG);
  for (let i = 0; i < BIG; i += 4)
    big.writeUInt32LE((i * 2654435761) >>> 0, i);
  fs.writeFileSync(path.join(folder, 'big.bin'), big);
  fs.writeFileSync(path.join(folder, 'big.wasm'), big);
  server = await serve(folder, 0, '127.0.0.1', { idleMs: IDLE_MS });
});

after(() => {
  server?.close();
  fs.rmSync(path.dirname(folder), { recursive: true, force: true });
});

// One request as raw bytes, as a careless or hostile client sends it.
function ask(head) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.address().port, '127.0.0.1', () => socket.write(head));
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      resolve({ status: Number(text.match(/^HTTP\/1\.1 (\d{3})/)?.[1] ?? 0), text });
    });
  });
}

const get = (target, method = 'GET') => `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;

const BAD = [
  { name: 'an escaped NUL byte', head: get('/index.html%00'), status: 400 },
  { name: 'a NUL byte in a folder', head: get('/sub%00/index.html'), status: 400 },
  { name: 'a malformed escape', head: get('/%zz'), status: 400 },
  { name: 'a cut escape', head: get('/index.html%'), status: 400 },
  { name: 'a broken UTF-8 escape', head: get('/%E0%A4%A'), status: 400 },
  { name: 'an overlong UTF-8 dot', head: get('/%c0%ae%c0%ae/secret.txt'), status: 400 },
  { name: 'a path climbing out', head: get('/../secret.txt'), status: 404 },
  { name: 'escaped dots climbing out', head: get('/%2e%2e/secret.txt'), status: 404 },
  { name: 'escaped slashes climbing out', head: get('/..%2fsecret.txt'), status: 404 },
  { name: 'backslashes climbing out', head: get('/..%5csecret.txt'), status: 404 },
  { name: 'a very long path', head: get(`/${'a'.repeat(100_000)}`), status: 431 },
  { name: 'a very long name', head: get(`/${'a'.repeat(5_000)}.html`), status: 404 },
  { name: 'a folder', head: get('/sub'), status: 404 },
  { name: 'POST', head: get('/', 'POST'), status: 405 },
  { name: 'PUT', head: get('/index.html', 'PUT'), status: 405 },
  { name: 'DELETE', head: get('/index.html', 'DELETE'), status: 405 },
  { name: 'not HTTP at all', head: 'hello\r\n\r\n', status: 400 },
  { name: 'a link to a file outside', head: get('/secret.txt'), status: 404 },
  { name: 'a link to a folder outside', head: get('/out/index.html'), status: 404 },
  { name: 'a link to a folder outside, as a folder', head: get('/out/'), status: 404 },
];

test('bad requests get a 4xx answer and the page is still served', async () => {
  for (const bad of BAD) {
    const answer = await ask(bad.head);
    assert.equal(answer.status, bad.status, `${bad.name}: ${answer.text.split('\r\n')[0]}`);
    assert.ok(!answer.text.includes('not for the page'), `${bad.name}: the secret was sent`);
    const page = await ask(get('/'));
    assert.equal(page.status, 200, `after ${bad.name}`);
    assert.match(page.text, /<title>Corvane<\/title>/, `after ${bad.name}`);
  }
});

test('a link inside the folder is served', async () => {
  const answer = await ask(get('/home.html'));
  assert.equal(answer.status, 200);
  assert.match(answer.text, /<title>Corvane<\/title>/);
});

const ranged = (range) => `GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: ${range}\r\n` +
  'Accept-Encoding: gzip\r\nConnection: close\r\n\r\n';
const INDEX = '<!doctype html><title>Corvane</title>\n';

const N = INDEX.length;
const RANGES = [
  { range: 'bytes=0-8', status: 206, body: INDEX.slice(0, 9), of: `bytes 0-8/${N}` },
  { range: 'bytes=10-', status: 206, body: INDEX.slice(10), of: `bytes 10-${N - 1}/${N}` },
  { range: 'bytes=-6', status: 206, body: INDEX.slice(-6), of: `bytes ${N - 6}-${N - 1}/${N}` },
  { range: 'bytes=30-1000', status: 206, body: INDEX.slice(30), of: `bytes 30-${N - 1}/${N}` },
  { range: `bytes=${N}-`, status: 416, of: `bytes */${N}` },
  { range: 'bytes=9-3', status: 416, of: `bytes */${N}` },
  { range: 'bytes=-0', status: 416, of: `bytes */${N}` },
  { range: 'bytes=99999999999999999999-', status: 416, of: `bytes */${N}` },
  // Several ranges, other units and nonsense get the whole file.
  { range: 'bytes=0-1,5-6', status: 200 },
  { range: 'lines=1-2', status: 200 },
  { range: 'bytes=x-y', status: 200 },
];

test('a range gives its part with 206, or a clean 416', async () => {
  for (const r of RANGES) {
    const answer = await ask(ranged(r.range));
    assert.equal(answer.status, r.status, `${r.range}: ${answer.text.split('\r\n')[0]}`);
    const [head, body] = answer.text.split('\r\n\r\n');
    if (r.of)
      assert.match(head, new RegExp(`\r\nContent-Range: ${r.of.replace('*', '\\*')}\r\n`, 'i'), r.range);
    if (r.body !== undefined) {
      assert.equal(body, r.body, r.range);
      assert.doesNotMatch(head, /Content-Encoding/i, `${r.range}: a part is sent as stored`);
    }
  }
});

function openHandles() {
  return fs.readdirSync('/proc/self/fd').length;
}

function connect() {
  return new Promise((resolve, reject) => {
    const socket = net.connect(server.address().port, '127.0.0.1', () => resolve(socket));
    socket.on('error', () => {});
    socket.once('error', reject);
  });
}

function connections() {
  return new Promise((resolve, reject) => server.getConnections((error, n) => (error ? reject(error) : resolve(n))));
}

async function until(done, ms) {
  const deadline = Date.now() + ms;
  while (!(await done()) && Date.now() < deadline)
    await new Promise((resolve) => setTimeout(resolve, 20));
  return done();
}

const download = (name, extra = '') => `GET /${name} HTTP/1.1\r\nHost: 127.0.0.1\r\n${extra}\r\n`;

// Each client does its part and then goes, or stays without a word.
const CLIENTS = [
  { name: 'a download cut off after its first bytes', head: download('big.bin'), cut: true },
  { name: 'a compressed download cut off', head: download('big.wasm', 'Accept-Encoding: gzip\r\n'), cut: true },
  { name: 'a range cut off', head: download('big.bin', 'Range: bytes=1000-\r\n'), cut: true },
  { name: 'a download never read', head: download('big.bin'), read: false },
  { name: 'a compressed download never read', head: download('big.wasm', 'Accept-Encoding: gzip\r\n'), read: false },
  { name: 'a connection that asks nothing', head: '' },
  { name: 'a request that never ends', head: 'GET /big.bin HTTP/1.1\r\nHost: 1' },
  { name: 'a kept-alive connection after its answer', head: download('index.html') },
];

test('cut-off downloads and idle clients leave no handle or connection behind', { timeout: 120_000 }, async () => {
  const before = openHandles();
  for (const client of CLIENTS) {
    const sockets = [];
    // Several at once, as a page's reloads would make them.
    for (let i = 0; i < 4; ++i) {
      const socket = await connect();
      sockets.push(socket);
      if (client.read === false)
        socket.pause();
      socket.write(client.head);
      if (client.cut) {
        await new Promise((resolve) => socket.once('data', resolve));
        socket.destroy();
      }
    }
    const gone = await until(async () => (await connections()) === 0, IDLE_MS * 10);
    assert.ok(gone, `${client.name}: the server kept ${await connections()} connections past its idle time`);
    // The test's own ends of the connections go too.
    sockets.forEach((s) => s.destroy());
    const back = await until(() => openHandles() <= before, 2_000);
    assert.ok(back, `${client.name}: ${openHandles() - before} handles are still open`);
    const page = await ask(get('/'));
    assert.equal(page.status, 200, `after ${client.name}`);
  }
});
