/*
 * Keeps one list per category over a shared set of sounds and hands the lists out as banks. Init
 * creates the lists and fills them, while Build refills those that exist; both read the category
 * bytes once and pass them to each list they rebuild.
 */
#include "model/CCategoryListHolder.h"

#include "model/CategoryNames.h"

W35807::IBank* CCategoryListHolder::GetBank(std::int32_t index) {
    return GetList(index);
}

CCategoryListImpl* CCategoryListHolder::GetList(std::int32_t index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_lists[static_cast<std::size_t>(index)];
}

void CCategoryListHolder::Init(std::int32_t count, W35807::IBankList* banks, std::int32_t mode) {
    if (count <= 0)
        return;
    m_lists.reserve(m_lists.size() + static_cast<std::size_t>(count));
    // Every list looks at the same sounds: their bytes are read once.
    const CCategoryListImpl::CategoryBytes bytes =
        CCategoryListImpl::ReadCategoryBytes(banks, mode);
    for (std::int32_t k = 0; k < count; ++k) {
        // Taken before the new list is added, so it is that list's position, and a second call
        // carries on the numbering. Lists from position 12 on are added but stay without a
        // category.
        const std::int32_t i = GetCount();
        m_lists.emplace_back();
        if (i >= kCategoryCount)
            continue;
        CCategoryListImpl& list = m_lists.back();
        list.SetCategory(i);
        list.SetName(GetCategoryNameText(i));
        list.Rebuild(banks, mode, bytes);
    }
}

void CCategoryListHolder::Build(SoundRef* out, W35807::IBankList* banks, std::int32_t mode) {
    const CCategoryListImpl::CategoryBytes bytes =
        CCategoryListImpl::ReadCategoryBytes(banks, mode);
    for (std::int32_t i = 0; i < GetCount() && i < kCategoryCount; ++i)
        m_lists[static_cast<std::size_t>(i)].Rebuild(banks, mode, bytes);
    if (out == nullptr)
        return;
    // With no lists at all, front() would be undefined, so the answer is fixed here.
    if (m_lists.empty())
        *out = {0, 0};
    else
        m_lists.front().GetIndex(out, 0);
}
