// A switch with a text label drawn over its frame in a bitmap font.
#pragma once

#include <cstdint>
#include <string>

#include "hfc/CHfcCtrlSwitch.h"

struct HfcFont;

// The switch's record followed by the label's font, text, colour and place.
struct HfcCtrlTextSwitchParam : HfcCtrlSwitchParam {
    const HfcFont* font = nullptr;
    // Copied by the switch; may be null.
    const char* text = nullptr;
    std::uint32_t color = 0;
    // 0 left, 1 centre, 2 right; the offset moves the text in from that side.
    std::int32_t hAlign = 1;
    std::int32_t hOffset = 0;
    // 0 top, 1 middle, 2 bottom.
    std::int32_t vAlign = 1;
    std::int32_t vOffset = 0;
};

class CHfcCtrlTextSwitch : public CHfcCtrlSwitch {
public:
    CHfcCtrlTextSwitch();
    ~CHfcCtrlTextSwitch() override;

    bool Setup(const HfcCtrlTextSwitchParam* param, int id, int tag);

    void Draw(CHfcDrawContext* context) override;
    // Takes a new label (const char*, copied); null changes nothing.
    void SetData(void* text, bool redraw) override;
    virtual void DrawLabel(CHfcDrawContext* context);

    const char* GetText() const { return m_hasText ? m_text.c_str() : nullptr; }

private:
    const HfcFont* m_font = nullptr;
    std::string m_text;
    bool m_hasText = false;
    std::uint32_t m_color = 0;
    int m_hAlign = 1;
    int m_vAlign = 1;
    int m_hOffset = 0;
    int m_vOffset = 0;
};
