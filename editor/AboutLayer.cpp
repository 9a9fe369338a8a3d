/*
 * Shows a full-window modal layer with a centred picture and one right-aligned version line, and
 * gives the root screen the functions that open it. The constructor fetches the picture, OnCreate
 * places the label on it, and Paint stacks dim colour, picture and controls in that order. A press
 * only sets the close flag; BackgroundLayer::Idle reads it later, then removes and deletes the
 * layer.
 */
#include "editor/AboutLayer.h"

#include <algorithm>
#include <vector>

#include "base/CHfcUiLock.h"
#include "controls/QJControlCreater.h"
#include "controls/QJStaticText.h"
#include "editor/BackgroundLayer.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/CHfcWindow.h"
#include "hfc/FontRegistry.h"
#include "hfc/HfcFont.h"
#include "hfc/ImageCache.h"

#ifndef DRUVE_FILE_VERSION
#define DRUVE_FILE_VERSION ""
#endif

namespace {

constexpr const char* kLineFont = "FontHelvB11";
constexpr int kLabelRightInset = 218, kLabelY = 171, kLabelWidth = 210, kLabelHeight = 13;

} // namespace

AboutLayer::AboutLayer(const std::string& productName, const std::string& versionText)
    : m_product(productName), m_version(versionText) {
    // Without a cache or picture m_image stays null; the layer then still opens and paints just
    // the dim colour.
    if (ImageCache* cache = GetImageCache())
        m_image = cache->GetImage(kImageName);
}

AboutLayer::~AboutLayer() {
    // The label's background is the picture: the label goes first.
    RemoveAllControls(true);
    if (ImageCache* cache = GetImageCache(); cache && m_image)
        cache->Remove(kImageName);
    m_image = nullptr;
}

std::string AboutLayer::GetLine() const {
    return m_product + " (64-bit)" + " Ver. " + m_version;
}

void AboutLayer::ImageOrigin(int& x, int& y) const {
    // Half the leftover space goes on each side: a 1000 wide layer with a 600 wide picture gives x
    // = 200. A picture larger than the layer gives a negative origin.
    x = m_image ? (GetWidth() - m_image->Width()) / 2 : 0;
    y = m_image ? (GetHeight() - m_image->Height()) / 2 : 0;
}

bool AboutLayer::OnCreate() {
    if (!m_image)
        return true; // nothing to write on
    int x = 0, y = 0;
    ImageOrigin(x, y);
    QJControlCreater creater(m_image, x, y);
    const std::string line = GetLine();
    // The line ends where its box ends; a line wider than the box (a long
    // product name, a wide font) grows the box to the left rather than
    // losing the end of the version.
    int width = kLabelWidth;
    if (FontRegistry* fonts = GetFontRegistry())
        if (const HfcFont* font = fonts->FindFont(kLineFont))
            width = std::max(width, HfcTextWidth(font, line.c_str()) + 2);
    // The right edge is fixed at picture width - 8 (-218 + 210). The default box starts at picture
    // width - 218; a 250 wide one starts at picture width - 258.
    const int right = m_image->Width() - kLabelRightInset + kLabelWidth;
    QJStaticText* label = creater.CreateTextWithFont(right - width, kLabelY, width, kLabelHeight,
                                                     line.c_str(), kLineFont, kTextColour,
                                                     QJStaticText::kRight, QJStaticText::kTop, -1);
    if (label) {
        AddControl(label, false);
        label->Show(true);
    }
    return true;
}

bool AboutLayer::OnDestroy() {
    RemoveAllControls(true);
    return ModalLayer::OnDestroy();
}

void AboutLayer::Paint() {
    if (!IsVisible())
        return;
    CHfcDrawContext* context = GetOffscreen();
    if (!context)
        return;
    const int w = GetWidth(), h = GetHeight();
    context->ClearRect(0, 0, w, h);
    context->SetBrushColor(kDimColour);
    context->FillRect(0, 0, w, h);
    if (m_image) {
        int x = 0, y = 0;
        ImageOrigin(x, y);
        context->DrawBmp(x, y, m_image->Width(), m_image->Height(), m_image, 0, 0);
    }
    std::vector<CHfcControl*> children;
    GetControls(children);
    for (CHfcControl* child : children)
        child->Update(true, false);
    InvalidateAll(false);
}

bool AboutLayer::OnLButtonDown(CHfcMouse*, int, int, int) {
    // Deleting the layer here would destroy it inside its own handler, so only the flag is set.
    SetCloseFlag(true);
    return true;
}

// ---- the root screen's part ---------------------------------------------------------------

std::string BackgroundLayer::TrimVersionText(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    int dots = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '.' && ++dots == 3)
            return text.substr(0, i);
    return text;
}

std::string BackgroundLayer::GetVersionText() {
    // The library carries its file version as built, not in a resource.
    return TrimVersionText(DRUVE_FILE_VERSION);
}

void BackgroundLayer::OpenAboutBox() {
    CHfcUiLock ui;
    CHfcWindow* window = GetWindow();
    // A request while a box is open is dropped, not queued.
    if (m_about || !window)
        return;
    auto* about = new AboutLayer(GetProductName(), GetVersionText());
    if (!about->Create(0, 0, GetWidth(), GetHeight(), window)) {
        // m_about is still null here, so a later request can try again.
        delete about;
        return;
    }
    about->Show(false);
    about->SetDirty(true);
    // From here the root screen owns the layer, until Idle or OnDestroy deletes it.
    m_about = about;
}
