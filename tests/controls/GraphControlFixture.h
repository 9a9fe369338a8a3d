// Graph controls in a framework window on the memory display: a page layer,
// a listener that records what the graphs report, and the drag clock.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hfc/FrameworkFixture.h"
#include "hfc/HfcTestSupport.h"

namespace graphtest {

// One report to the listener: what, and the record's first words.
struct Report {
    std::string what;
    int a = 0, b = 0, c = 0;
    bool operator==(const Report& o) const {
        return what == o.what && a == o.a && b == o.b && c == o.c;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << r.what << "(" << r.a << "," << r.b << "," << r.c << ")";
}
using Reports = std::vector<Report>;

// Records the hooks the graphs call. Committed records are read as a
// GraphPoint {index, level, time} or, with twoWords, as {code, value}.
class RecordingListener : public CHfcControlListener {
public:
    void OnControlTextCommitted(CHfcControl*, void* data) override {
        std::int32_t w[3] = {};
        std::memcpy(w, data, (twoWords ? 2 : 3) * sizeof(std::int32_t));
        log.push_back({"Committed", w[0], w[1], w[2]});
    }
    void OnControlBeginEdit(CHfcControl*) override { log.push_back({"Begin"}); }
    void OnControlEndEdit(CHfcControl*) override { log.push_back({"End"}); }
    bool OnControlClicked(CHfcControl*, int x, int y, int) override {
        log.push_back({"Clicked", x, y});
        return consumeClicks;
    }
    bool OnControlDoubleClicked(CHfcControl*, int x, int y, int) override {
        log.push_back({"DoubleClicked", x, y});
        return true;
    }
    bool OnControlMouseMove(CHfcControl*, int x, int y, int) override {
        if (recordMoves)
            log.push_back({"Move", x, y});
        return false;
    }
    bool OnControlCaptureReleased(CHfcControl*) override {
        log.push_back({"CaptureReleased"});
        return false;
    }
    Reports Take() {
        Reports r;
        r.swap(log);
        return r;
    }

    Reports log;
    bool twoWords = false;
    bool consumeClicks = false;
    bool recordMoves = false;
};

class GraphTest : public hfctest::FrameworkTest {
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
        graphs_.push_back(std::move(control));
        return c;
    }
    // Input at layer (= client) points; the clock moves by `ms` first.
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
    CHfcMouseListener* CaptureHolder() { return HfcGetMouse()->GetCaptureHolder(); }
    // Draws the control into the page's picture and reads one pixel (0xAARRGGBB).
    std::uint32_t Pixel(int x, int y) { return hfctest::PixelOf(page_->GetOffscreen(), x, y); }
    void Render(CHfcControl* c) { c->Update(true, false); }
    // A solid bitmap of the size.
    CHfcBmp* Solid(int w, int h, Px colour) {
        auto bmp = std::make_unique<CHfcBmp>();
        bmp->Create(w, h);
        FillBitmap(*bmp, colour);
        bitmaps_.push_back(std::move(bmp));
        return bitmaps_.back().get();
    }

    hfctest::RecLayer* page_ = nullptr;
    RecordingListener listener_;
    std::vector<std::unique_ptr<CHfcBmp>> bitmaps_;
    // Destroyed before the fixture's layers and window.
    std::vector<std::unique_ptr<CHfcControl>> graphs_;
};

inline int Alpha(std::uint32_t argb) {
    return static_cast<int>(argb >> 24);
}
inline std::uint32_t Rgb(std::uint32_t argb) {
    return argb & 0x00FFFFFFu;
}

} // namespace graphtest
