// The one place that includes the C++ coroutine header (the language mechanism under timed
// sequences), so that a toolchain with only the experimental header (the WebAssembly compiler)
// builds the same code.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
