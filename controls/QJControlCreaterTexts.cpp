// Labels, texts and plain images.
#include "controls/ControlFactoryTables.h"
#include "controls/QJControlCreater.h"
#include "controls/QJControlCreaterImages.h"
#include "controls/QJStaticBmp.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/HfcFont.h"

using namespace ControlFactory;

// Last step of the chain CreateLabel, CreateTextWithFont, CreateStaticText. The control is
// returned even when its Setup fails; it is then just not enabled here.
QJStaticText* QJControlCreater::CreateStaticText(int x, int y, int w, int h, const char* text,
                                                 const HfcFont* font, std::uint32_t colour,
                                                 int hAlign, int vAlign, int id) {
    auto* control = new QJStaticText;
    QJStaticTextParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.width = w;
    param.height = h; // 0: the font's cell height, taken by the label
    param.background = m_background;
    // The untranslated position is the label's place in the background image, while LayerX and
    // LayerY give its place in the layer.
    param.bgX = x;
    param.bgY = y;
    param.font = font;
    param.text = text;
    param.textColour = colour;
    param.hAlign = hAlign;
    param.hOffset = 0;
    param.vAlign = vAlign;
    param.vOffset = 0;
    if (control->Setup(&param, id, 0))
        control->Enable(true);
    control->SetDisabledOpacity(0.25f);
    return control;
}

// Looks the font up before anything is allocated, so a missing font gives null and leaves no
// half-made label behind.
QJStaticText* QJControlCreater::CreateTextWithFont(int x, int y, int w, int h, const char* text,
                                                   const char* fontName, std::uint32_t colour,
                                                   int hAlign, int vAlign, int id) {
    const HfcFont* font = FactoryFont(fontName);
    if (!font)
        return nullptr;
    return CreateStaticText(x, y, w, h, text, font, colour, hAlign, vAlign, id);
}

// The style number supplies both font and colour; a style whose font is not registered therefore
// ends in null.
QJStaticText* QJControlCreater::CreateLabel(int x, int y, const char* text, int w, int h, int style,
                                            int hAlign, int vAlign, int id) {
    const LabelStyle look = GetLabelStyle(style);
    return CreateTextWithFont(x, y, w, h, text, look.font, look.colour, hAlign, vAlign, id);
}

// Unlike the text functions this never answers null: without its image the control comes back with
// no Setup done.
QJStaticBmp* QJControlCreater::CreateStaticBmp(int x, int y, int w, int h, const char* imageName,
                                               int id) {
    auto* control = new QJStaticBmp;
    QJStaticBmpParam param;
    param.x = LayerX(x);
    param.y = LayerY(y);
    param.image = FactoryImage(imageName);
    param.srcX = 0;
    param.srcY = 0;
    if (param.image) {
        // Each side falls back on its own: w 0 and h 20 with a 64 by 32 image give a control of 64
        // by 20.
        param.width = w != 0 ? w : param.image->Width();
        param.height = h != 0 ? h : param.image->Height();
        control->Setup(&param, id, 0);
    }
    control->SetDisabledOpacity(0.25f);
    return control;
}
