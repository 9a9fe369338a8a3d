// A list of banks kept by value. The model builds its lists once; the sounds
// point into the memory image, which never moves.
#pragma once

#include <vector>

#include "model/CBankImpl.h"
#include "model/IBankList.h"

class CBankListImpl : public W35807::IBankList {
public:
    CBankListImpl() = default;
    ~CBankListImpl() override = default;

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_banks.size()); }
    W35807::IBank* GetBank(std::int32_t index) override;

    // Appends count banks over totalSize bytes, each covering totalSize / count
    // bytes with soundsPerBank sounds. names holds count consecutive
    // NUL-terminated strings ("A\0B\0U\0"); null names every bank "". A
    // second call appends further banks.
    void AddBanks(std::int32_t count, std::int32_t soundsPerBank, const char* names,
                  std::uint8_t* data, std::int32_t totalSize);

private:
    std::vector<CBankImpl> m_banks;
};
