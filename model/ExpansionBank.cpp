/*
 * Stores a bank's items in the order added and looks them up by id or position. AddItem, the
 * lookups and the count take the same mutex, which is released before a found pointer is returned.
 * The bank keeps ownership, and since items are removed only in the destructor, such pointers stay
 * valid as long as the bank.
 */
#include "model/ExpansionBank.h"

#include <cstdio>

#include "model/CStringConverterEnumExBankSampleName.h"

namespace {
const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}
} // namespace

ExpansionItem::ExpansionItem(std::int32_t id, std::int32_t value1, std::uint8_t value2,
                             const char* name)
    : m_id(static_cast<std::int16_t>(id & 0xFFFF)), m_value1(value1), m_value2(value2) {
    // The width pads and the precision cuts, so 24 characters plus the null fill the 25 bytes.
    std::snprintf(m_name, sizeof m_name, "%-24.24s", OrEmpty(name));
}

ExpansionBank::ExpansionBank(std::int32_t id, const char* code, const char* name,
                             std::int32_t value)
    : m_id(id), m_converter(std::make_unique<CStringConverterEnumExBankSampleName>()),
      m_value(value) {
    std::snprintf(m_code, sizeof m_code, "%-4.4s", OrEmpty(code));
    std::snprintf(m_name, sizeof m_name, "%-.32s", OrEmpty(name));
    m_converter->SetSource(this);
}

ExpansionBank::~ExpansionBank() {
    while (!m_items.empty())
        m_items.pop_back();
    m_converter.reset();
}

std::int32_t ExpansionBank::GetItemCount() const {
    std::lock_guard<std::mutex> lock(m_itemLock);
    return static_cast<std::int32_t>(m_items.size());
}

bool ExpansionBank::AddItem(std::int32_t id, std::int32_t value1, std::uint8_t value2,
                            const char* name) {
    auto item = std::make_unique<ExpansionItem>(id, value1, value2, name);
    std::lock_guard<std::mutex> lock(m_itemLock);
    // Calls the Locked form because std::mutex must not be locked twice by one thread. Search and
    // append share one lock, so two threads cannot both add the same id.
    if (FindItemLocked(id) != nullptr)
        return false;
    m_items.push_back(std::move(item));
    return true;
}

ExpansionItem* ExpansionBank::FindItemLocked(std::int32_t id) const {
    // Ids compare sign-extended: one stored from 0xFFFF matches -1, not 65535.
    for (const auto& item : m_items)
        if (static_cast<std::int32_t>(item->GetId()) == id)
            return item.get();
    return nullptr;
}

ExpansionItem* ExpansionBank::FindItem(std::int32_t id) const {
    std::lock_guard<std::mutex> lock(m_itemLock);
    return FindItemLocked(id);
}

ExpansionItem* ExpansionBank::GetItem(std::int32_t position) const {
    std::lock_guard<std::mutex> lock(m_itemLock);
    if (position < 0 || static_cast<std::size_t>(position) >= m_items.size())
        return nullptr;
    return m_items[static_cast<std::size_t>(position)].get();
}
