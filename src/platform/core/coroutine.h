#pragma once

// The coroutine library types under one name. The browser build's C++ library is older and still
// keeps them in std::experimental, where its compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace coro
#endif
