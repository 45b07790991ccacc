// Makes the web page's folder from the module (grillory.js, grillory.wasm), the assets a native
// build made and the page's own files (src/app/web/): the files any static web server can host.
//
//   node tools/web-site.js --module DIR --assets DIR --page DIR --art DIR --out DIR [--name NAME=DIR ...]
//
// What it writes into --out (every other file there is removed):
//   index.html, sw.js, manifest.webmanifest    fixed names, to be revalidated on every visit
//   NAME.<hash>.EXT                            everything else, named by its content: cached for good
//   FILE.gz, FILE.br                           each file pre-compressed, for Content-Encoding
// The assets travel in two packs: `core` (the pictures, scenes, fonts and the sound effects),
// which the game needs to start, and `music`, which arrives after the first frame. Pictures are
// made as small as they stay exact (optipng, lossless); sounds are encoded to Opus (ffmpeg) and
// decoded by the browser: each clip carries some frames of context around it (its own other end
// for a loop, silence otherwise), so that the codec's start and end fall outside what is kept.
// The page's loader (loader.js) gets the build's description: the files, their sizes and the
// clips' exact lengths. More module builds (--name simd=DIR) go beside the plain one, for the
// loader to choose from.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const zlib = require('node:zlib');
const crypto = require('node:crypto');
const { execFileSync, execFile } = require('node:child_process');

// Clips that play in a loop; the others play once.
const LOOPS = new Set(['menu_music', 'game_music', 'end_music', 'running_out_of_time', 'score_count', 'salt_pour', 'blender']);
const MUSIC = new Set(['menu_music', 'game_music', 'end_music']);
// Opus bit rates (mono): the music is long and the effects are short.
const MUSIC_BITRATE = '28k';
const EFFECT_BITRATE = '40k';
// Frames of context encoded on each side of a clip and cut off after decoding.
const CONTEXT_FRAMES = 4410;
const THEME = '#4a2a14';
const BACKGROUND = '#ffd27a';
const PARALLEL = 3;

function parseArguments(argv) {
  const options = { names: {} };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    const value = argv[i + 1];
    if (value === undefined) throw new Error(`--${key} needs a value`);
    if (key === 'name') {
      const [name, dir] = value.split('=');
      options.names[name] = dir;
    } else options[key] = value;
  }
  for (const key of ['module', 'assets', 'page', 'art', 'out'])
    if (!options[key]) throw new Error(`--${key} is missing`);
  return options;
}

function hashOf(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
}

function walk(root, relative = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(root, relative), { withFileTypes: true })) {
    const name = path.posix.join(relative, entry.name);
    if (entry.isDirectory()) found.push(...walk(root, name));
    else found.push(name);
  }
  return found.sort();
}

function run(program, args, input) {
  return new Promise((resolve, reject) => {
    const child = execFile(program, args, { encoding: 'buffer', maxBuffer: 1 << 28 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${program} ${args.join(' ')} failed: ${stderr.toString() || error.message}`));
      else resolve(stdout);
    });
    if (input) child.stdin.end(input);
  });
}

// Runs `work` over `items`, PARALLEL at a time.
async function eachLimited(items, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      results[index] = await work(items[index], index);
    }
  };
  await Promise.all(Array.from({ length: PARALLEL }, worker));
  return results;
}

// The format and samples of a 16-bit PCM WAV file the synthesiser wrote.
function readWav(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE')
    throw new Error(`${file} is not a WAV file`);
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') format = { channels: bytes.readUInt16LE(at + 10), rate: bytes.readUInt32LE(at + 12), bits: bytes.readUInt16LE(at + 22) };
    if (id === 'data') {
      if (!format || format.bits !== 16) throw new Error(`${file} is not 16-bit PCM`);
      return { ...format, samples: bytes.subarray(at + 8, at + 8 + size) };
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file} has no samples`);
}

// The clip with CONTEXT_FRAMES on each side: its other end for a loop, else silence.
function withContext(wav, loop) {
  const frameBytes = 2 * wav.channels;
  const frames = wav.samples.length / frameBytes;
  const context = Math.min(CONTEXT_FRAMES, frames);
  const edge = context * frameBytes;
  const before = loop ? wav.samples.subarray(wav.samples.length - edge) : Buffer.alloc(edge);
  const after = loop ? wav.samples.subarray(0, edge) : Buffer.alloc(edge);
  return { pcm: Buffer.concat([before, wav.samples, after]), frames, context };
}

async function encodeSound(file, name) {
  const wav = readWav(file);
  const { pcm, frames, context } = withContext(wav, LOOPS.has(name));
  const opus = await run('ffmpeg', ['-nostdin', '-loglevel', 'error', '-f', 's16le', '-ar', String(wav.rate), '-ac',
    String(wav.channels), '-i', 'pipe:0', '-c:a', 'libopus', '-b:a', MUSIC.has(name) ? MUSIC_BITRATE : EFFECT_BITRATE,
    '-map_metadata', '-1', '-f', 'ogg', 'pipe:1'], pcm);
  return { bytes: opus, sound: { frames, rate: wav.rate, channels: wav.channels, context, loop: LOOPS.has(name) } };
}

async function shrinkPicture(file, scratch, index) {
  const copy = path.join(scratch, `${index}.png`);
  fs.copyFileSync(file, copy);
  await run('optipng', ['-quiet', '-o2', '-strip', 'all', copy]);
  const bytes = fs.readFileSync(copy);
  const original = fs.readFileSync(file);
  return bytes.length < original.length ? bytes : original;
}

// The assets as two packs: every file's bytes one after another, and where each lies.
// The scenes' binary forms stay out: the page reads the scene texts, which compress far better.
async function makePacks(assets, scratch) {
  const files = walk(assets).filter((name) => !name.endsWith('.cbor'));
  const entries = await eachLimited(files, async (name, index) => {
    const file = path.join(assets, name);
    const sound = name.match(/^sounds\/([^/]+)\.wav$/);
    if (sound) {
      const encoded = await encodeSound(file, sound[1]);
      return { name, pack: MUSIC.has(sound[1]) ? 'music' : 'core', ...encoded };
    }
    const bytes = name.endsWith('.png') ? await shrinkPicture(file, scratch, index) : fs.readFileSync(file);
    return { name, pack: 'core', bytes };
  });
  const packs = {};
  for (const entry of entries) {
    const pack = (packs[entry.pack] ??= { parts: [], size: 0, files: [] });
    pack.files.push({ path: entry.name, offset: pack.size, size: entry.bytes.length, ...(entry.sound ? { sound: entry.sound } : {}) });
    pack.parts.push(entry.bytes);
    pack.size += entry.bytes.length;
  }
  return packs;
}

// The icons from the game's own art: the burger card, and a maskable one whose picture keeps
// inside the safe circle on a full-bleed background.
function makeIcons(art, scratch) {
  const card = path.join(art, 'ZDResources/socialShareTexture.svg');
  const render = (svg, size) => execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), svg]);
  const picture = render(card, 512).toString('base64');
  const maskable = path.join(scratch, 'maskable.svg');
  fs.writeFileSync(maskable, `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512">` +
    `<rect width="512" height="512" fill="${BACKGROUND}"/>` +
    `<image x="76" y="76" width="360" height="360" xlink:href="data:image/png;base64,${picture}"/></svg>`);
  return {
    icon192: render(card, 192),
    icon512: render(card, 512),
    maskable512: render(maskable, 512),
    appleTouch: render(maskable, 180),
    favicon: render(card, 48),
  };
}

class Site {
  constructor(out) {
    this.out = out;
    this.sizes = {};
  }

  // Writes a file under its content's name (NAME.<hash>.EXT) and returns that name.
  versioned(name, bytes) {
    const extension = path.extname(name);
    const named = `${path.basename(name, extension)}.${hashOf(bytes)}${extension}`;
    this.write(named, bytes);
    return named;
  }

  write(name, bytes) {
    fs.writeFileSync(path.join(this.out, name), bytes);
    this.sizes[name] = bytes.length;
  }

  // Every file beside its gzip and brotli forms.
  compressAll() {
    for (const name of Object.keys(this.sizes)) {
      const bytes = fs.readFileSync(path.join(this.out, name));
      fs.writeFileSync(path.join(this.out, name + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
      fs.writeFileSync(path.join(this.out, name + '.br'), zlib.brotliCompressSync(bytes, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }));
    }
  }
}

// A module build's glue and WebAssembly under their content names.
function addModule(site, dir) {
  return {
    script: site.versioned('grillory.js', fs.readFileSync(path.join(dir, 'grillory.js'))),
    wasm: site.versioned('grillory.wasm', fs.readFileSync(path.join(dir, 'grillory.wasm'))),
    wasmSize: fs.statSync(path.join(dir, 'grillory.wasm')).size,
  };
}

function manifest(icons) {
  return JSON.stringify({
    name: 'Grillory',
    short_name: 'Grillory',
    description: 'Build the burgers on the order cards, against the clock or at your leisure.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: THEME,
    background_color: THEME,
    icons: [
      { src: icons.icon192, sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: icons.icon512, sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: icons.maskable512, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  }, null, 2);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  fs.rmSync(options.out, { recursive: true, force: true });
  fs.mkdirSync(options.out, { recursive: true });
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'grillory-site-'));
  try {
    const site = new Site(options.out);
    const build = { modules: { plain: addModule(site, options.module) }, packs: {} };
    for (const [name, dir] of Object.entries(options.names)) build.modules[name] = addModule(site, dir);
    for (const [name, pack] of Object.entries(await makePacks(options.assets, scratch))) {
      build.packs[name] = { file: site.versioned(`${name}.pack`, Buffer.concat(pack.parts)), size: pack.size, files: pack.files };
    }
    const rendered = makeIcons(options.art, scratch);
    const icons = {};
    for (const [name, bytes] of Object.entries(rendered)) icons[name] = site.versioned(`${name}.png`, bytes);
    build.picture = icons.icon192;
    build.worklet = site.versioned('audio-worklet.js', fs.readFileSync(path.join(options.page, 'audio-worklet.js')));
    const loader = site.versioned('loader.js', Buffer.from(`const grilloryBuild = ${JSON.stringify(build)};\n` +
      fs.readFileSync(path.join(options.page, 'loader.js'), 'utf8')));
    site.write('manifest.webmanifest', Buffer.from(manifest(icons)));
    // The service worker keeps the versioned files; a new build is a new list and a new cache.
    // The module builds are left out: the page hands the service worker the one it chose.
    const modules = Object.values(build.modules).flatMap((module) => [module.script, module.wasm]);
    const versioned = Object.keys(site.sizes).filter((name) => name !== 'manifest.webmanifest' && !modules.includes(name));
    const version = hashOf(Buffer.from(versioned.join('\n')));
    site.write('sw.js', Buffer.from(`const grilloryCache = 'grillory-${version}';\nconst grilloryFiles = ${JSON.stringify(['./', 'manifest.webmanifest', ...versioned])};\n` +
      fs.readFileSync(path.join(options.page, 'sw.js'), 'utf8')));
    const page = fs.readFileSync(path.join(options.page, 'index.html'), 'utf8')
      .replaceAll('loader.js', loader)
      .replaceAll('picture.png', icons.icon192)
      .replaceAll('favicon.png', icons.favicon)
      .replaceAll('apple-touch-icon.png', icons.appleTouch);
    site.write('index.html', Buffer.from(page));
    site.compressAll();
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web-site: ${error.message}`);
  process.exit(1);
});
