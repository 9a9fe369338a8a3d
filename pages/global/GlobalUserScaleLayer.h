// The Global User Scale page: one of the sixteen user octave scales (chosen
// in a list) and one octave of the all-notes scale (chosen on a keyboard),
// each as twelve number fields placed like the keys of an octave. The fields
// keep their ids; the page rebinds them to the chosen scale's or octave's
// parameters. The eleventh octave holds only eight notes (120..127): its
// last four fields and captions are hidden and take no input.
//
// Threads: everything runs on the UI thread under the UI lock.
#pragma once

#include <vector>

#include "pages/global/GlobalPageLayerBase.h"

class CHfcBmp;
class QJControlContainer;
class QJControlCreater;

class GlobalUserScaleLayer : public GlobalPageLayerBase {
public:
    static constexpr int kScaleListId = 0x100001;
    static constexpr int kOctaveSelectorId = 0x100002;
    static constexpr int kOctaveFieldBase = static_cast<int>(0x81000000u);
    static constexpr int kAllNotesFieldBase = static_cast<int>(0x81000100u);
    static constexpr int kOctaveCaptionBase = 0x110000;
    static constexpr int kAllNotesCaptionBase = 0x120000;
    static constexpr int kScaleCount = 16;
    static constexpr int kLastOctave = 10;
    static constexpr int kSelectorX = 119;
    static constexpr int kSelectorY = 358;

    explicit GlobalUserScaleLayer(W35807::IRemoteSynth* synth);

    // Open: both panes, scale 0, octave 0, the dump button, the framework.
    bool OnCreate() override;
    virtual void CreateOctaveScalePane();
    virtual void CreateAllNotesScalePane();
    // The twelve captions and fields; field i gets id and parameter first + i.
    virtual void CreateScaleNoteFields(QJControlCreater& creater, int firstParam);
    virtual void SelectOctaveScale(int scale);
    virtual void SelectAllNotesOctave(int octave);

    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    bool DispatchLButtonDown(CHfcMouse* m, int x, int y, int mod) override;
    void AppendPageMenuItems(std::vector<PageMenuItem>& items) override;

    QJControlContainer* GetAllNotesKeyContainer() const { return allNotesKeyContainer; }
    CHfcBmp* GetOctaveScaleImage() const { return octaveScaleImage; }
    CHfcBmp* GetOctave10Image() const { return octave10Image; }

protected:
    QJControlContainer* allNotesKeyContainer = nullptr;
    CHfcBmp* octaveScaleImage = nullptr;
    CHfcBmp* octave10Image = nullptr;
};
