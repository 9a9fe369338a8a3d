// Inputs for the block codec tests, made in code and reproducible.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace codectest {

inline std::vector<std::uint8_t> Zeros(std::size_t n) {
    return std::vector<std::uint8_t>(n, 0);
}

// Bytes that do not compress.
inline std::vector<std::uint8_t> Random(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(rng());
    return v;
}

// Words drawn from a small vocabulary: many short and medium matches, skewed
// literals.
inline std::vector<std::uint8_t> Text(std::size_t n, unsigned seed) {
    static const char* const kWords[] = {"alpha ", "beta ", "gamma ", "delta\n", "epsilon ",
                                         "zeta ",  "eta, ", "theta ", "iota. ",  "kappa "};
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v;
    v.reserve(n);
    while (v.size() < n) {
        const char* w = kWords[rng() % 10];
        for (; *w && v.size() < n; ++w)
            v.push_back(static_cast<std::uint8_t>(*w));
    }
    return v;
}

// Sound-record-like data: fixed-size records that mostly repeat a template,
// with a name and a few varied bytes each, and runs of zeros.
inline std::vector<std::uint8_t> Records(std::size_t n, std::size_t recordSize, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> tmpl(recordSize);
    for (std::size_t i = 0; i < recordSize; ++i)
        tmpl[i] = (i % 7 == 0) ? static_cast<std::uint8_t>(rng() % 128) : 0;
    std::vector<std::uint8_t> v;
    v.reserve(n);
    for (std::size_t r = 0; v.size() < n; ++r) {
        std::vector<std::uint8_t> rec = tmpl;
        for (std::size_t i = 0; i < 24 && i < recordSize; ++i)
            rec[i] = static_cast<std::uint8_t>('A' + (r + i) % 26);
        for (int k = 0; k < 6; ++k)
            rec[rng() % recordSize] = static_cast<std::uint8_t>(rng());
        for (std::size_t i = 0; i < recordSize && v.size() < n; ++i)
            v.push_back(rec[i]);
    }
    return v;
}

} // namespace codectest
