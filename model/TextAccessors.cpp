/*
 * Reads and writes fixed-width text fields inside a byte buffer, in three variants that differ in
 * padding, in where the text ends and in what an empty text does. CAccessorStr and CAccessorStrV
 * pass their results through MakeDisplayString, while CAccessorStrVZ returns the bytes as they
 * are. Each Set fills the field with padding before it copies the text, so the text must not lie
 * inside that field.
 */
#include "model/TextAccessors.h"

#include "model/ConverterText.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Looks at no more than n bytes, so a longer text is cut and one without a terminator in that
// range is accepted.
std::size_t CappedLength(const char* text, std::size_t n) {
    return text == nullptr ? 0 : strnlen(text, n);
}

} // namespace

// Stops at the first byte outside 32 to 127, then pads to the full width: in a 16-byte field, "AB"
// followed by a zero gives "AB" and 14 blanks.
template <std::size_t N>
std::string CAccessorStr<N>::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return MakeDisplayString("", nullptr);
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        const std::uint8_t c = buffer[offset + i];
        if (c < 32 || c > 127)
            break;
        text += static_cast<char>(c);
    }
    text.resize(N, ' ');
    return MakeDisplayString(text.c_str(), nullptr);
}

// A null or empty text fills the field with blanks; the other two variants leave the field
// untouched in that case.
template <std::size_t N>
std::string CAccessorStr<N>::Set(std::uint8_t* buffer, std::uint32_t offset,
                                 const char* text) const {
    if (buffer == nullptr)
        return MakeDisplayString("", nullptr);
    const std::size_t n = CappedLength(text, N);
    std::memset(buffer + offset, ' ', N);
    if (n > 0)
        std::memcpy(buffer + offset, text, n);
    const std::string stored(reinterpret_cast<const char*>(buffer + offset), N);
    return MakeDisplayString(stored.c_str(), nullptr);
}

// Trims blanks and zeros from the end only; zeros further in stay in the result, as the length is
// passed explicitly.
template <std::size_t N>
std::string CAccessorStrVZ<N>::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return std::string();
    std::size_t n = N;
    while (n > 0 && (buffer[offset + n - 1] == ' ' || buffer[offset + n - 1] == 0))
        --n;
    return std::string(reinterpret_cast<const char*>(buffer + offset), n);
}

template <std::size_t N>
std::string CAccessorStrVZ<N>::Set(std::uint8_t* buffer, std::uint32_t offset,
                                   const char* text) const {
    const std::size_t n = CappedLength(text, N);
    if (buffer == nullptr || n == 0)
        return std::string();
    // A text of the full 32 bytes leaves no terminating zero; Get relies on the width instead.
    std::memset(buffer + offset, 0, N);
    std::memcpy(buffer + offset, text, n);
    return std::string(text, n);
}

template <std::size_t N>
std::string CAccessorStrV<N>::Get(const std::uint8_t* buffer, std::uint32_t offset) const {
    if (buffer == nullptr)
        return MakeDisplayString("", nullptr);
    std::size_t n = N;
    while (n > 0 && buffer[offset + n - 1] == ' ')
        --n;
    const std::string text(reinterpret_cast<const char*>(buffer + offset), n);
    return MakeDisplayString(text.c_str(), nullptr); // ends at the first NUL
}

template <std::size_t N>
std::string CAccessorStrV<N>::Set(std::uint8_t* buffer, std::uint32_t offset,
                                  const char* text) const {
    const std::size_t n = CappedLength(text, N);
    if (buffer == nullptr || n == 0)
        return MakeDisplayString("", nullptr);
    std::memset(buffer + offset, ' ', N);
    std::memcpy(buffer + offset, text, n);
    const std::string stored(text, n);
    return MakeDisplayString(stored.c_str(), nullptr);
}

template class CAccessorStr<16>;
template class CAccessorStr<24>;
template class CAccessorStrVZ<32>;
template class CAccessorStrV<256>;

namespace {

// Never destroyed: rows all over the library point at them until it goes. They
// live in the library's static storage, not on the heap, so an unloaded
// library leaves nothing behind.
template <typename Accessor> IAccessorS* StaticAccessor() {
    alignas(Accessor) static unsigned char storage[sizeof(Accessor)];
    // One static per accessor type, built on the first call, so later calls return the same
    // pointer.
    static IAccessorS* const accessor = new (storage) Accessor();
    return accessor;
}

} // namespace

IAccessorS* GetTextAccessor16() {
    return StaticAccessor<CAccessorStr<16>>();
}

IAccessorS* GetTextAccessor24() {
    return StaticAccessor<CAccessorStr<24>>();
}

IAccessorS* GetTextAccessorVZ32() {
    return StaticAccessor<CAccessorStrVZ<32>>();
}

IAccessorS* GetTextAccessorV256() {
    return StaticAccessor<CAccessorStrV<256>>();
}
