// The allocator setting the game runs with, set once at start by the program (and by tests
// that measure the program's memory).
#pragma once

// Pictures and glyph sets come and go as screens change: a fixed threshold keeps every large
// block in a mapping of its own, handed back when freed, where the allocator would otherwise
// raise the threshold after the first large free and keep such blocks in its heap for good.
// One heap for every thread: the decoding thread's small blocks would otherwise keep a heap of
// their own, about 2 MiB more at the peak. Does nothing where the C library has no such settings.
void ApplyAllocatorSetting();
