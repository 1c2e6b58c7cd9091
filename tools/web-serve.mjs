// A static server for the web build, on the loopback interface only: the page, the game and its
// data, gzipped when the browser accepts it. `node tools/web-serve.mjs [DIR] [--port N]`.
// A file whose name carries a hash of its contents (sumfall.0123456789abcdef.wasm) never changes,
// so a browser keeps it for a year without asking; every other file (the page) is asked after on
// each visit, with its ETag, and answered 304 Not Modified while it is the same.
import { createHash } from 'node:crypto';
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
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Pictures are compressed already; gzip would only cost time.
const storedAsIs = new Set(['.png', '.ico']);

const hashedName = /\.[0-9a-f]{16}\.[a-z]+$/;

// Each file is read, hashed and compressed once and kept until it changes on disk; gzip is null
// for a picture (compressed already) and when it would not make the file smaller.
const fileCache = new Map();

async function contents(file, info, compress) {
  const key = `${info.mtimeMs}:${info.size}`;
  const cached = fileCache.get(file);
  if (cached && cached.key === key) return cached;
  const body = await readFile(file);
  const gzip = compress ? await gzipAsync(body, { level: 9 }) : body;
  const entry = {
    key,
    body,
    gzip: gzip.length < body.length ? gzip : null,
    tag: createHash('sha256').update(body).digest('hex').slice(0, 32),
  };
  fileCache.set(file, entry);
  return entry;
}

// Whether the browser's copy, named by the ETags it sends back, is the one we would send.
function fresh(request, etag) {
  const sent = request.headers['if-none-match'];
  if (!sent) return false;
  return sent.trim() === '*' || sent.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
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

// Answers one request; resolves to the bytes of the body it sent.
async function answer(root, request, response) {
  response.setHeader('Cache-Control', 'no-cache');
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return 0;
  }
  const found = await locate(root, request.url);
  if (typeof found === 'number') {
    const text = `${found}\n`;
    response.writeHead(found, { 'Content-Type': 'text/plain; charset=utf-8' }).end(text);
    return text.length;
  }
  const ext = extname(found.file).toLowerCase();
  const file = await contents(found.file, found.info, !storedAsIs.has(ext));
  const acceptsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  const body = acceptsGzip && file.gzip ? file.gzip : file.body;
  const headers = {
    'Content-Type': types[ext] ?? 'application/octet-stream',
    Vary: 'Accept-Encoding',
    'Cache-Control': hashedName.test(found.file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    // Each encoding is a representation of its own, with a tag of its own.
    ETag: `"${file.tag}${body === file.gzip ? '-gzip' : ''}"`,
  };
  if (fresh(request, headers.ETag)) {
    response.writeHead(304, headers).end();
    return 0;
  }
  if (body === file.gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return 0;
  }
  response.end(body);
  return body.length;
}

// The game's files as the page in ROOT names them: { 'sumfall.wasm': { name, bytes }, ... }, or null
// when ROOT holds no page that names them (no web build there).
export async function siteFiles(root = defaultRoot) {
  const page = await readFile(resolve(root, 'index.html'), 'utf8').catch(() => null);
  const list = page && /<script id="files" type="application\/json">([^<]*)<\/script>/.exec(page);
  if (!list) return null;
  try {
    return JSON.parse(list[1]);
  } catch {
    return null;
  }
}

// Starts serving ROOT on 127.0.0.1:PORT (0 picks a free port); resolves once it listens. `sent`
// lists each answer as it goes out: { path, status, bytes } (bytes of the body, as sent).
export async function startServer(root = defaultRoot, port = 8080) {
  const folder = await realpath(resolve(root)).catch(() => {
    throw new Error(`no folder ${resolve(root)} to serve (run make web)`);
  });
  const sent = [];
  const server = createServer((request, response) => {
    answer(folder, request, response).then((bytes) => {
      sent.push({ path: request.url, status: response.statusCode, bytes });
    }, (error) => {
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
  return { url, close, sent };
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
