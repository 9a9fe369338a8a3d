// Shared pieces of the knob and page-control tests: a page layer in a
// framework window on the memory display, a listener that records what the
// controls report, glyph strips and a small bitmap font.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hfc/FrameworkFixture.h"
#include "hfc/HfcFont.h"
#include "hfc/HfcTestSupport.h"

namespace knobtest {

class PageListener : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl*, int value) override { values.push_back(value); }
    void OnControlTextCommitted(CHfcControl*, void* data) override {
        commits.emplace_back(static_cast<const char*>(data));
    }
    bool OnControlClicked(CHfcControl*, int, int, int) override {
        ++clicks;
        return consumeClicks;
    }
    bool OnControlDoubleClicked(CHfcControl*, int, int, int) override {
        ++doubleClicks;
        return consumeDoubleClicks;
    }
    bool OnControlLButtonUp(CHfcControl*, int, int, int) override {
        ++releases;
        return consumeReleases;
    }
    bool OnControlRButtonDown(CHfcControl*, int, int, int) override {
        ++rightPresses;
        return false;
    }
    bool OnControlCaptureReleased(CHfcControl*) override {
        ++captureReleases;
        return false;
    }

    std::vector<int> values;
    std::vector<std::string> commits;
    int clicks = 0;
    int doubleClicks = 0;
    int releases = 0;
    int rightPresses = 0;
    int captureReleases = 0;
    bool consumeClicks = false;
    bool consumeDoubleClicks = false;
    bool consumeReleases = false;
};

// A glyph strip of 128 cells of cw x ch: every pixel of the cell of code k is
// opaque 0xFF8040kk.
inline std::unique_ptr<CHfcBmp> MakeGlyphStrip(int cw, int ch) {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(cw, ch * 128);
    auto* base = static_cast<std::uint8_t*>(bmp->LockBits());
    for (int y = 0; y < ch * 128; ++y)
        for (int x = 0; x < cw; ++x) {
            std::uint8_t* p = base + y * bmp->GetStride() + x * 4;
            p[0] = static_cast<std::uint8_t>(y / ch);
            p[1] = 0x40;
            p[2] = 0x80;
            p[3] = 255;
        }
    bmp->UnlockBits();
    return bmp;
}

constexpr std::uint32_t Glyph(int code) {
    return 0xFF804000u | static_cast<std::uint32_t>(code);
}

// A bitmap font over a white strip: every glyph 6 pixels wide and advancing
// 6; cells 10 high, texts 8 high.
struct TestFont {
    TestFont() {
        strip.Create(8, 10 * 128);
        FillBitmap(strip, Px{255, 255, 255, 255});
        font.glyphStrip = &strip;
        for (int k = 0; k < 128; ++k)
            font.advanceWidths[k] = font.glyphWidths[k] = 6;
        font.cellHeight = 10;
        font.textHeight = 8;
    }
    CHfcBmp strip;
    HfcFont font{};
};

class PageTest : public hfctest::FrameworkTest {
protected:
    void SetUp() override {
        hfctest::FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock() = 100000;
        CHfcControl::SetClock([] { return Clock(); });
        page_ = AddLayer("page", 0, 0, 300, 200);
    }
    static std::uint32_t& Clock() {
        static std::uint32_t now = 0;
        return now;
    }
    // Adds a set-up control to the page, shown, reporting to the listener.
    template <class C> C* Place(std::unique_ptr<C> control) {
        C* c = control.get();
        c->SetListener(&listener_);
        c->Show(false);
        page_->AddControl(c, false);
        controls_.push_back(std::move(control));
        return c;
    }
    // Input at client (= page) points; the drag clock moves by `ms` first.
    void Down(int x, int y, std::uint32_t ms = 10) {
        Clock() += ms;
        Win32Test::MouseDown(hwnd_, x, y);
        hfctest::Pump();
    }
    void MoveTo(int x, int y, std::uint32_t ms = 10) {
        Clock() += ms;
        Win32Test::MouseMove(hwnd_, x, y);
        hfctest::Pump();
    }
    void Up(int x, int y) {
        Win32Test::MouseUp(hwnd_, x, y);
        hfctest::Pump();
        Later();
    }
    void Click(int x, int y) {
        Win32Test::Click(hwnd_, x, y);
        hfctest::Pump();
        Later();
    }
    void DoubleClick(int x, int y) {
        Later();
        Win32Test::Click(hwnd_, x, y);
        Win32Test::Click(hwnd_, x, y);
        hfctest::Pump();
    }
    void Key(UINT vk) {
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        hfctest::Pump();
    }
    void Type(const std::string& text) {
        Win32Test::TypeText(text);
        hfctest::Pump();
    }
    CHfcMouseListener* CaptureHolder() { return HfcGetMouse()->GetCaptureHolder(); }
    // Draws the control into the page's picture.
    void Render(CHfcControl* c) { c->Update(true, false); }
    std::uint32_t Pixel(int x, int y) { return hfctest::PixelOf(page_->GetOffscreen(), x, y); }
    // A solid bitmap of the size, owned by the test.
    CHfcBmp* Solid(int w, int h, Px colour) {
        auto bmp = std::make_unique<CHfcBmp>();
        bmp->Create(w, h);
        FillBitmap(*bmp, colour);
        bitmaps_.push_back(std::move(bmp));
        return bitmaps_.back().get();
    }

    hfctest::RecLayer* page_ = nullptr;
    PageListener listener_;
    std::vector<std::unique_ptr<CHfcBmp>> bitmaps_;
    // Destroyed before the fixture's layers and window.
    std::vector<std::unique_ptr<CHfcControl>> controls_;
};

inline int Alpha(std::uint32_t argb) {
    return static_cast<int>(argb >> 24);
}

// Nothing drawn there: a cleared pixel blended over the cleared page (whose
// alpha a blend raises by one).
inline bool Cut(std::uint32_t px) {
    return Alpha(px) <= 1;
}

} // namespace knobtest
