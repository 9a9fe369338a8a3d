// The real synthesizer over the real MIDI link against the simulated
// instrument on loopback ports: what the sections write reaches the
// instrument byte for byte, and its answers come back into the model.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "RemoteSynthFixture.h"

namespace {

using namespace remotetest;

TEST_F(RemoteSynthLoopback, ASectionWriteReachesTheInstrument) {
    W35807::ISoundSection* program = synth->GetSoundSection(2);
    ASSERT_NE(program->SetValue(0x0600, 13000), 0);
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 30000));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{druve_test::RecordingRemoteMIDI::ParameterChangeMessage(
                          3, 2, 0x0600, 13000)}));
    EXPECT_EQ(synth->GetTempo(), 13000);
}

TEST_F(RemoteSynthLoopback, ModeChangeAnsweredByTheInstrument) {
    RecordingSynthSink sink;
    synth->AddSink(&sink);
    // The editor shows the mode the link last heard of from the instrument.
    instrument.SetMode(0);
    ASSERT_EQ(link->RequestMode(), kRemoteOk);
    Settle();
    EXPECT_EQ(synth->SetSynthMode(0), 0);
    EXPECT_EQ(synth->GetMode(), 0);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().front(), (Bytes{0xF0, 0x42, 0x33, 0x00, 0x01, 0x16, 0x4E, 0x00, 0xF7}));
    EXPECT_EQ(sink.Codes(7), (std::vector<SinkEvent>{{7, 0}}));

    // Refused by the instrument: nothing changes.
    instrument.FailNext(0x4E, 2, 0x40);
    EXPECT_EQ(synth->SetSynthMode(2), 0);
    EXPECT_EQ(synth->GetMode(), 0);
    EXPECT_EQ(sink.Codes(7).size(), 1u);
    synth->RemoveSink(&sink);
}

// Holds the instrument's report of its mode on the link's input thread, after
// the link took the mode and before the model does, until SetSynthMode has
// looked at the link's mode: the order in which both threads would take the
// same change. The waits are bounded only so that a lost message cannot hang
// the test.
class ReportHeldWhileLooking {
public:
    void Step(W35807::CRemoteSynthImpl::ModeStep step) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (step == W35807::CRemoteSynthImpl::ModeStep::kReportHeard) {
            m_heard = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
        } else {
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_heard; });
            m_heardBeforeLook = m_heard;
        }
    }
    void Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool HeardBeforeLook() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_heardBeforeLook;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_heard = false, m_released = false, m_heardBeforeLook = false;
};

// One mode change is taken into the model once, with one notification,
// whichever of the two threads has it first: the link's input thread with the
// instrument's report, or SetSynthMode with the acknowledgement, the answer to
// its mode request, or its own showing of sequencer mode. A report that comes
// after is the instrument's own, and is taken.
TEST_F(RemoteSynthLoopback, AModeChangeIsTakenOnceWhicheverThreadHasItFirst) {
    const struct {
        const char* name;
        std::uint8_t asked;
        bool instrumentThere; // the instrument is in that mode: it only acknowledges
        bool holdReport;
        bool reportAfter; // the instrument then reports the mode once more
        std::uint8_t synthMode, playMode, editorMode;
    } cases[] = {
        {"the report follows the acknowledgement", 3, false, false, false, 3, 3, 2},
        {"the report waits between the link and the model while SetSynthMode looks", 3, false, true,
         false, 3, 3, 2},
        {"no report: the answer to the mode request brings the mode", 3, true, false, false, 3, 3,
         2},
        {"the answer brought the mode; a report after it is the instrument's own", 3, true, false,
         true, 3, 3, 2},
        {"the report was taken while it waited; a report after it is the instrument's own", 3,
         false, true, true, 3, 3, 2},
        {"sequencer mode shows at once; its report is the same change", 4, false, false, false, 4,
         4, 4},
        {"favorite mode shows at once; its report is the same change", 8, false, false, false, 8, 8,
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor and the instrument in combination mode, all said.
        ASSERT_EQ(synth->SetSynthMode(0), 0);
        ASSERT_EQ(link->RequestMode(), kRemoteOk);
        Settle();
        if (c.instrumentThere)
            instrument.SetMode(c.asked);
        RecordingSynthSink sink;
        ReportHeldWhileLooking hold;
        // Both go on every way out of the row: the synthesizer outlives them.
        struct Watch {
            W35807::CRemoteSynthImpl& synth;
            RecordingSynthSink& sink;
            ReportHeldWhileLooking& hold;
            Watch(W35807::CRemoteSynthImpl& s, RecordingSynthSink& k, ReportHeldWhileLooking& h,
                  bool holding)
                : synth(s), sink(k), hold(h) {
                synth.AddSink(&sink);
                if (holding)
                    synth.SetModeStepObserver([&h](W35807::CRemoteSynthImpl::ModeStep step,
                                                   std::int32_t) { h.Step(step); });
            }
            ~Watch() {
                hold.Release();
                synth.SetModeStepObserver(nullptr);
                synth.RemoveSink(&sink);
            }
        } watch(*synth, sink, hold, c.holdReport);

        EXPECT_EQ(synth->SetSynthMode(c.asked), c.synthMode);
        hold.Release();
        // The answer comes after every report: once it is here, the input
        // thread is done with them, and what they posted runs.
        ASSERT_EQ(link->RequestMode(), kRemoteOk);
        Settle();
        std::vector<SinkEvent> told = {{7, c.synthMode}};
        if (c.reportAfter) {
            instrument.ReportMode(c.asked);
            ASSERT_EQ(link->RequestMode(), kRemoteOk);
            Settle();
            told.push_back({7, c.synthMode});
        }

        if (c.holdReport) {
            EXPECT_TRUE(hold.HeardBeforeLook());
        }
        EXPECT_EQ(synth->GetSynthMode(), c.synthMode);
        EXPECT_EQ(synth->GetPlayMode(), c.playMode);
        EXPECT_EQ(synth->GetMode(), c.editorMode);
        EXPECT_EQ(sink.Codes(7), told);
    }
}

TEST_F(RemoteSynthLoopback, KnobFromTheEditorReachesTheInstrument) {
    const std::uint8_t knob[3] = {0xB3, 74, 100};
    EXPECT_TRUE(synth->SendMidi(knob, 3));
    ASSERT_TRUE(instrument.WaitForReceived(before + 1, 30000));
    EXPECT_EQ(Sent().back(), Bytes(knob, knob + 3));
    EXPECT_EQ(synth->GetRTCSection()->GetValue(0x8000), 100);
}

} // namespace
