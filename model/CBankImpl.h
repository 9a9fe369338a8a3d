// A named bank of equal-sized sounds laid one after another in memory.
#pragma once

#include <string>
#include <vector>

#include "model/CSoundImpl.h"
#include "model/IBank.h"

class CBankImpl : public W35807::IBank {
public:
    CBankImpl() = default;
    CBankImpl(const CBankImpl&) = default;
    CBankImpl& operator=(const CBankImpl&) = default;
    CBankImpl(CBankImpl&&) noexcept = default;
    CBankImpl& operator=(CBankImpl&&) noexcept = default;
    ~CBankImpl() override = default;

    std::string GetName() const override { return m_name; }
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_sounds.size()); }
    W35807::ISound* GetSound(std::int32_t index) override;

    // Names the bank (null counts as empty) and appends the sounds.
    void Init(const char* name, std::int32_t count, std::uint8_t* data, std::int32_t totalSize);
    // Appends count sounds of totalSize / count bytes each, the first at data,
    // each next one right after the previous.
    void AddSounds(std::int32_t count, std::uint8_t* data, std::int32_t totalSize);

private:
    std::vector<CSoundImpl> m_sounds;
    std::string m_name;
};
