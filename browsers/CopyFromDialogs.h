// The dialogs that fill the sound being edited from a stored sound of
// another kind: a program into one timbre or track (with its effects, step
// sequence, arpeggiator and drum track as chosen), a combination into the
// current song, or a stored song into the current song.
#pragma once

#include <cstdint>

#include "browsers/CopySourceDialog.h"

class CopyFromProgramBrowser : public CopySourceDialog {
public:
    enum : int { kCategoryId = 0, kNumberId = 1, kIfxId = 2, kMfxId = 3, kArpBoxId = 4,
                 kDrumTrackBoxId = 5, kStepSeqId = 6, kDestinationId = 7, kArpListId = 8,
                 kDrumTrackDestinationId = 9 };
    static constexpr int kTimbres = 16;

    // Reads the sixteenth-entry flag (combination parameter 270 or multi
    // parameter 11) once.
    CopyFromProgramBrowser(W35807::IRemoteSynth* synth, const char* title);

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;

    void UpdateArpListEnable();
    // Keeps the drum-track destination off the destination (moving it on to
    // the next selectable timbre) and greys each list's counterpart.
    void UpdateDrumTrackTargets();

    int GetDestination() const { return m_destination; }
    int GetDrumTrackDestination() const { return m_drumDestination; }
    bool IsSixteenthSelectable() const { return m_sixteenth != 0; }
    const std::uint8_t* DestinationFlags() const { return m_destinationFlags; }
    const std::uint8_t* DrumTrackFlags() const { return m_drumFlags; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override;

private:
    void ApplySixteenthRule(std::uint8_t* flags) const;
    void PublishFlags();
    bool IsSelectableDrumTarget(int timbre) const;

    int m_destination = 0;
    int m_drumDestination = 9;
    int m_sixteenth = 1;
    std::uint8_t m_destinationFlags[kTimbres];
    std::uint8_t m_drumFlags[kTimbres];
};

class CopyFromCombiBrowser : public CopySourceDialog {
public:
    enum : int { kCategoryId = 1, kNumberId = 2, kIfxId = 3, kMfxId = 4 };

    CopyFromCombiBrowser(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;

protected:
    void CreateControls(QJControlCreater& creater) override;
};

class CopyFromSongBrowser : public ActionDialogBase {
public:
    enum : int { kNumberId = 0 };
    static constexpr int kLastSong = 127;

    CopyFromSongBrowser(W35807::IRemoteSynth* synth, const char* title);
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* text) override;
    void Execute() override;
    CHfcCtrlCharEditText* GetField() const { return m_field; }

protected:
    void CreateControls(QJControlCreater& creater) override;
    void InitialUpdate() override { UpdateSourceName(); }
    bool OnDestroy() override;

private:
    void UpdateSourceName();
    CHfcCtrlCharEditText* m_field = nullptr;
};
