// The one place where the editor's controls are made. A layer builds a
// creater for one build pass, points it at the image its controls sit on and
// at that image's place in the layer, and calls one create operation per
// control. Each operation fills the control's setup record with the skins,
// fonts, colours and sizes of that kind of control, sets the control up and
// hands it back; the caller owns it, adds it to its layer, becomes its
// listener and deletes it. The factory never registers a listener and never
// adds a control to a layer.
//
// Coordinates x, y are relative to the origin: a control lands at
// (origin + (x, y)) in the layer, and repaints its area from (x, y) of the
// background image. A missing skin image or font never faults: the control
// comes back uncreated (it neither draws nor reacts), or the operation gives
// null where it says so.
//
// Runs on the thread that builds the layer, under the UI entry guard the
// building layer holds; a creater is a stack object and takes no lock.
#pragma once

#include <cstdint>

#include "controls/PageLayoutRecord.h"

class CHfcBmp;
class CHfcControl;
class CHfcCtrlCharEditText;
class CHfcCtrlHorizontalSlideSwitch;
class CHfcCtrlLFOGraph;
class CHfcCtrlSlideSwitch;
class CHfcCtrlSwitch;
class CHfcCtrlTextSwitch;
class CHfcCtrlStepSeqPatCell;
class CQWCtrlArpAssign;
class CQWCtrlArpPat;
class CQWCtrlCatImage;
class CQWCtrlFxRoutingGraph;
class CQWCtrlEnvelopeGraph;
class CQWCtrlKeyTrkGraph;
class CQWCtrlVeloZoneGraph;
class CQWCtrlZE01FilterGraph;
class CZOVCtrlFlash;
class CZOVCtrlList;
class CZOVCtrlScrollBar;
class CQWCtrlHorizontalValueBar;
class QJDropdownList;
class QJKnob;
class QJSoundSelector;
class QJStaticBmp;
class QJStaticText;
class W62ZoneSlopeBar;
struct HfcFont;

// The fonts of titles, bold texts and small texts: the font registry's own
// name strings, set before any page exists.
extern const char* const TitleFontName;
extern const char* const BoldFontName;
extern const char* const SmallFontName;

class QJControlCreater {
public:
    QJControlCreater() = default;
    QJControlCreater(CHfcBmp* background, int originX, int originY)
        : m_background(background), m_originX(originX), m_originY(originY) {}
    virtual ~QJControlCreater();

    // The image the next controls sit on (not owned; may be null), and where
    // its top-left corner lies in the layer.
    void SetBackground(CHfcBmp* background) { m_background = background; }
    CHfcBmp* GetBackground() const { return m_background; }
    void SetOrigin(int x, int y) {
        m_originX = x;
        m_originY = y;
    }
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }

    // Switches. The int range is 0 .. states - 1.
    CHfcCtrlSwitch* CreateSwitch(int x, int y, const char* imageName, int states, int id, int tag);
    CHfcCtrlSwitch* CreateCheckBox(int x, int y, int id, int tag);
    CHfcCtrlSwitch* CreateCheckBoxForParam(int x, int y, int id, int tag);
    // width 0: the image's; a narrower switch shows the image's left part.
    CHfcCtrlTextSwitch* CreateTextSwitch(int x, int y, const char* imageName, int states,
                                         const char* fontName, std::uint32_t colour, int id,
                                         int hOffset, int vOffset, int hAlign, int width = 0);
    CHfcCtrlTextSwitch* CreateBoldTextSwitch(int x, int y, const char* imageName, int states,
                                             std::uint32_t colour, int id, int vOffset);
    CHfcCtrlSlideSwitch* CreateSlideSwitch(int x, int y, const char* imageName, int positions,
                                           int id);
    CHfcCtrlHorizontalSlideSwitch* CreateHorizontalSlideSwitch(int x, int y, const char* imageName,
                                                               int positions, int id);

    // Texts and images. A label or text named by its font is null when no
    // font of that name is registered; h 0 is the font's cell height.
    QJStaticText* CreateStaticText(int x, int y, int w, int h, const char* text,
                                   const HfcFont* font, std::uint32_t colour, int hAlign,
                                   int vAlign, int id);
    QJStaticText* CreateTextWithFont(int x, int y, int w, int h, const char* text,
                                     const char* fontName, std::uint32_t colour, int hAlign,
                                     int vAlign, int id);
    // Styles 0 to 7 (ControlFactory::GetLabelStyle).
    QJStaticText* CreateLabel(int x, int y, const char* text, int w, int h, int style, int hAlign,
                              int vAlign, int id);
    // w or h 0: the image's own.
    QJStaticBmp* CreateStaticBmp(int x, int y, int w, int h, const char* imageName, int id);

    // Text entry. The skin and font follow from (w, h); alignment 0 left,
    // 1 centred, 2 right. A read-only field neither takes the key focus on a
    // click nor edits on a double click.
    CHfcCtrlCharEditText* CreateEditText(int x, int y, int w, int h, int capacity, int id,
                                         bool readOnly, int alignment, int tag);
    // The same with the capacity that belongs to the skin of that size.
    CHfcCtrlCharEditText* CreateEditTextBySize(int x, int y, int w, int h, int id, bool readOnly);

    // Value controls. The sixth knob argument is not read. An unknown width
    // class, dropdown class or selector style gives an uncreated control.
    QJKnob* CreateKnob(int x, int y, int minimum, int maximum, int origin, int spare,
                       int characters, int id, bool minimumImageFlag);
    CQWCtrlHorizontalValueBar* CreateHorizontalValueBar(int x, int y, int widthClass, int minimum,
                                                        int maximum, int origin, int id,
                                                        bool randomMark);
    CQWCtrlHorizontalValueBar* CreateValueBar96(int x, int y, int minimum, int maximum, int origin,
                                                int id, bool randomMark);
    QJDropdownList* CreateDropdownList(int x, int y, int widthClass, int id);
    QJSoundSelector* CreateSoundSelector(int x, int y, int kind, int style, int id, int tag);

    // Graphs.
    CQWCtrlEnvelopeGraph* CreateOverviewEnvelopeGraph(int x, int y, int type, int id);
    CQWCtrlEnvelopeGraph* CreateEnvelopeGraph(int x, int y, int type, int id);
    CQWCtrlZE01FilterGraph* CreateOverviewFilterGraph(int x, int y, int id);
    CQWCtrlZE01FilterGraph* CreateFilterGraph(int x, int y, std::uint32_t colour, int id);
    CHfcCtrlLFOGraph* CreateLfoGraph(int x, int y, int id);
    CQWCtrlKeyTrkGraph* CreateKeyTrackGraph(int x, int y, int variant, int id);
    CQWCtrlVeloZoneGraph* CreateVelocityZoneGraph(int x, int y, int id, bool wide);
    W62ZoneSlopeBar* CreateZoneSlopeBar(int x, int y, int id, int width);
    CQWCtrlCatImage* CreateCategoryImage(int x, int y, int id);
    // Mode 0 the program layout, 1 and 2 the combination layout.
    CQWCtrlFxRoutingGraph* CreateFxRoutingGraph(int x, int y, int width, int mode, int id);
    CQWCtrlArpPat* CreateArpPattern(int x, int y, int id);
    CQWCtrlArpAssign* CreateArpAssign(int x, int y, int id);
    CHfcCtrlStepSeqPatCell* CreateStepSeqCell(int x, int y, const char* imageName, int cellCount,
                                              int id);

    // Lists and indicators. The scroll bar alone lies at (x, y) of the
    // layer, without the origin.
    CZOVCtrlScrollBar* CreateScrollBar(int x, int y, int length, int orientation, int style,
                                       int id);
    CZOVCtrlList* CreateList(int x, int y, int w, int h, int style, int columns, int rows,
                             bool columnMajor, int id);
    CZOVCtrlFlash* CreateMidiIndicator(int x, int y, int index, int id, bool variant);

    // One control from a layout description: its x, y, w and h, its
    // parameter as the id, tag 0. Null for a kind that makes no control.
    CHfcControl* CreateFromDescription(const ControlDescription& description);

    // The label style of a layout's text in that font: 1 for titles, 2 for
    // bold texts, 0 for any other font.
    static int LabelStyleForFont(const char* fontName);

private:
    int LayerX(int x) const { return x + m_originX; }
    int LayerY(int y) const { return y + m_originY; }

    CHfcBmp* m_background = nullptr;
    std::int32_t m_originX = 0;
    std::int32_t m_originY = 0;
};
