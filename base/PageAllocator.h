// An allocator for the large blocks an instance keeps for its life (the
// memory image): page memory of their own, given straight back to the system
// when freed. From the heap such a block would stay resident in the arena of
// the thread that freed it, after the instance and the library are gone.
#pragma once

#include <cstddef>
#include <new>

#include "win32/Win32Kernel.h"

template <typename T> class PageAllocator {
public:
    using value_type = T;

    PageAllocator() = default;
    template <typename U> PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* block =
            VirtualAlloc(nullptr, n * sizeof(T), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { VirtualFree(block, 0, MEM_RELEASE); }

    template <typename U> bool operator==(const PageAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const PageAllocator<U>&) const noexcept { return false; }
};
