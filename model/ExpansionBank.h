// One expansion sample bank as the instrument reports it: an id, a
// four-character code, a name and its named items, with the list converter
// that shows the items by number and name.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CStringConverterEnumExBankSampleName;

class ExpansionItem {
public:
    // The name is stored as exactly 24 characters (cut or blank-padded).
    ExpansionItem(std::int32_t id, std::int32_t value1, std::uint8_t value2, const char* name);

    // The low 16 bits of the id given.
    std::int16_t GetId() const { return m_id; }
    const char* GetName() const { return m_name; }
    // For drum samples: how many start offsets the sample offers (0 none).
    std::int32_t GetValue1() const { return m_value1; }
    // For drum samples: not 0 when the sample cannot be reversed.
    std::uint8_t GetValue2() const { return m_value2; }

private:
    std::int16_t m_id;
    char m_name[25];
    std::int32_t m_value1;
    std::uint8_t m_value2;
};

class ExpansionBank {
public:
    // The code is stored as exactly four characters, the name as at most 32.
    ExpansionBank(std::int32_t id, const char* code, const char* name, std::int32_t value);
    // Deletes the items from the last to the first, then the converter.
    ~ExpansionBank();
    ExpansionBank(const ExpansionBank&) = delete;
    ExpansionBank& operator=(const ExpansionBank&) = delete;

    std::int32_t GetId() const { return m_id; }
    const char* GetCode() const { return m_code; }
    const char* GetName() const { return m_name; }
    std::int32_t GetValue() const { return m_value; }
    std::int32_t GetItemCount() const;
    // The bank's item-name converter; lives as long as the bank.
    CStringConverterEnumExBankSampleName* GetConverter() const { return m_converter.get(); }

    // Appends an item; false (and nothing added) when FindItem(id) finds one.
    bool AddItem(std::int32_t id, std::int32_t value1, std::uint8_t value2, const char* name);
    // The first item whose 16-bit id, sign-extended, equals id; null if none.
    ExpansionItem* FindItem(std::int32_t id) const;
    // The item at that position in the order added; null outside the bank.
    ExpansionItem* GetItem(std::int32_t position) const;

private:
    ExpansionItem* FindItemLocked(std::int32_t id) const;

    std::int32_t m_id;
    char m_code[5];
    char m_name[33];
    // Items are added on the link's input thread while pages read them: the
    // vector is guarded; an item, once added, never moves or changes.
    mutable std::mutex m_itemLock;
    std::vector<std::unique_ptr<ExpansionItem>> m_items;
    std::unique_ptr<CStringConverterEnumExBankSampleName> m_converter;
    std::int32_t m_value;
};
