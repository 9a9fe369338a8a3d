// Private: reading and writing exact byte counts and big-endian numbers on
// standard streams. A short read always throws, whatever exception mask the
// stream has, so no caller ever works on bytes that did not arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>

namespace StreamIo {

inline void ReadExact(std::istream& in, void* buffer, std::size_t n) {
    if (n == 0)
        return;
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    if (static_cast<std::size_t>(in.gcount()) != n)
        throw std::ios_base::failure("stream ended early");
}

// Moves the read position forward by n bytes, reading through them, so that
// it works on every stream and never moves past the end.
inline void Skip(std::istream& in, std::uint64_t n) {
    constexpr std::uint64_t kStep = 1u << 30;
    while (n > 0) {
        const std::uint64_t step = n < kStep ? n : kStep;
        in.ignore(static_cast<std::streamsize>(step));
        if (static_cast<std::uint64_t>(in.gcount()) != step)
            throw std::ios_base::failure("stream ended early");
        n -= step;
    }
}

inline std::uint32_t ReadBe32(std::istream& in) {
    std::uint8_t b[4];
    ReadExact(in, b, 4);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

inline std::uint32_t GetBe32(const std::uint8_t* b) {
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

inline void PutBe32(std::uint8_t* b, std::uint32_t v) {
    b[0] = static_cast<std::uint8_t>(v >> 24);
    b[1] = static_cast<std::uint8_t>(v >> 16);
    b[2] = static_cast<std::uint8_t>(v >> 8);
    b[3] = static_cast<std::uint8_t>(v);
}

inline void Write(std::ostream& out, const void* data, std::size_t n) {
    if (n == 0)
        return;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    if (!out)
        throw std::ios_base::failure("write failed");
}

inline void WriteBe32(std::ostream& out, std::uint32_t v) {
    std::uint8_t b[4];
    PutBe32(b, v);
    Write(out, b, 4);
}

inline void WriteZeros(std::ostream& out, std::size_t n) {
    static const std::uint8_t kZeros[64] = {};
    while (n > 0) {
        const std::size_t step = n < sizeof kZeros ? n : sizeof kZeros;
        Write(out, kZeros, step);
        n -= step;
    }
}

} // namespace StreamIo
