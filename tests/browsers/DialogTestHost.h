// Action dialogs against a recording synthesizer: the real model with a
// recording MIDI link, whose commands are recorded (and answered as a test
// says) instead of being sent, and whose editor mode a test can force. The
// dialog stands on the page test host's window; message boxes are answered
// by a hook that records them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PageTestHost.h"
#include "RecordingRemoteMIDI.h"
#include "base/CHfcUiLock.h"
#include "base/HfcMessageBox.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/ImageCache.h"
#include "model/IBank.h"
#include "model/IBankList.h"
#include "model/ISection.h"
#include "model/ISound.h"
#include "pageframework/CTabPageLayer.h"
#include "remote/CRemoteSynthImpl.h"
#include "win32/Win32User.h"

namespace druve_test {

class RecordingSynth : public W35807::CRemoteSynthImpl {
public:
    struct Command {
        int command, p1, p2, p3, p4;
        bool operator==(const Command& o) const {
            return command == o.command && p1 == o.p1 && p2 == o.p2 && p3 == o.p3 && p4 == o.p4;
        }
    };
    // The link is made while the base is built, before this object's
    // members exist: it is handed over through a slot of the thread.
    RecordingSynth()
        : CRemoteSynthImpl(nullptr, [] {
              MadeLink() = new RecordingRemoteMIDI();
              return MadeLink();
          }) {
        link = MadeLink();
        MadeLink() = nullptr;
    }
    static RecordingRemoteMIDI*& MadeLink() {
        thread_local RecordingRemoteMIDI* made = nullptr;
        return made;
    }

    bool ExecuteCommand(std::int32_t command, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                        std::int32_t p4, RemoteResult* result) override {
        commands.push_back({command, p1, p2, p3, p4});
        if (result)
            *result = answerResult;
        if (onCommand)
            onCommand(commands.back());
        return answer;
    }
    bool IsConnected() override { return connectedAnswer; }
    std::uint8_t GetMode() override {
        return forcedMode >= 0 ? static_cast<std::uint8_t>(forcedMode) : CRemoteSynthImpl::GetMode();
    }
    std::uint8_t GetSynthMode() override {
        return forcedSynthMode >= 0 ? static_cast<std::uint8_t>(forcedSynthMode)
                                    : CRemoteSynthImpl::GetSynthMode();
    }
    // Sets a global parameter in the model (a protect flag).
    void SetGlobal(std::uint32_t id, int value) {
        if (W35807::ISection* g = GetGlobalSection())
            g->SetValue(static_cast<std::int32_t>(id), value);
    }

    // Spreads the stored programs and combinations over the categories so
    // that every category but 7 holds sounds: categories 0-6, 8-10 in turn,
    // and only the first 20 sounds of the user bank in USER (11); then the
    // category lists are rebuilt.
    void ArrangeCategories() {
        static const int kCycle[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
        for (int kind : {0, 2}) {
            W35807::IBankList* banks = GetBankList(kind);
            const int userBank = kind == 2 ? 4 : 2;
            const std::uint32_t offset = kind == 2 ? 1298 : 1268;
            for (int b = 0; banks && b < banks->GetCount(); ++b) {
                W35807::IBank* bank = banks->GetBank(b);
                for (int n = 0; bank && n < bank->GetCount(); ++n) {
                    W35807::ISound* sound = bank->GetSound(n);
                    if (!sound)
                        continue;
                    std::uint8_t byte = 0;
                    sound->Read(&byte, offset, 1);
                    const int category = b == userBank && n < 20 ? 11 : kCycle[(b * 128 + n) % 10];
                    byte = static_cast<std::uint8_t>((byte & 0xE0) | category);
                    sound->Write(&byte, offset, 1);
                }
            }
            RefreshCategories(kind);
        }
    }

    RecordingRemoteMIDI* link = nullptr;
    std::vector<Command> commands;
    std::function<void(const Command&)> onCommand;
    bool answer = true;
    bool connectedAnswer = true;
    RemoteResult answerResult = 0;
    int forcedMode = -1;
    int forcedSynthMode = -1;
};

class DialogTest : public ::testing::Test {
protected:
    static constexpr int kX = 4, kY = 114, kWidth = 240, kHeight = 417;
    struct Box {
        std::string text, caption;
        unsigned style;
    };

    void SetUp() override {
        ASSERT_TRUE(host.Start());
        synth = std::make_unique<RecordingSynth>();
        host.Pump();
        Win32Test::SetMessageBoxHook([this](HWND, const std::string& text,
                                            const std::string& caption, unsigned style) {
            boxes.push_back({text, caption, style});
            return boxAnswer;
        });
        SetEditorTitle("Editor Title");
    }
    void TearDown() override {
        Close();
        Win32Test::SetMessageBoxHook(nullptr);
        synth.reset();
        host.Pump();
        host.Stop();
    }

    // Constructs the dialog on the recording synthesizer, creates it over the
    // blue browser background and activates it.
    template <class D, class... A> D* OpenDialog(A&&... args) {
        Close();
        CHfcUiLock ui;
        auto* d = new D(synth.get(), std::forward<A>(args)...);
        if (ImageCache* cache = GetImageCache())
            d->SetBackgroundImage(cache->GetImage("Background_BlueBrowser_Small"));
        if (!d->Create(kX, kY, kWidth, kHeight, host.Window())) {
            delete d;
            return nullptr;
        }
        d->Show(false);
        d->SetDirty(true);
        d->Activate();
        dialog = d;
        host.Tick();
        return d;
    }
    void Close() {
        if (!dialog)
            return;
        {
            CHfcUiLock ui;
            dialog->Destroy();
            delete dialog;
            dialog = nullptr;
        }
        host.Pump();
    }
    void Click(int x, int y) {
        Win32Test::AdvanceClock(2000);
        Win32Test::Click(host.Hwnd(), kX + x, kY + y);
        host.Pump();
    }
    void ClickOk() { Click(140 + 20, 385 + 8); }
    void ClickCancel() { Click(49 + 20, 385 + 8); }

    PageTestHost host;
    std::unique_ptr<RecordingSynth> synth;
    CTabPageLayer* dialog = nullptr;
    std::vector<Box> boxes;
    int boxAnswer = IDOK;
};

} // namespace druve_test
