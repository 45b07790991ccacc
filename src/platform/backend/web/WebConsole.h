// The log on the browser's console: information, warnings and errors as console.log,
// console.warn and console.error, so the page's tools (and its tests) tell them apart.
#pragma once

namespace WebConsole {
// Replaces the standard-error console sink for the rest of the run.
void Install();
}  // namespace WebConsole
