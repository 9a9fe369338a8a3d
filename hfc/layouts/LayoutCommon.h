// What every file of page layouts shares: the font names descriptions use,
// the id form of global parameters, the record of a whole page, and the
// compile-time tools that derive one layout from another.
//
// Twin layouts (oscillator 2 from oscillator 1, one mode's page from
// another's, layouts whose composites swap ids) are not written twice: the
// source is a constexpr array and the twin is computed from it, so the two
// cannot drift apart. Rule-built layouts (a row of controls per column) come
// from a generator instead of being typed out. All of it runs at compile
// time; the results are constexpr std::arrays that Layout() takes like plain
// arrays.
//
//   constexpr ControlDescription kOsc1[] = {...};              // the source
//   constexpr auto kOsc2 = MapIds(kOsc1, Offset(0x1000));     // every id + 0x1000
//   constexpr auto kSeq = Transform(kCombi, [](ControlDescription d) {
//       if (SameText(d.caption, "Timbre")) d.caption = "Track"; // any field
//       if (d.parameter >= 0) d.parameter -= 256;                // not global ids
//       return d;
//   });
//   constexpr auto kRows = Generate<16>([](std::size_t i) {
//       return ControlDescription{"knob", "", "", 1030, int(i) + 52, ...};
//   });
//   constexpr auto kPage = Concat(kHeader, kRows);             // in this order
//   const PageLayoutRecord kRecords[] = {Layout(1081, kPage), ...};
//
// A source must itself be constexpr (a plain `const` array is not a constant
// expression). Every function takes a C array or a std::array of
// ControlDescription and gives a std::array of the same length (Concat: the
// sum of the lengths). Results must be namespace-scope constexpr variables,
// since the page record keeps a pointer into them. Global ids (bit 31, so
// negative) are ids like the others to the id maps: a layout that holds both
// kinds maps a range (OffsetRange) rather than every id; an id that would
// overflow stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "hfc/FontRegistry.h"
#include "hfc/PageLayoutTable.h"

namespace layouts {

// Descriptions name their fonts by the registry's own strings.
inline constexpr const char* kCaption = g_hfcFontNames[3]; // FontGeneva10
inline constexpr const char* kHeading = g_hfcFontNames[5]; // FontHelvB11
inline constexpr const char* kTitle = g_hfcFontNames[7];   // FontArialB12

// The global parameters carry bit 31 in their ids.
constexpr std::int32_t Global(std::uint32_t id) {
    return static_cast<std::int32_t>(0x80000000u | id);
}

// The id of descriptions that bind no parameter.
constexpr std::int32_t kNoParameter = -1;

namespace detail {

template <class T> struct ItemCount;
template <std::size_t N>
struct ItemCount<ControlDescription[N]> : std::integral_constant<std::size_t, N> {};
template <std::size_t N>
struct ItemCount<std::array<ControlDescription, N>> : std::integral_constant<std::size_t, N> {};

template <class T>
inline constexpr std::size_t kItemCount =
    ItemCount<std::remove_cv_t<std::remove_reference_t<T>>>::value;

} // namespace detail

// A copy of `src` with every description passed through fn, a constexpr
// callable ControlDescription(ControlDescription), in order.
template <class Src, class Fn>
constexpr std::array<ControlDescription, detail::kItemCount<Src>> Transform(const Src& src, Fn fn) {
    std::array<ControlDescription, detail::kItemCount<Src>> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = fn(src[i]);
    return out;
}

// A copy of `src` with every parameter id replaced by fn(id), a constexpr
// callable std::int32_t(std::int32_t). Descriptions without a parameter (-1)
// keep -1; fn is not asked about them.
template <class Src, class Fn>
constexpr std::array<ControlDescription, detail::kItemCount<Src>> MapIds(const Src& src, Fn fn) {
    return Transform(src, [fn](ControlDescription d) {
        if (d.parameter != kNoParameter)
            d.parameter = fn(d.parameter);
        return d;
    });
}

// Whether two texts are equal (both null counts as equal), usable where
// Transform picks descriptions by caption or image name.
constexpr bool SameText(const char* a, const char* b) {
    if (!a || !b)
        return a == b;
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Id maps for MapIds. Each keeps every id it does not name.
// Adds delta to every id.
constexpr auto Offset(std::int32_t delta) {
    return [delta](std::int32_t id) { return id + delta; };
}
// Adds delta to the ids first..last (both included).
constexpr auto OffsetRange(std::int32_t first, std::int32_t last, std::int32_t delta) {
    return [=](std::int32_t id) { return id >= first && id <= last ? id + delta : id; };
}
// Exchanges ids a and b.
constexpr auto Swap(std::int32_t a, std::int32_t b) {
    return [=](std::int32_t id) { return id == a ? b : id == b ? a : id; };
}

// N descriptions, the i-th being fn(i) for a constexpr callable
// ControlDescription(std::size_t).
template <std::size_t N, class Fn> constexpr std::array<ControlDescription, N> Generate(Fn fn) {
    std::array<ControlDescription, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = fn(i);
    return out;
}

// The descriptions of all the arguments, one after the other.
template <class First, class... Rest>
constexpr auto Concat(const First& first, const Rest&... rest) {
    std::array<ControlDescription, (detail::kItemCount<First> + ... + detail::kItemCount<Rest>)>
        out{};
    std::size_t at = 0;
    auto append = [&out, &at](const auto& part) {
        for (std::size_t i = 0; i < detail::kItemCount<decltype(part)>; ++i)
            out[at++] = part[i];
    };
    append(first);
    (append(rest), ...);
    return out;
}

// Every layout is a page of 559 x 230 at (0, 0).
template <std::size_t N>
constexpr PageLayoutRecord Layout(std::int32_t key, const ControlDescription (&items)[N]) {
    return {"Layer", "", "", key, -1, 0, 0, 559, 230, static_cast<std::int32_t>(N), items};
}
template <std::size_t N>
constexpr PageLayoutRecord Layout(std::int32_t key,
                                  const std::array<ControlDescription, N>& items) {
    return {"Layer", "", "", key, -1, 0, 0, 559, 230, static_cast<std::int32_t>(N), items.data()};
}
// The record keeps a pointer into its items: never into a temporary.
template <std::size_t N>
PageLayoutRecord Layout(std::int32_t key, const std::array<ControlDescription, N>&& items) = delete;

// A family's records as the table lists them.
template <std::size_t N> constexpr PageLayoutFamily Family(const PageLayoutRecord (&records)[N]) {
    return {records, static_cast<int>(N)};
}

} // namespace layouts
