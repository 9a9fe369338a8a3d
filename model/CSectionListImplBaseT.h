// The 16 timbres of a combination or the 16 tracks of a multi, kept together
// inside the owning sound section and handed out as one W35807::ISectionList.
#pragma once

#include <cstdint>
#include <vector>

#include "model/ISectionList.h"
#include "model/MemoryImageLock.h"

template <typename T> class CSectionListImplBaseT : public W35807::ISectionList {
public:
    static constexpr std::uint32_t kCount = 16;

    // The sections start empty; the owner's Init binds them. The vector is
    // never resized, so the addresses handed out stay valid for the list's life.
    CSectionListImplBaseT() : m_sections(kCount) {}
    ~CSectionListImplBaseT() override = default;
    CSectionListImplBaseT(const CSectionListImplBaseT&) = delete;
    CSectionListImplBaseT& operator=(const CSectionListImplBaseT&) = delete;

    std::uint32_t GetCount() override { return static_cast<std::uint32_t>(m_sections.size()); }

    W35807::ISection* Get(std::uint32_t index) override {
        return index < m_sections.size() ? &m_sections[index] : nullptr;
    }

    T& At(std::uint32_t index) { return m_sections[index]; }

    // Clears every part's Solo switch: no notification, nothing sent. Run
    // whenever the owner's record is replaced as a whole.
    void ResetFlags() {
        for (T& section : m_sections)
            section.ClearSolo();
    }

private:
    std::vector<T> m_sections;
};
