#pragma once
// The C++20 coroutine library under one name, engine::coro. Standard libraries that shipped
// coroutines before the standard settled their header (the libc++ of the browser build's compiler)
// keep them in <experimental/coroutine>; everything else uses <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
