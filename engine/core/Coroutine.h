// The coroutine library under one name, sg::coro, for the engine's sequences (Sequence.h).
// g++ 12's libstdc++ has the standard <coroutine>; emscripten 3.1.6's libc++ has only the Coroutines TS
// header, <experimental/coroutine>, whose traits its clang 14 still accepts for C++20 co_await.
// NOTE: name these types through sg::coro only; spelling std::coroutine_handle breaks the web build.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace sg::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace sg::coro
#else
#include <experimental/coroutine>
namespace sg::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace sg::coro
#endif
