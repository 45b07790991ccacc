// The page's loader: downloads the module and the assets with a real progress bar, decodes the
// sounds with the browser's own decoder, puts every file where the game reads it (/assets), and
// starts the module; then fetches the later screens' pictures and the music, and keeps the page
// for offline play (sw.js).
//
// The build's description `grilloryBuild` is written above this by tools/web-site.js: the module
// builds (plain, and simd where one was made), the packs with each file's place and each clip's
// exact length, and the loading picture. What the first frame needs comes first: the glue, the
// WebAssembly (compiled as it arrives) and the core pack; the pictures pack follows the first
// frame (the game knows every picture's size from the core pack and draws one clear until its
// file is there), then the music pack, and until it is decoded the music files hold silence of
// their exact length. The service worker is asked to keep the page once both have come, so that
// it finds them in the browser's cache instead of downloading them a second time.
'use strict';
(() => {
  const build = grilloryBuild;
  const bar = document.getElementById('fill');
  const CONTEXT_RATE_DEFAULT = 44100;
  // Frames over which a loop's start fades from its decoded copy after the end (about 23 ms).
  const SEAM_FADE_FRAMES = 1024;

  // A WebAssembly module using one vector instruction: valid only where the browser has SIMD.
  const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
    65, 0, 253, 15, 253, 98, 11]);
  const simd = typeof WebAssembly === 'object' && WebAssembly.validate(simdProbe) && build.modules.simd;
  const chosen = simd ? build.modules.simd : build.modules.plain;
  Module.grilloryModuleKind = simd ? 'simd' : 'plain';
  Module.grilloryWorklet = build.worklet;

  const problem = (text) => Module.grilloryProblem(text);

  // The bytes of the first frame's files, as they arrive.
  const total = chosen.wasmSize + build.packs.core.size;
  let received = 0;
  const progress = (count) => {
    received += count;
    if (bar) bar.style.width = (100 * Math.min(1, received / total)).toFixed(1) + '%';
  };

  // A response whose body counts into the progress bar as it is read (of the given type).
  async function fetchCounted(file, type) {
    let response;
    try {
      response = await fetch(file);
    } catch (error) {
      throw new Error(`${file} could not be downloaded (${error.message})`);
    }
    if (!response.ok) throw new Error(`${file} could not be downloaded (answer ${response.status})`);
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) return controller.close();
        progress(value.length);
        controller.enqueue(value);
      },
    });
    return new Response(counted, { headers: { 'Content-Type': type || response.headers.get('Content-Type') || '' } });
  }

  // A canonical 16-bit PCM WAV file of the given samples (interleaved).
  function wavFile(samples, channels, rate) {
    const bytes = new ArrayBuffer(44 + samples.length * 2);
    const view = new DataView(bytes);
    const text = (at, value) => { for (let i = 0; i < value.length; ++i) view.setUint8(at + i, value.charCodeAt(i)); };
    text(0, 'RIFF'); view.setUint32(4, 36 + samples.length * 2, true); text(8, 'WAVE');
    text(12, 'fmt '); view.setUint32(16, 16, true); view.setUint16(20, 1, true); view.setUint16(22, channels, true);
    view.setUint32(24, rate, true); view.setUint32(28, rate * channels * 2, true); view.setUint16(32, channels * 2, true);
    view.setUint16(34, 16, true); text(36, 'data'); view.setUint32(40, samples.length * 2, true);
    new Int16Array(bytes, 44).set(samples);
    return new Uint8Array(bytes);
  }

  // The clip's own frames out of the decoded audio (the context on both sides cut off), as
  // 16-bit samples; frames the decoder did not give are silence. A loop's start is faded in
  // from the decoded copy of it that follows its end: two codings of the same frames differ a
  // little, and the seam must join what the decoder made on both of its sides.
  function clipSamples(decoded, sound) {
    const samples = new Int16Array(sound.frames * sound.channels);
    const fade = sound.loop ? Math.min(SEAM_FADE_FRAMES, sound.context, sound.frames) : 0;
    for (let channel = 0; channel < sound.channels; ++channel) {
      const data = decoded.getChannelData(Math.min(channel, decoded.numberOfChannels - 1));
      const end = Math.min(sound.frames, data.length - sound.context);
      for (let i = 0; i < end; ++i) {
        let value = data[sound.context + i];
        if (i < fade) value += (1 - i / fade) * ((data[sound.context + sound.frames + i] || 0) - value);
        const scaled = Math.round(value * 32768);
        samples[i * sound.channels + channel] = scaled > 32767 ? 32767 : scaled < -32768 ? -32768 : scaled;
      }
    }
    return samples;
  }

  // Decodes one clip with the browser's decoder at the clip's own rate.
  async function decodeClip(bytes, sound) {
    const Context = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    const context = new Context(sound.channels, 1, sound.rate || CONTEXT_RATE_DEFAULT);
    const decoded = await context.decodeAudioData(bytes.slice().buffer);
    return wavFile(clipSamples(decoded, sound), sound.channels, sound.rate);
  }

  // The pack's files as [path, bytes]; clips decoded to WAV. A clip the browser cannot decode
  // plays as silence of its length, with a warning naming it.
  async function unpack(buffer, pack) {
    const all = new Uint8Array(buffer);
    return Promise.all(pack.files.map(async (entry) => {
      const bytes = all.subarray(entry.offset, entry.offset + entry.size);
      if (!entry.sound) return [entry.path, bytes];
      try {
        return [entry.path, await decodeClip(bytes, entry.sound)];
      } catch (error) {
        console.warn(`${entry.path}: the browser cannot decode it (${error && error.message}); it plays as silence`);
        return [entry.path, silence(entry.sound)];
      }
    }));
  }

  function silence(sound) {
    return wavFile(new Int16Array(sound.frames * sound.channels), sound.channels, sound.rate);
  }

  function writeFiles(files) {
    for (const [file, bytes] of files) {
      const where = '/assets/' + file;
      Module.FS.mkdirTree(where.slice(0, where.lastIndexOf('/')));
      Module.FS.writeFile(where, bytes);
    }
  }

  // Music files hold silence of their exact length until the music pack is decoded.
  const placeholders = () => build.packs.music.files.map((entry) => [entry.path, silence(entry.sound)]);

  const wasm = fetchCounted(chosen.wasm, 'application/wasm');
  const core = fetchCounted(build.packs.core.file).then((response) => response.arrayBuffer())
    .then((buffer) => unpack(buffer, build.packs.core));
  let fileSystemReady;
  const fileSystem = new Promise((resolve) => { fileSystemReady = resolve; });

  const fail = (error) => problem(error.message || String(error));

  // Compiled while it downloads where the browser can; else once it is all there.
  const instantiate = (response, imports) => (WebAssembly.instantiateStreaming
    ? WebAssembly.instantiateStreaming(response, imports)
    : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)));

  Module.instantiateWasm = (imports, receive) => {
    wasm.then((response) => instantiate(response, imports)).then((result) => receive(result.instance, result.module)).catch(fail);
    return {};
  };

  Module.preRun = [() => {
    Module.addRunDependency('grillory-assets');
    fileSystemReady();
    core.then((files) => {
      writeFiles(files);
      writeFiles(placeholders());
      Module.removeRunDependency('grillory-assets');
    }).catch(fail);
  }];

  // A pack that follows the first frame, its files put in place.
  const bringPack = (pack) => fetch(pack.file)
    .then((response) => {
      if (!response.ok) throw new Error(`answer ${response.status}`);
      return response.arrayBuffer();
    })
    .then((buffer) => unpack(buffer, pack))
    .then((files) => fileSystem.then(() => writeFiles(files)));

  // The game draws the later screens' pictures clear until this says they are all there (or
  // will not come: then each missing one is named once).
  Module.grilloryPicturesPending = Boolean(build.packs.pictures);
  function bringPictures() {
    if (!build.packs.pictures) return Promise.resolve();
    const arrived = (outcome) => {
      Module.grilloryPicturesPending = false;
      if (Module._grillory_web_pictures_arrived) Module._grillory_web_pictures_arrived();
      Module.grilloryPictures = outcome;
    };
    return bringPack(build.packs.pictures).then(() => arrived('loaded')).catch((error) => {
      arrived('failed');
      console.warn(`the pictures of the later screens could not be loaded (${error.message})`);
    });
  }

  function bringMusic() {
    return bringPack(build.packs.music).then(() => { Module.grilloryMusic = 'loaded'; }).catch((error) => {
      Module.grilloryMusic = 'failed';
      console.warn(`the music could not be loaded (${error.message}); the game plays without it`);
    });
  }

  // After the first frame: the pictures, the music, then the page kept for offline play.
  const shown = Module.grilloryShown;
  Module.grilloryShown = () => {
    shown();
    bringPictures().then(bringMusic).then(keepOffline);
  };

  // The service worker keeps the common files itself; the module build this browser chose is
  // handed to it.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => registration.active.postMessage({ keep: [chosen.script, chosen.wasm] }))
      .catch((error) => console.warn(`the page cannot be kept for offline play (${error.message})`));
  }

  Module.setStatus = () => {};
  const script = document.createElement('script');
  script.src = chosen.script;
  script.onerror = () => problem(`${chosen.script} could not be downloaded`);
  document.body.appendChild(script);
})();
