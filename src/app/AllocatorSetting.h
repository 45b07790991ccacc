// The allocator setting the game runs with, set once at start by the program (and by tests
// that measure the program's memory).
#pragma once

// Pictures and glyph sets come and go as screens change: a fixed threshold keeps every large
// block in a mapping of its own, handed back when freed, where the allocator would otherwise
// raise the threshold after the first large free and keep such blocks in its heap for good.
// Does nothing where the C library has no such setting.
void KeepLargeBlocksInOwnMappings();
