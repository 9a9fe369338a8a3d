// A whole memory image with the global, arpeggio pattern, favorite and
// real-time control sections wired as the synthesizer wires them, over three
// small stand-ins for the program, combination and multi sections that carry
// just the arpeggiator settings the global proxies address.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeHostProxy.h"
#include "model/CArpPatSectionImpl.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/CGlobalSectionImpl.h"
#include "model/CRTCSectionImpl.h"
#include "model/MemoryImage.h"

namespace arp_fixture {

// Pattern rows are 16-bit numbers 0..1032, the other rows signed bytes; every
// row has two bytes of its own.
class FakeArpSound : public CSectionImplBaseT<FakeArpSound, W35807::ISection> {
public:
    FakeArpSound(std::vector<std::int32_t> patternIds, std::vector<std::int32_t> otherIds) {
        for (std::int32_t id : patternIds)
            Add(id, true);
        for (std::int32_t id : otherIds)
            Add(id, false);
        m_desc = ParamTableDesc{m_rows.data(), m_rows.size()};
        bytes.assign(2 * m_rows.size(), 0);
    }
    void Init(IHostProxy* host) {
        BindSection(host, &m_desc, 0, 2, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                    nullptr);
    }
    std::vector<std::uint8_t> bytes;

private:
    void Add(std::int32_t id, bool pattern) {
        m_rows.push_back(
            ParamInfo{" ", "", id, kParamNumber, pattern ? kAccessorUBF16L : kAccessorSBF8,
                      static_cast<std::uint32_t>(2 * m_rows.size()), 0,
                      static_cast<std::uint16_t>(pattern ? 15 : 7), 0, pattern ? 0 : -64,
                      pattern ? 1032 : 63, 0, 0, "%.0f,v", nullptr, nullptr, nullptr});
    }
    std::vector<ParamInfo> m_rows;
    ParamTableDesc m_desc{};
};

class ArpSoundFixture : public ::testing::Test {
protected:
    druve_test::FakeHostProxy host{MemoryImageLayout::kSize};
    // Program play: pattern 0x700; combination: arpeggiators A 0x300 and B 0x400;
    // multi: A 0x200 and B 0x300.
    FakeArpSound prog{{0x700}, {0x602}};
    FakeArpSound combi{{0x300, 0x400}, {0x202}};
    FakeArpSound multi{{0x200, 0x300}, {0x102}};
    CRTCSectionImpl rtc;
    CGlobalSectionImpl global;
    CArpPatSectionImpl arp;
    W35807::CFavoriteSectionImpl favorite;
    druve_test::RecordingSink sink;

    std::uint8_t* Image() { return host.image.data(); }
    std::uint8_t* UserPattern(int number) {
        return Image() + MemoryImageLayout::kArpPatternsOffset +
               MemoryImageLayout::kArpPatternSize * number;
    }

    void SetUp() override {
        std::memcpy(Image(), CGlobalSectionImpl::DefaultBlock(), CGlobalSectionImpl::kBlockSize);
        for (int p = 0; p < CArpPatSectionImpl::kUserCount; ++p)
            std::memcpy(UserPattern(p), CArpPatSectionImpl::DefaultRecord(),
                        CArpPatSectionImpl::kRecordSize);
        host.playMode = 2;
        host.mode = 2;
        prog.Init(&host);
        combi.Init(&host);
        multi.Init(&host);
        rtc.Init(&host, &prog, nullptr, &combi, &multi, &global);
        global.Init(&host, &rtc, &arp, &prog, nullptr, &combi, &multi, &favorite, Image());
        favorite.Init(&host, Image() + MemoryImageLayout::kFavoritesOffset);
        arp.Init(&host, UserPattern(0), &global);
        host.Pump();
        host.link.Clear();
    }
};

} // namespace arp_fixture
