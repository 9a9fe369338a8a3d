// Scratch memory for loads, kept between them: a load borrows a buffer for
// its private copy of the memory image or for one region it reads, and gives
// it back when it is done, so that the next load finds memory whose pages are
// already there instead of allocating, zero-filling and faulting in fresh
// ones. Safe to use from any number of threads at once: a borrower that finds
// no free buffer large enough gets a new one, which joins the kept ones when
// it comes back (a few are kept; the rest are freed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ScratchBuffer {
public:
    // Borrows a buffer of at least `size` bytes; its contents are whatever
    // the last borrower left.
    explicit ScratchBuffer(std::size_t size);
    // Gives it back.
    ~ScratchBuffer();
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;

    std::uint8_t* data() { return m_bytes.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_capacity = 0;
};
