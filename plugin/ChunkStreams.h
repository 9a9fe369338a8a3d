// Byte streams over memory for the state chunks: an output stream of fixed
// size (the writer fails rather than grow it) and a read-only input stream over
// bytes the caller keeps. Both can be measured and repositioned.
#pragma once

#include <cstddef>
#include <streambuf>

class FixedOutBuf : public std::streambuf {
public:
    FixedOutBuf(char* begin, std::size_t size) { setp(begin, begin + size); }
    // The write position.
    std::size_t Position() const { return static_cast<std::size_t>(pptr() - pbase()); }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::out))
            return pos_type(off_type(-1));
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? off_type(pptr() - pbase())
                                                          : off_type(epptr() - pbase());
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        const off_type p = off_type(pos);
        if (!(which & std::ios_base::out) || p < 0 || p > off_type(epptr() - pbase()))
            return pos_type(off_type(-1));
        char* begin = pbase();
        char* end = epptr();
        setp(begin, end);
        pbump(static_cast<int>(p));
        return pos;
    }
};

class MemoryInBuf : public std::streambuf {
public:
    MemoryInBuf(const char* begin, std::size_t size) {
        char* b = const_cast<char*>(begin); // never written through: no put area
        setg(b, b, b + size);
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in))
            return pos_type(off_type(-1));
        const off_type base = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? off_type(gptr() - eback())
                                                          : off_type(egptr() - eback());
        return seekpos(pos_type(base + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        const off_type p = off_type(pos);
        if (!(which & std::ios_base::in) || p < 0 || p > off_type(egptr() - eback()))
            return pos_type(off_type(-1));
        setg(eback(), eback() + p, egptr());
        return pos;
    }
};
