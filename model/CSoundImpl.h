// A stored sound over bytes it does not own. A value type: banks keep their
// sounds by value and copy them freely.
#pragma once

#include "model/ISound.h"

class CSoundImpl : public W35807::ISound {
public:
    CSoundImpl() = default;
    CSoundImpl(std::uint8_t* data, std::int32_t size) : m_data(data), m_size(size) {}
    CSoundImpl(const CSoundImpl&) = default;
    CSoundImpl& operator=(const CSoundImpl&) = default;
    ~CSoundImpl() override = default;

    std::string GetName() const override;
    std::int32_t GetSize() const override { return m_size; }
    // The copies hold the memory image lock, so a field written by another
    // thread is never seen half written.
    std::uint32_t Read(void* destination, std::uint32_t offset,
                       std::uint32_t length) const override;
    std::uint32_t Write(const void* source, std::uint32_t offset, std::uint32_t length) override;

    const std::uint8_t* GetData() const { return m_data; }

private:
    std::uint32_t Span(std::uint32_t offset, std::uint32_t length) const;

    std::uint8_t* m_data = nullptr;
    std::int32_t m_size = 0;
};
