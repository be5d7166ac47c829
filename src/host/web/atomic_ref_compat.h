// Emscripten 3.1.6 ships a libc++ older than std::atomic_ref. The core uses only its
// load and store, so the page's build supplies those two, on the compiler's builtins,
// to every file it compiles; a newer libc++ brings its own and this header does nothing.
#pragma once

#include <atomic>
#include <version>

#if !defined(__cpp_lib_atomic_ref)
static_assert(static_cast<int>(std::memory_order_relaxed) == __ATOMIC_RELAXED &&
              static_cast<int>(std::memory_order_seq_cst) == __ATOMIC_SEQ_CST);

namespace std {

template <class T>
class atomic_ref {
public:
    explicit atomic_ref(T& object) noexcept : object_(&object) {}
    void store(T value, memory_order order = memory_order_seq_cst) const noexcept
    {
        __atomic_store_n(object_, value, static_cast<int>(order));
    }
    T load(memory_order order = memory_order_seq_cst) const noexcept
    {
        return __atomic_load_n(object_, static_cast<int>(order));
    }

private:
    T* object_;
};

}  // namespace std
#endif
