// Accessors read and write one parameter's field inside a section's raw bytes.
// They hold no buffer: every call names the buffer and the byte offset of the
// row. Accessors are shared by every row with the same field description and
// live until the process ends; they keep no per-call state, so any thread may
// use one on any buffer (guarding the buffer is the caller's business).
#pragma once

#include <cstdint>
#include <string>

// The root of every accessor.
class IAccessor {
public:
    virtual ~IAccessor();
};

// A numeric field. Values are signed 32-bit: the decoded field value, or for
// list rows (CAccessorMapped) a list position through GetIndex/SetIndex.
class IAccessorI : public IAccessor {
public:
    ~IAccessorI() override;
    // The decoded value; 0 with a null buffer.
    virtual std::int32_t Get(const std::uint8_t* buffer, std::uint32_t offset) const = 0;
    // Encodes value into the field, touching only the field's bits, and answers
    // Get of the result (a value that does not fit is stored as its low bits).
    // A null buffer is left alone and answers 0.
    virtual std::int32_t Set(std::uint8_t* buffer, std::uint32_t offset,
                             std::int32_t value) const = 0;
    // Get and Set, except in mapped accessors, where they speak list positions.
    virtual std::int32_t GetIndex(const std::uint8_t* buffer, std::uint32_t offset) const;
    virtual std::int32_t SetIndex(std::uint8_t* buffer, std::uint32_t offset,
                                  std::int32_t index) const;
};

// A fixed-length text field. A null buffer reads and writes nothing and
// answers an empty text; a null text writes as the empty text.
class IAccessorS : public IAccessor {
public:
    ~IAccessorS() override;
    virtual std::string Get(const std::uint8_t* buffer, std::uint32_t offset) const = 0;
    virtual std::string Set(std::uint8_t* buffer, std::uint32_t offset,
                            const char* text) const = 0;
};
