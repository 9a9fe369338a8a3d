// The per-layer queue of model notifications: what each notification queues,
// how the queue is worked off and folded, and what the handlers receive.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pageframework/QJRemoteSynthEventHandler.h"

namespace {

// Feeds a handler's queue through its On... methods or PostEvent and checks what ProcessEvents
// hands to the Handle... overrides. RecordingHandler turns each of those calls into a line of
// text, so one comparison covers order and arguments. Until ProcessEvents runs, events wait and
// PendingEvents gives their count. The senders are made-up addresses that are compared and passed
// on, so code on this path must not dereference them.
auto* const kSynth = reinterpret_cast<W35807::IRemoteSynth*>(0x1000);
auto* const kSectionA = reinterpret_cast<W35807::ISection*>(0x2000);
auto* const kSectionB = reinterpret_cast<W35807::ISection*>(0x3000);

// Writes every handler call as one line of text.
class RecordingHandler : public QJRemoteSynthEventHandler {
public:
    std::vector<std::string> calls;
    // Answers HoldsBacklog, so a test can switch folding on and off between posts.
    bool held = false;

    void HandleConnectionChanged(W35807::IRemoteSynth* s, bool c, bool a) override {
        Add("Connection", s, c, a);
    }
    // Three bytes are read here, so the dispatch must supply a third although the notification in
    // these tests carries two.
    void HandleEvent1(W35807::IRemoteSynth* s, const std::uint8_t* b) override {
        Add("Event1", s, b[0], b[1], b[2]);
    }
    void HandleMasterVolumeChanged(W35807::IRemoteSynth* s, std::int32_t v) override {
        Add("Volume", s, v);
    }
    void HandleModeChanged(W35807::IRemoteSynth* s, std::int32_t m) override { Add("Mode", s, m); }
    void HandleEvent8(W35807::IRemoteSynth* s, std::int32_t v) override { Add("Event8", s, v); }
    void HandleCurrentSoundChanged(W35807::IRemoteSynth* s, const SoundRef* r) override {
        Add("Sound", s, r->bank, r->number);
    }
    void HandleSoundDataChanged(W35807::IRemoteSynth* s, std::int32_t kind,
                                const std::uint8_t* bi) override {
        Add("Data", s, kind, bi[0], bi[1]);
    }
    void HandleBrowseStateChanged(W35807::IRemoteSynth* s, bool b) override { Add("Browse", s, b); }
    void HandleEvent7(W35807::IRemoteSynth* s) override { Add("Event7", s); }
    void HandleSequencerRunning(W35807::IRemoteSynth* s, bool r) override { Add("Seq", s, r); }
    void HandleRealtimeControlChanged(W35807::IRemoteSynth* s, std::int32_t p) override {
        Add("RTC", s, p);
    }
    void HandleSectionChanged(W35807::ISection* s) override { Add("Section", s); }
    void HandleParamInfoChanged(W35807::ISection* s, std::int32_t id) override {
        Add("Info", s, id);
    }
    void HandleParamValueChanged(W35807::ISection* s, std::int32_t id) override {
        Add("Value", s, id);
    }

protected:
    bool HoldsBacklog() const override { return held; }

private:
    // The cast to long prints bytes as numbers; a uint8_t streamed directly would come out as a
    // character. An unknown sender shows as a question mark.
    template <class... Args> void Add(const char* what, void* sender, Args... args) {
        std::ostringstream os;
        os << what
           << (sender == kSynth      ? " synth"
               : sender == kSectionA ? " A"
               : sender == kSectionB ? " B"
                                     : " ?");
        ((os << " " << static_cast<long>(args)), ...);
        calls.push_back(os.str());
    }
};

using Calls = std::vector<std::string>;

// Queue contents and what one ProcessEvents hands on.
TEST(EventQueueTest, CollapseTable) {
    struct Case {
        const char* name;
        std::vector<RemoteSynthEvent> queued;
        Calls expected;
    };
    // Adjacent events of type 4 or 13 reduce to the last one: sounds 0 5 and 0 7 give 0 7, and a
    // section event for B replaces one for A although the sender differs. Another type in between
    // keeps both, as in 13,15,13. Type 15 is not reduced, even when repeated exactly. Types 9, 10
    // and unknown ones leave the queue without a handler call.
    const std::vector<Case> cases = {
        {"4,4,15",
         {{4, kSynth, 0, 5}, {4, kSynth, 0, 7}, {15, kSectionA, 12}},
         {"Sound synth 0 7", "Value A 12"}},
        {"13A,13B", {{13, kSectionA}, {13, kSectionB}}, {"Section B"}},
        {"13,15,13",
         {{13, kSectionA}, {15, kSectionA, 3}, {13, kSectionA}},
         {"Section A", "Value A 3", "Section A"}},
        {"4,4,13,4",
         {{4, kSynth, 0, 1}, {4, kSynth, 0, 2}, {13, kSectionA}, {4, kSynth, 1, 3}},
         {"Sound synth 0 2", "Section A", "Sound synth 1 3"}},
        {"9,10", {{9, kSynth}, {10, kSynth, 1}}, {}},
        {"15,15", {{15, kSectionA, 3}, {15, kSectionA, 3}}, {"Value A 3", "Value A 3"}},
        {"empty", {}, {}},
        {"unknown type", {{16, kSynth, 1}, {-1, kSynth}}, {}},
    };
    for (const Case& c : cases) {
        RecordingHandler h;
        for (const RemoteSynthEvent& e : c.queued)
            h.PostEvent(e.type, e.sender, e.a, e.b, e.c);
        h.ProcessEvents();
        EXPECT_EQ(h.calls, c.expected) << c.name;
        EXPECT_EQ(h.PendingEvents(), 0u) << c.name;
    }
}

// Each notification as queued and handed on: the arguments' round trip.
TEST(EventQueueTest, NotificationsReachTheirHandlers) {
    RecordingHandler h;
    // The first byte arrives as a flag, so 7 is handed on as 1, while 200 comes through unchanged.
    const std::uint8_t two[2] = {7, 200};
    const SoundRef sound{4, 99};
    const SoundRef item{2, 17};
    h.OnConnectionChanged(kSynth, true, false);
    h.OnNotification5(kSynth, two);
    h.OnMasterVolumeChanged(kSynth, 16383);
    h.OnModeChanged(kSynth, 3);
    h.OnCurrentSoundChanged(kSynth, &sound);
    h.OnDataChanged(kSynth, 2, &item);
    h.OnBrowseStateChanged(kSynth, true);
    h.PostEvent7(kSynth);
    h.OnNotification12(kSynth, -4);
    h.OnCommandStart(kSynth);
    h.OnCommandEnd(kSynth, true);
    h.OnSequencerRunning(kSynth, true);
    // This sets the top bit, so the 32-bit argument is negative, -2147418012, and all of it has to
    // survive the queue.
    h.OnRealtimeControlChanged(kSynth, (32769 << 16) | 100);
    h.OnSectionChanged(kSectionA);
    h.OnParamInfoChanged(kSectionA, 0x1203);
    h.OnParamValueChanged(kSectionB, -2);
    // Sixteen events are queued but fourteen lines follow, because command start and command end
    // reach no handler.
    EXPECT_EQ(h.PendingEvents(), 16u);
    h.ProcessEvents();
    EXPECT_EQ(h.calls, (Calls{"Connection synth 1 0", "Event1 synth 1 200 0", "Volume synth 16383",
                              "Mode synth 3", "Sound synth 4 99", "Data synth 2 2 17",
                              "Browse synth 1", "Event7 synth", "Event8 synth -4", "Seq synth 1",
                              "RTC synth " + std::to_string((32769 << 16) | 100), "Section A",
                              "Info A 4611", "Value B -2"}));
}

// The dispatch side alone: wide arguments are cut to bytes and flags.
TEST(EventQueueTest, DispatchNarrowsArguments) {
    RecordingHandler h;
    // Byte arguments keep their low 8 bits, so 0x104 becomes 4 and 0x3FF becomes 255, while flags
    // become 1 for a nonzero value such as 42. The kind 8 of the data event is neither and passes
    // whole.
    h.PostEvent(1, kSynth, 5, 0x1FF, 0);
    h.PostEvent(4, kSynth, 0x104, 0x205, 0);
    h.PostEvent(5, kSynth, 8, 0x3FF, 0x1FE);
    h.PostEvent(6, kSynth, 42, 0, 0);
    h.PostEvent(0, kSynth, 2, 3, 0);
    h.ProcessEvents();
    EXPECT_EQ(h.calls, (Calls{"Event1 synth 1 255 0", "Sound synth 4 5", "Data synth 8 255 254",
                              "Browse synth 1", "Connection synth 1 1"}));
}

// While the owner holds its backlog, repeated data, browse and parameter
// changes replace the waiting one at the back; others still queue up.
TEST(EventQueueTest, HeldBacklogFoldsRepeatedChanges) {
    RecordingHandler h;
    h.held = true;
    // Each round posts five different changes, so 5 remain of 5000. Parameter changes are told
    // apart by type, sender and id: ids 3 and 4 wait side by side.
    for (int round = 0; round < 1000; ++round) {
        h.OnParamValueChanged(kSectionA, 3);
        h.OnParamValueChanged(kSectionA, 4);
        h.OnParamInfoChanged(kSectionA, 3);
        h.OnBrowseStateChanged(kSynth, true);
        // This reference is gone before ProcessEvents runs, so the queue has to keep the bank and
        // number themselves, not the pointer.
        const SoundRef all{255, 255};
        h.OnDataChanged(kSynth, 2, &all);
    }
    EXPECT_EQ(h.PendingEvents(), 5u);
    h.OnParamValueChanged(kSectionB, 3); // another section: another change
    h.OnModeChanged(kSynth, 2);
    h.OnModeChanged(kSynth, 2);          // not folded
    h.OnParamValueChanged(kSectionA, 3); // moves to the back
    // Five, plus section B's change and two mode changes, makes 8; the last post replaces the
    // waiting A 3 and leaves the count as it was.
    EXPECT_EQ(h.PendingEvents(), 8u);
    h.held = false;
    h.ProcessEvents();
    EXPECT_EQ(h.calls, (Calls{"Value A 4", "Info A 3", "Browse synth 1", "Data synth 2 255 255",
                              "Value B 3", "Mode synth 2", "Mode synth 2", "Value A 3"}));

    // A visible owner queues every notification.
    h.calls.clear();
    h.OnParamValueChanged(kSectionA, 3);
    h.OnParamValueChanged(kSectionA, 3);
    EXPECT_EQ(h.PendingEvents(), 2u);
}

// Events posted by a handler while the queue drains run in the same call.
TEST(EventQueueTest, PostsFromHandlersRunInTheSameDrain) {
    // Records first and then posts the next id; the limit id < 3 ends the chain. A drain that
    // worked on a snapshot of the queue would deliver Value A 1 alone.
    class Reposting : public RecordingHandler {
    public:
        void HandleParamValueChanged(W35807::ISection* s, std::int32_t id) override {
            RecordingHandler::HandleParamValueChanged(s, id);
            if (id < 3)
                OnParamValueChanged(s, id + 1);
        }
    } h;
    h.OnParamValueChanged(kSectionA, 1);
    h.ProcessEvents();
    EXPECT_EQ(h.calls, (Calls{"Value A 1", "Value A 2", "Value A 3"}));
}

TEST(EventQueueTest, DestroyingDropsTheBacklogWithoutHandlers) {
    auto* h = new RecordingHandler();
    // Points into the handler, so it may be read only before the delete. During destruction,
    // virtual calls from the base destructor no longer reach RecordingHandler, so events must be
    // dropped there, not delivered.
    std::vector<std::string>* calls = &h->calls;
    h->OnParamValueChanged(kSectionA, 3);
    h->OnModeChanged(kSynth, 2);
    EXPECT_TRUE(calls->empty());
    delete h; // ASan checks nothing is left behind
}

} // namespace
