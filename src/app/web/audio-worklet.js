// The page's audio output on the audio thread: plays the mixer's stereo frames as the page sends
// them (interleaved, in chunks), and tells the page how many it played, so that the page keeps a
// few chunks ahead. When none are waiting it plays silence and counts nothing.
'use strict';

// Played frames are reported in batches of at least this many.
const REPORT_FRAMES = 512;

class GrilloryOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;
    this.played = 0;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const frames = left.length;
    let done = 0;
    while (done < frames && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const take = Math.min(chunk.length / 2 - this.offset, frames - done);
      for (let i = 0; i < take; ++i) {
        left[done + i] = chunk[2 * (this.offset + i)];
        right[done + i] = chunk[2 * (this.offset + i) + 1];
      }
      done += take;
      this.offset += take;
      if (2 * this.offset >= chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    this.played += done;
    if (this.played >= REPORT_FRAMES) {
      this.port.postMessage(this.played);
      this.played = 0;
    }
    return true;
  }
}

registerProcessor('grillory-output', GrilloryOutput);
