// A static server for the web build, on the loopback interface only: the page, the game and its
// data, gzipped when the browser accepts it. `node tools/web-serve.mjs [DIR] [--port N]`.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const gzipAsync = promisify(gzip);

export const defaultRoot = fileURLToPath(new URL('../build/web', import.meta.url));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Pictures are compressed already; gzip would only cost time.
const storedAsIs = new Set(['.png', '.ico']);

// Each file is compressed once and kept until it changes on disk; null when gzip would not make
// it smaller.
const gzipCache = new Map();

async function gzipped(file, info) {
  const key = `${info.mtimeMs}:${info.size}`;
  const cached = gzipCache.get(file);
  if (cached && cached.key === key) return cached.body;
  const body = await gzipAsync(await readFile(file), { level: 9 });
  const kept = body.length < info.size ? body : null;
  gzipCache.set(file, { key, body: kept });
  return kept;
}

// The file a request names, or a status code: 400 for a malformed path, 403 for one that leaves
// the folder (a percent-escaped "..", or a link pointing out), 404 for one that is not there.
async function locate(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return 400;
  }
  if (name.includes('\0')) return 400;
  let file = resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + sep)) return 403;
  try {
    if ((await stat(file)).isDirectory()) file = resolve(file, 'index.html');
    file = await realpath(file);
    const info = await stat(file);
    if (!info.isFile()) return 404;
    if (!file.startsWith(root + sep)) return 403;
    return { file, info };
  } catch {
    return 404;
  }
}

async function answer(root, request, response) {
  response.setHeader('Cache-Control', 'no-cache');
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await locate(root, request.url);
  if (typeof found === 'number') {
    response.writeHead(found, { 'Content-Type': 'text/plain; charset=utf-8' }).end(`${found}\n`);
    return;
  }
  const ext = extname(found.file).toLowerCase();
  const headers = { 'Content-Type': types[ext] ?? 'application/octet-stream', Vary: 'Accept-Encoding' };
  const acceptsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  let body = acceptsGzip && !storedAsIs.has(ext) ? await gzipped(found.file, found.info) : null;
  if (body) headers['Content-Encoding'] = 'gzip';
  else body = await readFile(found.file);
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving ROOT on 127.0.0.1:PORT (0 picks a free port); resolves once it listens.
export async function startServer(root = defaultRoot, port = 8080) {
  const folder = await realpath(resolve(root)).catch(() => {
    throw new Error(`no folder ${resolve(root)} to serve (run make web)`);
  });
  const server = createServer((request, response) => {
    answer(folder, request, response).catch((error) => {
      if (!response.headersSent) response.writeHead(500).end(`${error.message}\n`);
      else response.destroy();
    });
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  return { url, close };
}

function parseArgs(argv) {
  const options = { root: defaultRoot, port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') {
      options.port = Number(argv[++i]);
      if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
        throw new Error(`--port wants a number from 0 to 65535, not ${argv[i]}`);
      }
    } else if (argv[i] === '--help') {
      console.log('Usage: node tools/web-serve.mjs [DIR] [--port N]   (DIR defaults to build/web)');
      process.exit(0);
    } else {
      options.root = argv[i];
    }
  }
  return options;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    const { root, port } = parseArgs(process.argv.slice(2));
    const { url } = await startServer(root, port);
    console.log(`Serving ${url}`);
  } catch (error) {
    console.error(`web-serve: ${error.message}`);
    process.exit(1);
  }
}
