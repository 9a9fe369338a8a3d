// The on-screen keyboard: its tables against the built-in keyboard picture
// (every pixel that lights for a key belongs to that key in the key map, and
// every key clicked plays its own note), and on a small keyboard of three
// notes made here: presses, glissando order, lit segments, out-of-range
// notes, the partial redraw and setups that fail.
#include "FrameworkFixture.h"

#include <cstring>
#include <memory>

#include "HfcTestSupport.h"
#include "RecordingListener.h"
#include "hfc/CHfcCtrlKeyboard.h"
#include "hfc/HfcKeyboardTables.h"
#include "resources/KeyboardLayout.h"

using namespace hfctest;

namespace {

using Reports = std::vector<std::string>;

std::string On(int note) {
    return "value " + std::to_string(static_cast<int>(note | CHfcCtrlKeyboard::kNoteOn));
}
std::string Off(int note) {
    return "value " + std::to_string(note);
}

// The pixels of a region of a picture, row by row, as 0xAARRGGBB.
std::vector<std::uint32_t> Region(CHfcBmp* bmp, int x, int y, int w, int h) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    auto* base = static_cast<const std::uint8_t*>(bmp->LockBits());
    if (base) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&out[static_cast<std::size_t>(row) * w],
                        base + static_cast<std::size_t>(y + row) * bmp->GetStride() + x * 4,
                        static_cast<std::size_t>(w) * 4);
    }
    bmp->UnlockBits();
    return out;
}

// The tables of the built-in keyboard picture, without a window.
TEST(KeyboardTables, FollowTheBuiltInPicture) {
    const HfcKeyboardTables& t = HfcOnScreenKeyboardTables();
    ASSERT_EQ(t.width, 676);
    ASSERT_EQ(t.height, 70);
    EXPECT_EQ(t.firstNote, 21);
    ASSERT_EQ(t.notes.size(), 88u);
    ASSERT_EQ(t.segments.size(), 52u);
    ASSERT_EQ(t.keyMap.size(), 676u * 70u);
    // The segments tile the picture from left to right.
    int x = 0;
    for (const HfcRect& s : t.segments) {
        EXPECT_EQ(s.left, x);
        EXPECT_GT(s.Width(), 0);
        x = s.right;
    }
    EXPECT_EQ(x, 676);
    // Which segments the lowest keys and the highest light.
    struct Note {
        int note, segmentA, segmentB;
        unsigned bit;
    } notes[] = {{21, 0, 1, 2}, {22, 1, -1, 4}, {23, 1, 2, 1}, {24, 2, 3, 2}, {108, 51, -1, 1}};
    for (const Note& n : notes) {
        const KeyboardNoteRecord& r = t.notes[static_cast<std::size_t>(n.note - 21)];
        EXPECT_EQ(r.segmentA, n.segmentA) << n.note;
        EXPECT_EQ(r.segmentB, n.segmentB) << n.note;
        EXPECT_EQ(r.bit, n.bit) << n.note;
    }
    // Every note has an area in the upper rows; below them the 52 white keys
    // lie 13 pixels each, and no pixel is without a key.
    std::vector<int> upper(88, 0), lower(88, 0);
    for (int y = 0; y < 70; ++y)
        for (int px = 0; px < 676; ++px) {
            const std::uint8_t k = t.keyMap[static_cast<std::size_t>(y) * 676 + px];
            ASSERT_LT(k, 88) << px << "," << y;
            ++(y < 47 ? upper : lower)[k];
        }
    int whites = 0;
    for (int i = 0; i < 88; ++i) {
        EXPECT_GT(upper[i], 0) << i;
        const bool white = t.notes[static_cast<std::size_t>(i)].bit != 4;
        EXPECT_EQ(lower[i], white ? 13 * 23 : 0) << i;
        whites += white;
    }
    EXPECT_EQ(whites, 52);

    // A layout naming a segment it does not have gives no tables.
    DruveResources::KeyboardSegment segment{0, 10};
    DruveResources::KeyboardKey key{60, false, 0, 1, 2, 0, 10, 0, 10};
    DruveResources::KeyboardLayout broken{"x", 10, 10, 5, 60, 1, 1, &segment, &key};
    HfcKeyboardTables out;
    EXPECT_FALSE(HfcMakeKeyboardTables(broken, out));
    EXPECT_TRUE(out.keyMap.empty());
    key.segmentB = -1;
    EXPECT_TRUE(HfcMakeKeyboardTables(broken, out));
}

class KeyboardTest : public FrameworkTest {
protected:
    static constexpr int kLeft = 10; // where keyboards sit in the layer and the window
    static constexpr int kTop = 20;
    static constexpr int kFirst = 60;

    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(window_->SetClientSize(700, 150));
        Pump();
        layer_ = AddLayer("layer", 0, 0, 700, 150);
        layer_->answer = false;
        MakeSmallKeyboard();
    }
    void TearDown() override {
        keyboards_.clear();
        FrameworkTest::TearDown();
    }

    // Three notes in 30 x 10 pixels cut into segments of 10: a white key
    // (segments 0 and 1, bit 2), a black key (segment 1, bit 4) and a white
    // key (segments 1 and 2, bit 1); the last two columns hold no key. State
    // s of the picture has blue s and green x.
    void MakeSmallKeyboard() {
        small_.image = std::make_unique<CHfcBmp>();
        small_.image->Create(30, 80);
        for (int s = 0; s < 8; ++s)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 30; ++x)
                    SetPixel(
                        *small_.image, x, s * 10 + y,
                        Px{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(x), 0x40, 0xFF});
        for (int i = 0; i < 3; ++i)
            small_.segments[i].Set(i * 10, 0, i * 10 + 10, 10);
        small_.notes[0] = {0, 1, 2, 0};
        small_.notes[1] = {1, -1, 4, 0};
        small_.notes[2] = {1, 2, 1, 0};
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x) {
                std::uint8_t k = x < 13 ? 0 : x < 18 ? 1 : x < 28 ? 2 : 0xFF;
                if (y >= 6 && k != 0xFF)
                    k = x < 15 ? 0 : 2;
                small_.keyMap[y * 30 + x] = k;
            }
        small_.param.x = kLeft;
        small_.param.y = kTop;
        small_.param.keyImage = small_.image.get();
        small_.param.noteCount = 3;
        small_.param.segmentCount = 3;
        small_.param.segments = small_.segments;
        small_.param.notes = small_.notes;
        small_.param.keyMap = small_.keyMap;
        small_.param.firstNote = kFirst;
    }
    CHfcCtrlKeyboard* Add(const HfcCtrlKeyboardParam& param) {
        auto keyboard = std::make_unique<CHfcCtrlKeyboard>();
        EXPECT_TRUE(keyboard->Setup(&param, 4, 6));
        keyboard->SetListener(&listener_);
        keyboard->Show(false);
        layer_->AddControl(keyboard.get(), false);
        keyboards_.push_back(std::move(keyboard));
        return keyboards_.back().get();
    }
    void Press(int x, int y) {
        Later();
        Win32Test::MouseDown(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    void MoveTo(int x, int y) {
        Win32Test::MouseMove(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    void Release(int x, int y) {
        Win32Test::MouseUp(hwnd_, kLeft + x, kTop + y);
        Pump();
    }
    bool HoldsCapture(CHfcCtrlKeyboard* k) {
        return HfcGetMouse()->GetCaptureHolder() == static_cast<CHfcMouseListener*>(k);
    }

    struct Small {
        std::unique_ptr<CHfcBmp> image;
        HfcRect segments[3];
        KeyboardNoteRecord notes[3];
        std::uint8_t keyMap[300];
        HfcCtrlKeyboardParam param;
    } small_;
    RecLayer* layer_ = nullptr;
    RecordingListener listener_;
    std::vector<std::unique_ptr<CHfcCtrlKeyboard>> keyboards_;
};

TEST_F(KeyboardTest, EveryPixelThatLightsForAKeyIsThatKeysInTheMap) {
    CHfcBmp picture;
    ASSERT_TRUE(picture.LoadPNG(DruveResources::OnScreenKeyboardLayout().image));
    const HfcKeyboardTables& t = HfcOnScreenKeyboardTables();
    ASSERT_EQ(picture.Width(), t.width);
    ASSERT_EQ(picture.Height(), t.height * 8);
    HfcCtrlKeyboardParam p;
    p.x = kLeft;
    p.y = kTop;
    p.keyImage = &picture;
    t.FillParam(p);
    CHfcCtrlKeyboard* keyboard = Add(p);
    EXPECT_EQ(keyboard->GetRect().Width(), 676);
    EXPECT_EQ(keyboard->GetRect().Height(), 70);
    CHfcBmp* screen = layer_->GetOffscreen()->GetBitmap();
    keyboard->Update(true, false);
    const std::vector<std::uint32_t> dark = Region(screen, kLeft, kTop, t.width, t.height);
    EXPECT_EQ(dark, Region(&picture, 0, 0, t.width, t.height));

    for (int i = 0; i < 88; ++i) {
        keyboard->SetValue(static_cast<int>((t.firstNote + i) | CHfcCtrlKeyboard::kNoteOn));
        keyboard->Update(false, false);
        const std::vector<std::uint32_t> lit = Region(screen, kLeft, kTop, t.width, t.height);
        int area = 0, changed = 0;
        for (std::size_t px = 0; px < lit.size(); ++px) {
            const bool mine = t.keyMap[px] == i;
            area += mine;
            if (lit[px] != dark[px]) {
                ++changed;
                ASSERT_TRUE(mine) << "note index " << i << " lights pixel " << px % 676 << ","
                                  << px / 676 << " of note index " << int(t.keyMap[px]);
            }
        }
        // Only a key's outline keeps its colour.
        EXPECT_GT(changed, area * 3 / 4) << i;
        keyboard->SetValue(t.firstNote + i);
        keyboard->Update(false, false);
        ASSERT_EQ(Region(screen, kLeft, kTop, t.width, t.height), dark) << i;
    }
}

TEST_F(KeyboardTest, EveryKeyClickedPlaysItsOwnNote) {
    CHfcBmp picture;
    ASSERT_TRUE(picture.LoadPNG("ControllerKeyboard"));
    const HfcKeyboardTables& t = HfcOnScreenKeyboardTables();
    HfcCtrlKeyboardParam p;
    p.x = kLeft;
    p.y = kTop;
    p.keyImage = &picture;
    t.FillParam(p);
    Add(p);
    for (int i = 0; i < 88; ++i) {
        // The middle pixel of the key's area, in map order.
        std::vector<int> area;
        for (std::size_t px = 0; px < t.keyMap.size(); ++px)
            if (t.keyMap[px] == i)
                area.push_back(static_cast<int>(px));
        ASSERT_FALSE(area.empty());
        const int px = area[area.size() / 2];
        listener_.Clear();
        Press(px % t.width, px / t.width);
        Release(px % t.width, px / t.width);
        const int note = t.firstNote + i;
        EXPECT_EQ(listener_.Reports(), (Reports{"begin", On(note), Off(note), "end"})) << note;
    }
}

TEST_F(KeyboardTest, PressesAndGlissandoReportInOrder) {
    CHfcCtrlKeyboard* keyboard = Add(small_.param);
    EXPECT_EQ(keyboard->GetTag(), 6);
    EXPECT_EQ(keyboard->GetRect().Width(), 30);  // the picture's width
    EXPECT_EQ(keyboard->GetRect().Height(), 10); // a eighth of its height

    // Off every key: nothing but the capture, and the end of the edit.
    Press(28, 2);
    EXPECT_TRUE(HoldsCapture(keyboard));
    EXPECT_EQ(listener_.Reports(), Reports{});
    Release(28, 2);
    EXPECT_EQ(listener_.Reports(), (Reports{"end"}));

    // Across the keys the next note sounds before the last one stops;
    // leaving the keyboard stops the last note only.
    listener_.Clear();
    Press(2, 2);
    MoveTo(3, 2); // the same key
    MoveTo(15, 2);
    MoveTo(20, 8);
    MoveTo(40, 8);
    MoveTo(50, 8);
    Release(50, 8);
    EXPECT_EQ(listener_.Reports(),
              (Reports{"begin", On(60), On(61), Off(60), On(62), Off(61), Off(62), "end"}));

    // Released on a key, that key stops.
    listener_.Clear();
    Press(20, 2);
    MoveTo(2, 8);
    Release(2, 8);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", On(62), On(60), Off(62), Off(60), "end"}));

    // A double click is a press; a consumed click is nothing.
    listener_.Clear();
    Later();
    Win32Test::Click(hwnd_, kLeft + 15, kTop + 2);
    Win32Test::Click(hwnd_, kLeft + 15, kTop + 2);
    Pump();
    EXPECT_EQ(listener_.Reports(),
              (Reports{"begin", On(61), Off(61), "end", "begin", On(61), Off(61), "end"}));
    listener_.consumeClick = true;
    listener_.Clear();
    Press(15, 2);
    EXPECT_FALSE(HoldsCapture(keyboard));
    Release(15, 2);
    EXPECT_EQ(listener_.Reports(), Reports{});
}

TEST_F(KeyboardTest, NotesLightTheirSegments) {
    CHfcCtrlKeyboard* keyboard = Add(small_.param);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(keyboard->GetSegmentState(s), CHfcCtrlKeyboard::kRedrawBit);
    keyboard->Update(true, false);
    struct Step {
        int value;
        std::uint32_t states[3]; // lit bits after the step
    } steps[] = {
        {61 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn), {0, 4, 0}},
        {60 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn), {2, 6, 0}},
        {62 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn), {2, 7, 1}},
        {61, {2, 3, 1}},
        {60, {0, 1, 1}},
        {60, {0, 1, 1}}, // off twice changes nothing more
        {62, {0, 0, 0}},
    };
    CHfcBmp* screen = layer_->GetOffscreen()->GetBitmap();
    for (const Step& step : steps) {
        keyboard->SetValue(step.value);
        EXPECT_TRUE(keyboard->IsDirty());
        keyboard->Update(false, false);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(keyboard->GetSegmentState(s), step.states[s]) << step.value << " seg " << s;
            // The segment shows the picture's state of its lit bits.
            const std::uint32_t px = Region(screen, kLeft + s * 10 + 5, kTop + 3, 1, 1)[0];
            EXPECT_EQ(px & 0xFF, step.states[s]) << step.value << " seg " << s;
            EXPECT_EQ((px >> 8) & 0xFF, static_cast<std::uint32_t>(s * 10 + 5));
        }
    }
    // Notes off the keyboard are ignored.
    for (int value : {59 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn),
                      63 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn), 59, 63, 200,
                      static_cast<int>(CHfcCtrlKeyboard::kNoteOn)}) {
        keyboard->SetValue(value);
        EXPECT_FALSE(keyboard->IsDirty()) << value;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(keyboard->GetSegmentState(s), 0u) << value;
    }
}

TEST_F(KeyboardTest, OnlyTheSegmentsThatChangedAreRepainted) {
    CHfcCtrlKeyboard* keyboard = Add(small_.param);
    keyboard->Update(true, true);
    ASSERT_FALSE(window_->invalidated.empty());
    HfcRect all = window_->invalidated.back();
    EXPECT_EQ(all.left, kLeft);
    EXPECT_EQ(all.right, kLeft + 30);
    EXPECT_EQ(all.top, kTop);
    EXPECT_EQ(all.bottom, kTop + 10);

    struct Case {
        int note;
        int left, right; // of the repainted part, in the keyboard
    } cases[] = {{60, 0, 20}, {61, 10, 20}, {62, 10, 30}};
    for (const Case& c : cases) {
        window_->invalidated.clear();
        keyboard->SetValue(c.note | static_cast<int>(CHfcCtrlKeyboard::kNoteOn));
        keyboard->Update(false, true);
        ASSERT_EQ(window_->invalidated.size(), 1u) << c.note;
        const HfcRect& r = window_->invalidated[0];
        EXPECT_EQ(r.left, kLeft + c.left) << c.note;
        EXPECT_EQ(r.right, kLeft + c.right) << c.note;
        EXPECT_EQ(r.top, kTop);
        EXPECT_EQ(r.bottom, kTop + 10);
        keyboard->SetValue(c.note);
        keyboard->Update(false, false);
    }
    // Nothing changed: nothing repainted.
    window_->invalidated.clear();
    keyboard->Update(false, true);
    EXPECT_TRUE(window_->invalidated.empty());
    // Dirty without a changed segment: drawn, but nothing to repaint.
    keyboard->SetDirty(true);
    keyboard->Update(false, true);
    EXPECT_TRUE(window_->invalidated.empty());
    EXPECT_FALSE(keyboard->IsDirty());

    // Hidden, it repaints its whole rectangle once.
    keyboard->Hide(true);
    keyboard->Update(false, true);
    keyboard->Update(false, true);
    ASSERT_EQ(window_->invalidated.size(), 1u);
    EXPECT_EQ(window_->invalidated[0].left, kLeft);
    EXPECT_EQ(window_->invalidated[0].right, kLeft + 30);
}

TEST_F(KeyboardTest, ASetupThatCannotBeDoneLeavesNoKeyboardAndThrowsNothing) {
    struct Case {
        const char* what;
        void (*spoil)(HfcCtrlKeyboardParam&);
    } cases[] = {
        {"no image", [](HfcCtrlKeyboardParam& p) { p.keyImage = nullptr; }},
        {"no key map", [](HfcCtrlKeyboardParam& p) { p.keyMap = nullptr; }},
        {"no notes", [](HfcCtrlKeyboardParam& p) { p.notes = nullptr; }},
        {"no segments", [](HfcCtrlKeyboardParam& p) { p.segments = nullptr; }},
        {"negative count", [](HfcCtrlKeyboardParam& p) { p.segmentCount = -1; }},
    };
    for (const Case& c : cases) {
        HfcCtrlKeyboardParam p = small_.param;
        c.spoil(p);
        CHfcCtrlKeyboard keyboard;
        bool ok = true;
        EXPECT_NO_THROW(ok = keyboard.Setup(&p, 1, 0)) << c.what;
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(keyboard.IsCreated()) << c.what;
        keyboard.SetValue(60 | static_cast<int>(CHfcCtrlKeyboard::kNoteOn));
        EXPECT_EQ(keyboard.GetSegmentState(0), 0u);
    }
    CHfcCtrlKeyboard keyboard;
    bool ok = true;
    EXPECT_NO_THROW(ok = keyboard.Setup(nullptr, 1, 0));
    EXPECT_FALSE(ok);

    // Destroyed while pressed: the capture goes, the note stops, the
    // keyboard is no more.
    CHfcCtrlKeyboard* live = Add(small_.param);
    Press(2, 2);
    live->Destroy();
    EXPECT_FALSE(HoldsCapture(live));
    EXPECT_FALSE(live->IsCreated());
    EXPECT_EQ(live->GetSegmentState(0), 0u);
    EXPECT_EQ(listener_.Reports(), (Reports{"begin", On(60), Off(60), "end"}));
    Release(2, 2);
}

} // namespace
