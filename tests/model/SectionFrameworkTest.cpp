// The section framework: row queries with an id base, the write-flags matrix,
// clamping, transmission rules, notifications on the UI thread, raw reads and
// writes.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "FakeHostProxy.h"
#include "model/CSectionImplBaseT.h"
#include "win32/Win32Kernel.h"

namespace {

using druve_test::FakeHostProxy;
using druve_test::RecordingSink;

const ParamInfo kRows[] = {
    {"Title", nullptr, 9, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr},
    {" ", nullptr, 1, kParamNumber, 2, 0, 0, 6, 10, 0, 100, 0, 0, "%.0f,v", nullptr, nullptr, nullptr},
    {" ", nullptr, 2, kParamNumber, 2, 1, 0, 7, 0, 0, 127, 0, kParamReadOnly, "%.0f,v", nullptr, nullptr, nullptr},
    {" ", nullptr, static_cast<std::int32_t>(0x80000200u), kParamNumber, 2, 2, 0, 7, 0, 0, 127, 0, 0, "%.0f,v",
     nullptr, nullptr, nullptr},
    {" ", nullptr, 3, kParamSwitch, 2, 3, 4, 5, 0, 0, 0, 0, 0, "0\tL/R\n3\tOff", nullptr, nullptr, nullptr},
    {" ", nullptr, 4, kParamText, 32, 8, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr},
    {" ", nullptr, 5, kParamNumber, 7, 4, 0, 7, -3, -10, 10, 0, kParamSectionBytes, "%.0f,v", nullptr, nullptr,
     nullptr},
};
const ParamTableDesc kTable = {kRows, sizeof kRows / sizeof kRows[0]};

class TestSection : public CSectionImplBaseT<TestSection, W35807::ISection> {
public:
    std::vector<std::pair<std::int32_t, std::int32_t>> changes;  // (id, origin) seen by the hook
    void Init(IHostProxy* host, std::int32_t idBase, std::int32_t modeCode, const std::uint8_t* defaults) {
        BindSection(host, &kTable, idBase, modeCode, bytes, sizeof bytes, defaults);
    }
    void OnValueChanged(std::int32_t id, std::int32_t origin) override {
        changes.push_back({id, origin});
        CSectionImplBaseT::OnValueChanged(id, origin);
    }
    std::uint8_t bytes[48] = {};
};

class SectionFramework : public ::testing::Test {
protected:
    FakeHostProxy host;
    TestSection section;
    RecordingSink sink;
    void SetUp() override {
        section.Init(&host, 0x1A00, 0, nullptr);
        ASSERT_TRUE(section.AddSink(&sink));
    }
    void TearDown() override { section.RemoveSink(&sink); }
};

TEST(SectionFrameworkUnbound, EveryLookupFailsSoftly) {
    TestSection s;
    ParamInfo row{};
    EXPECT_EQ(s.GetParamCount(), 0);
    EXPECT_EQ(s.GetParamId(0), -1);
    EXPECT_EQ(s.GetParamIndex(1), -1);
    EXPECT_FALSE(s.GetParamInfo(1, row));
    EXPECT_EQ(s.GetValue(1), 0);
    EXPECT_EQ(s.SetValue(1, 5), 0);
    EXPECT_EQ(s.GetValueText(1), "");
    EXPECT_EQ(s.GetSize(), 0u);
}

// A large generated descriptor is asked for only when its table is first
// needed, not when the section is bound; the rows are then the same.
int gDescriptorCalls = 0;
const ParamTableDesc& CountedTable() {
    ++gDescriptorCalls;
    return kTable;
}

class LazilyBoundSection : public CSectionImplBaseT<LazilyBoundSection, W35807::ISection> {
public:
    void Init(IHostProxy* host) {
        BindSectionLazily(host, &CountedTable, 0x1A00, 0, bytes, sizeof bytes, nullptr);
    }
    std::uint8_t bytes[48] = {};
};

TEST(SectionFrameworkLazy, DescriptorIsAskedForAtFirstUse) {
    FakeHostProxy host;
    LazilyBoundSection lazy;
    gDescriptorCalls = 0;
    lazy.Init(&host);
    EXPECT_EQ(gDescriptorCalls, 0);
    EXPECT_EQ(lazy.GetSize(), 48u);
    TestSection eager;
    eager.Init(&host, 0x1A00, 0, nullptr);
    ASSERT_EQ(lazy.GetParamCount(), eager.GetParamCount());
    EXPECT_EQ(gDescriptorCalls, 1);
    for (std::int32_t i = 0; i < eager.GetParamCount(); ++i)
        EXPECT_EQ(lazy.GetParamId(i), eager.GetParamId(i)) << i;
    EXPECT_EQ(lazy.SetValue(0x1A01, 42), eager.SetValue(0x1A01, 42));
    EXPECT_EQ(lazy.GetValue(0x1A01), 42);
    EXPECT_EQ(gDescriptorCalls, 1);
}

TEST_F(SectionFramework, IdsCarryTheIdBase) {
    EXPECT_EQ(section.GetParamCount(), 7);
    EXPECT_EQ(section.GetParamId(0), -1);  // layout row
    EXPECT_EQ(section.GetParamId(1), 0x1A01);
    EXPECT_EQ(section.GetParamId(7), -1);
    EXPECT_EQ(section.GetParamIndex(0x1A01), 1);
    EXPECT_EQ(section.GetParamIndex(1), -1);  // looks up 1 - 0x1A00
    EXPECT_EQ(section.GetParamIndex(0x1A09), -1);  // the type-0 row's id is gone
    ParamInfo row{};
    ASSERT_TRUE(section.GetParamInfo(0x1A01, row));
    EXPECT_EQ(row.id, 0x1A01);
    EXPECT_EQ(row.buffer, section.bytes);
    EXPECT_EQ(row.currentDefault, 10);  // no default block: the row's own default
}

TEST_F(SectionFramework, WriteFlagsMatrix) {
    // Read-only rows are refused by the plain setter and written with bit 15.
    EXPECT_EQ(section.SetValue(0x1A02, 77), 0);
    EXPECT_EQ(section.bytes[1], 0);
    EXPECT_TRUE(host.link.Calls().empty());
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(section.SetValueEx(0x1A02, 77, 0x8003, 0), 77);
    EXPECT_EQ(section.bytes[1], 77);
    ASSERT_EQ(host.link.Calls("SendParameterChange").size(), 1u);
    EXPECT_EQ(host.link.Calls("SendParameterChange")[0].bytes,
              (std::vector<std::uint8_t>{0xF0, 0x42, 0x30, 0x00, 0x01, 0x16, 0x41, 0x00, 0x00, 0x1A, 0x00,
                                         0x02, 0x00, 0x00, 0x00, 0x00, 0x4D, 0xF7}));
    ASSERT_EQ(sink.Count(3), 1u);

    // Notify without transmit, transmit without notify.
    host.link.Clear();
    sink.events.clear();
    section.SetValueEx(0x1A01, 5, kWriteNotify, 7);
    EXPECT_TRUE(host.link.Calls().empty());
    EXPECT_EQ(sink.Count(3), 1u);
    EXPECT_EQ(section.changes.back(), (std::pair<std::int32_t, std::int32_t>{0x1A01, 7}));
    section.SetValueEx(0x1A01, 6, kWriteTransmit, 0);
    EXPECT_EQ(host.link.Calls().size(), 1u);
    EXPECT_EQ(sink.Count(3), 1u);

    // Ids with bit 31 set are written but never transmitted.
    host.link.Clear();
    EXPECT_EQ(section.SetValue(static_cast<std::int32_t>(0x80001C00u), 99), 99);  // 0x80000200 + 0x1A00
    EXPECT_EQ(section.bytes[2], 99);
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(SectionFramework, ValuesAreClampedAndTheCallerIdIsNotified) {
    EXPECT_EQ(section.SetValue(0x1A01, 500), 100);
    EXPECT_EQ(section.bytes[0], 100);
    EXPECT_EQ(section.SetValue(0x1A01, -5), 0);
    EXPECT_EQ(section.SetValue(0x1A05, -20), -10);
    EXPECT_EQ(section.bytes[4], 0xF6);
    EXPECT_EQ(sink.events.back().id, 0x1A05);
    // Lists speak positions: position 1 stores 3 in bits 4-5.
    EXPECT_EQ(section.SetValue(0x1A03, 1), 1);
    EXPECT_EQ(section.bytes[3], 0x30);
    EXPECT_EQ(section.GetValue(0x1A03), 1);
    EXPECT_EQ(host.link.Calls("SendParameterChange").back().args[2], 3);  // the field value goes out
    EXPECT_EQ(section.SetValueText(0x1A03, "L/R").substr(0, 3), "L/R");
    EXPECT_EQ(section.bytes[3], 0x00);
    // Out-of-range bytes read clamped through GetValue, raw through GetValueUnclamped.
    section.bytes[0] = 120;
    EXPECT_EQ(section.GetValue(0x1A01), 100);
    EXPECT_EQ(section.GetValueUnclamped(0x1A01), 120);
}

TEST_F(SectionFramework, TextRowsAreStoredButNeverSent) {
    const std::string stored = section.SetValueText(0x1A04, "Grand Piano");
    EXPECT_EQ(stored, section.GetValueText(0x1A04));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(section.bytes + 8), 11), "Grand Piano");
    EXPECT_TRUE(host.link.Calls().empty());
    EXPECT_EQ(sink.Count(3), 1u);
    // Layout rows answer nothing.
    EXPECT_EQ(section.GetValueText(9), "");
}

TEST_F(SectionFramework, ModeCode255NeverTransmits) {
    TestSection local;
    local.Init(&host, 0, 255, nullptr);
    local.SetValueEx(1, 5, 0xFF | kWriteReadOnly, 0);
    local.SetValueEx(2, 5, 0xFF | kWriteReadOnly, 0);
    EXPECT_TRUE(host.link.Calls().empty());
}

TEST_F(SectionFramework, CurrentDefaultsComeFromTheDefaultBlock) {
    std::uint8_t defaults[48] = {};
    defaults[0] = 42;
    defaults[4] = 0xFE;
    TestSection s;
    s.Init(&host, 0, 0, defaults);
    ParamInfo row{};
    ASSERT_TRUE(s.GetParamInfo(1, row));
    EXPECT_EQ(row.currentDefault, 42);
    ASSERT_TRUE(s.GetParamInfo(5, row));  // flags 0x10: the section supplies its bytes
    EXPECT_EQ(row.currentDefault, -3);
}

TEST_F(SectionFramework, RawReadAndWrite) {
    std::uint8_t out[10] = {};
    section.bytes[46] = 1;
    section.bytes[47] = 2;
    EXPECT_EQ(section.Read(out, 46, 10), 2u);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(section.Write(out, 48, 1), 0u);
    EXPECT_EQ(sink.Count(1), 0u);
    std::uint8_t all[48] = {7};
    EXPECT_EQ(section.Write(all, 0, 48), 48u);
    EXPECT_EQ(section.bytes[0], 7);
    EXPECT_EQ(sink.Count(1), 1u);
    EXPECT_TRUE(host.link.Calls().empty());  // writes never transmit
}

TEST_F(SectionFramework, SinksAreRegisteredOnce) {
    EXPECT_FALSE(section.AddSink(&sink));
    EXPECT_FALSE(section.AddSink(nullptr));
    section.SetValue(0x1A01, 1);
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_TRUE(section.RemoveSink(&sink));
    EXPECT_FALSE(section.RemoveSink(&sink));
    section.SetValue(0x1A01, 2);
    EXPECT_EQ(sink.events.size(), 1u);
    section.AddSink(&sink);
}

TEST_F(SectionFramework, WritesFromAnotherThreadNotifyOnTheUiThread) {
    section.SetValue(0x1A01, 1);
    ASSERT_EQ(sink.events.size(), 1u);  // at once on the UI thread
    EXPECT_EQ(sink.events[0].thread, GetCurrentThreadId());
    std::thread([&] { section.SetValueEx(0x1A01, 2, kWriteNotify, 0); }).join();
    EXPECT_EQ(sink.events.size(), 1u);  // not yet
    host.Pump();
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1].thread, GetCurrentThreadId());
    EXPECT_EQ(sink.events[1].id, 0x1A01);
}

TEST_F(SectionFramework, ReadersAndWritersOnSeveralThreads) {
    // The notify thread writes while the UI thread reads; run under the thread
    // sanitizer this shows the field accesses are guarded.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) section.SetValueEx(0x1A01, i % 100, 0, 0);
    });
    std::int32_t last = 0;
    for (int i = 0; i < 2000; ++i) last = section.GetValue(0x1A01);
    writer.join();
    EXPECT_GE(last, 0);
    EXPECT_EQ(section.GetValue(0x1A01), 1999 % 100);
}

// A page that closes while it is being told of a change removes its sink from
// inside the notification: the sinks after it are still called once each, and
// the removed one is not called again.
TEST_F(SectionFramework, ASinkMayRemoveItselfDuringANotification) {
    struct SelfRemovingSink : RecordingSink {
        W35807::ISection* owner = nullptr;
        void OnParamValueChanged(W35807::ISection* s, std::int32_t id) override {
            RecordingSink::OnParamValueChanged(s, id);
            EXPECT_TRUE(owner->RemoveSink(this));
        }
    };
    section.RemoveSink(&sink);
    SelfRemovingSink first;
    RecordingSink second, third;
    first.owner = &section;
    ASSERT_TRUE(section.AddSink(&first));
    ASSERT_TRUE(section.AddSink(&second));
    ASSERT_TRUE(section.AddSink(&third));

    section.SetValue(0x1A01, 1);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(second.events.size(), 1u);      // not skipped
    EXPECT_EQ(third.events.size(), 1u);       // called once
    EXPECT_FALSE(section.RemoveSink(&first)); // already gone

    section.SetValue(0x1A01, 2);
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(second.events.size(), 2u);
    EXPECT_EQ(third.events.size(), 2u);

    // The last sink removing itself ends the round cleanly.
    ASSERT_TRUE(section.AddSink(&first));
    section.SetValue(0x1A01, 3);
    EXPECT_EQ(first.events.size(), 2u);
    EXPECT_EQ(second.events.size(), 3u);
    EXPECT_EQ(third.events.size(), 3u);
    EXPECT_TRUE(section.RemoveSink(&second));
    EXPECT_TRUE(section.RemoveSink(&third));
    section.AddSink(&sink);
}

// A section destroyed while a notification it posted from another thread
// still waits in the dispatcher is never called afterwards.
TEST_F(SectionFramework, ADestroyedSectionGetsNoQueuedNotification) {
    auto doomed = std::make_unique<TestSection>();
    doomed->Init(&host, 0, 0, nullptr);
    RecordingSink local;
    ASSERT_TRUE(doomed->AddSink(&local));
    std::thread([&] { doomed->SetValueEx(1, 5, kWriteNotify, 0); }).join();
    section.SetValueEx(0x1A01, 4, kWriteNotify | kWriteReadOnly, 0);
    std::thread([&] { section.SetValueEx(0x1A01, 5, kWriteNotify, 0); }).join();
    doomed.reset();
    sink.events.clear();
    host.Pump();
    EXPECT_TRUE(local.events.empty());
    ASSERT_EQ(sink.events.size(), 1u); // other sections' calls still run
    EXPECT_EQ(sink.events[0].id, 0x1A01);
}

}  // namespace
