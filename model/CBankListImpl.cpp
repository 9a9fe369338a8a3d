/*
 * Splits a block of memory evenly among named banks, which in turn split their share into sounds.
 */
#include "model/CBankListImpl.h"

#include <cstring>

W35807::IBank* CBankListImpl::GetBank(std::int32_t index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_banks[static_cast<std::size_t>(index)];
}

void CBankListImpl::AddBanks(std::int32_t count, std::int32_t soundsPerBank, const char* names,
                             std::uint8_t* data, std::int32_t totalSize) {
    if (count <= 0)
        return;
    const std::int32_t bankSize = totalSize / count;
    // Growing the list may move the banks, so pointers from an earlier GetBank do not survive this
    // call.
    m_banks.reserve(m_banks.size() + static_cast<std::size_t>(count));
    const char* name = names;
    for (std::int32_t k = 0; k < count; ++k) {
        CBankImpl bank;
        std::uint8_t* first =
            data != nullptr ? data + static_cast<std::ptrdiff_t>(k) * bankSize : nullptr;
        bank.Init(name, soundsPerBank, first, bankSize);
        m_banks.push_back(std::move(bank));
        // Steps over the name and its NUL to the next one: from "A" in "A\0B\0" to "B".
        if (name != nullptr)
            name += std::strlen(name) + 1;
    }
}
