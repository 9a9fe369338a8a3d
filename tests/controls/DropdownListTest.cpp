// The dropdown list in a framework window on the memory display: its items
// and value, the popup of choices answered through the display's menu hook,
// and the text on the closed box.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/QJDropdownList.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/FrameworkFixture.h"
#include "hfc/HfcFont.h"

using namespace hfctest;

namespace {

constexpr int kLeft = 20, kTop = 30, kWidth = 100, kHeight = 13;
constexpr std::uint32_t kBoxColour = 0xFF808080u;
constexpr std::uint32_t kTextColour = 0xFF0000FFu;
constexpr int kAdvance = 6;

void Put(CHfcBmp& bmp, int x, int y, std::uint32_t argb) {
    auto* base = static_cast<std::uint8_t*>(bmp.LockBits());
    std::memcpy(base + y * bmp.GetStride() + x * 4, &argb, 4);
    bmp.UnlockBits();
}

// A font whose every glyph is a solid 6 x 8 block, except the blank, which
// draws nothing: ink on the box shows where characters other than blanks are.
struct BlockFont {
    BlockFont() {
        strip.Create(10, 8 * 128);
        for (int y = 0; y < strip.Height(); ++y)
            for (int x = 0; x < 10; ++x)
                Put(strip, x, y, y / 8 == ' ' ? 0u : 0xFFFFFFFFu);
        font.glyphStrip = &strip;
        for (int k = 0; k < 128; ++k) {
            font.advanceWidths[k] = kAdvance;
            font.glyphWidths[k] = kAdvance;
        }
        font.cellHeight = 8;
        font.textHeight = 8;
    }
    CHfcBmp strip;
    HfcFont font{};
};

class Page : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl*, int value) override { values.push_back(value); }
    std::vector<int> values;
};

class DropdownListTest : public FrameworkTest {
protected:
    void SetUp() override {
        if (X11Mode())
            GTEST_SKIP() << "the popups are answered by the memory display's menu hook";
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        page_ = AddLayer("page", 0, 0, 300, 200);
        strip_.Create(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                Put(strip_, x, y, kBoxColour);
        Win32Test::SetMenuHook([this](const std::vector<Win32Test::MenuItemView>& items, POINT p) {
            shown_ = items;
            at_ = p;
            ++opened_;
            if (duringMenu_)
                duringMenu_();
            return answer_;
        });
    }
    void TearDown() override {
        Win32Test::SetMenuHook(nullptr);
        boxes_.clear();
        FrameworkTest::TearDown();
    }
    QJDropdownListParam Record() {
        QJDropdownListParam p;
        p.x = kLeft;
        p.y = kTop;
        p.strip = &strip_;
        p.states = 1;
        p.oneFramePerState = true;
        p.font = &font_.font;
        p.text = "";
        p.color = kTextColour;
        p.hAlign = 0;
        p.hOffset = 13;
        p.vAlign = 1;
        p.vOffset = 0;
        p.rightMargin = 10;
        return p;
    }
    QJDropdownList* Add(const QJDropdownListParam& p) {
        auto box = std::make_unique<QJDropdownList>();
        EXPECT_TRUE(box->Setup(&p, 5, 6));
        box->SetListener(&listener_);
        box->Show(false);
        page_->AddControl(box.get(), false);
        boxes_.push_back(std::move(box));
        return boxes_.back().get();
    }
    QJDropdownList* AddWaves() {
        QJDropdownList* box = Add(Record());
        for (const char* name : {"Saw", "Square", "Triangle"})
            box->AddItem(name, false);
        return box;
    }
    // Presses the box; the hook answers the menu.
    void Open(UINT answer) {
        answer_ = answer;
        Later();
        Win32Test::MouseDown(hwnd_, kLeft + 30, kTop + 5);
        Pump();
        Win32Test::MouseUp(hwnd_, kLeft + 30, kTop + 5);
        Pump();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& item : shown_)
            labels.push_back(item.label);
        return labels;
    }
    // The text colour, give or take the tint's rounding, over the grey box.
    bool Ink(int x, int y) {
        const std::uint32_t p = PixelOf(page_->GetOffscreen(), x, y);
        return (p & 0xFF) > 0xE0 && ((p >> 16) & 0xFF) < 0x20;
    }
    // The first and last columns of the box with ink in a row, -1 without.
    std::pair<int, int> InkSpan(int row) {
        int first = -1, last = -1;
        for (int x = kLeft; x < kLeft + kWidth; ++x)
            if (Ink(x, row)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }

    RecLayer* page_ = nullptr;
    CHfcBmp strip_;
    BlockFont font_;
    Page listener_;
    std::vector<Win32Test::MenuItemView> shown_;
    POINT at_{};
    int opened_ = 0;
    UINT answer_ = 0;
    // Runs while the popup is open, as other UI work runs in its loop.
    std::function<void()> duringMenu_;
    std::vector<std::unique_ptr<QJDropdownList>> boxes_;
};

TEST_F(DropdownListTest, SetupItemsAndValue) {
    QJDropdownList fresh;
    EXPECT_EQ(fresh.GetValue(), QJDropdownList::kNoChoice);
    EXPECT_EQ(fresh.GetMin(), -1);
    EXPECT_FALSE(fresh.Setup(nullptr, 1, 0));

    QJDropdownList* box = AddWaves();
    EXPECT_TRUE(box->GetTakesKeyFocusOnClick());
    EXPECT_FALSE(box->IsSetUp()); // Space does not press the box
    EXPECT_EQ(box->GetRightMargin(), 10);
    EXPECT_EQ(box->GetMax(), 3);
    EXPECT_EQ(box->GetMin(), 0);

    struct Case {
        int index;
        bool found;
        const char* text;
    } texts[] = {{0, true, "Saw"}, {2, true, "Triangle"}, {3, false, ""}, {-1, false, ""}};
    for (const Case& c : texts) {
        std::string out = "stale";
        EXPECT_EQ(box->GetItemText(out, c.index), c.found) << c.index;
        EXPECT_EQ(out, c.text) << c.index;
    }

    std::string shown;
    box->SetValue(1);
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_TRUE(box->GetShownText(shown));
    EXPECT_EQ(shown, "Square");
    for (int outside : {3, -1, 1000}) {
        box->SetValue(outside);
        EXPECT_EQ(box->GetValue(), QJDropdownList::kNoChoice) << outside;
        EXPECT_FALSE(box->GetShownText(shown)) << outside;
    }

    // A display text of its own shows on the box; the popup keeps the text.
    box->AddItemWithDisplayText("Noise (white)", "Noise", false);
    box->SetValue(3);
    EXPECT_TRUE(box->GetShownText(shown));
    EXPECT_EQ(shown, "Noise");
    Open(0);
    EXPECT_EQ(Labels().back(), "Noise (white)");

    // Space reports nothing.
    Win32Test::TypeText(" ");
    Pump();
    EXPECT_TRUE(listener_.values.empty());
}

TEST_F(DropdownListTest, PopupListsTheItemsAndReportsTheChoice) {
    QJDropdownList* box = AddWaves();
    box->SetValue(1);
    Open(3);
    ASSERT_EQ(opened_, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Saw", "Square", "Triangle"}));
    ASSERT_EQ(shown_.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(shown_[k].id, k + 1);
        EXPECT_EQ(shown_[k].checked, k == 1) << k; // the current item
        EXPECT_FALSE(shown_[k].grayed);
    }
    // At the box's bottom-left corner.
    POINT corner{kLeft, kTop + kHeight};
    ClientToScreen(hwnd_, &corner);
    EXPECT_EQ(at_.x, corner.x);
    EXPECT_EQ(at_.y, corner.y);
    // Id 3 is item 2; the page sets the value, not the box.
    EXPECT_EQ(listener_.values, (std::vector<int>{2}));
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_TRUE(box->HasKeyFocus());

    // The checked entry is reported again; a dismissed menu reports nothing.
    Open(2);
    Open(0);
    EXPECT_EQ(listener_.values, (std::vector<int>{2, 1}));

    // Without a choice no entry is checked.
    box->SetValue(3);
    Open(0);
    for (const auto& item : shown_)
        EXPECT_FALSE(item.checked) << item.label;
}

TEST_F(DropdownListTest, AmpersandsShowAsThemselves) {
    QJDropdownList* box = Add(Record());
    box->AddItem("R&B", false);
    box->AddItem("Drum & Bass & more", false);
    box->SetValue(0);
    Open(0);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"R&B", "Drum & Bass & more"}));
    std::string shown;
    ASSERT_TRUE(box->GetShownText(shown));
    EXPECT_EQ(shown, "R&B");
    // Its text stays as it was given.
    ASSERT_TRUE(box->GetItemText(shown, 0));
    EXPECT_EQ(shown, "R&B");
}

TEST_F(DropdownListTest, EnableFlagsGreyEntriesUpToTheirLastIndex) {
    QJDropdownList* box = AddWaves();
    box->AddItem("Noise", false);
    const std::uint8_t flags[] = {1, 0, 1, 0};
    box->SetItemEnableFlags(flags, 2);
    Open(2); // a grey entry cannot be chosen
    ASSERT_EQ(shown_.size(), 4u);
    EXPECT_FALSE(shown_[0].grayed);
    EXPECT_TRUE(shown_[1].grayed);
    EXPECT_FALSE(shown_[2].grayed);
    EXPECT_FALSE(shown_[3].grayed); // beyond the last index: enabled whatever its byte
    Open(4);
    EXPECT_EQ(listener_.values, (std::vector<int>{3}));

    box->SetItemEnableFlags(nullptr, 0);
    Open(0);
    for (const auto& item : shown_)
        EXPECT_FALSE(item.grayed) << item.label;
}

TEST_F(DropdownListTest, AClearedBoxOpensOnlyTheItemsItHas) {
    QJDropdownList* box = AddWaves();
    box->SetValue(2);
    box->ClearItems();
    EXPECT_EQ(box->GetValue(), QJDropdownList::kNoChoice);
    EXPECT_EQ(box->GetMax(), 0);
    EXPECT_TRUE(box->IsDirty());
    Open(3);
    EXPECT_EQ(opened_, 1);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(listener_.values.empty());

    box->AddItem("Sine", false);
    Open(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Sine"}));
    EXPECT_EQ(listener_.values, (std::vector<int>{0}));
}

// The page that holds the box may go while its popup is open: the choice then
// reaches nobody and the box is not touched again (ASan sees any use).
TEST_F(DropdownListTest, ABoxDestroyedWhileItsMenuIsOpenReportsNothing) {
    QJDropdownList* box = AddWaves();
    duringMenu_ = [this, box] {
        page_->RemoveControl(box, false);
        boxes_.clear();
    };
    Open(2);
    duringMenu_ = nullptr;
    EXPECT_EQ(opened_, 1);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(listener_.values.empty());
}

TEST_F(DropdownListTest, DrawsTheDisplayTextWithBlanksForControlCharacters) {
    QJDropdownList* box = Add(Record());
    box->AddItemWithDisplayText("tab", "A\tB", false);
    box->AddItemWithDisplayText("bell",
                                "\x07"
                                "C",
                                false);
    box->AddItemWithDisplayText("high",
                                "D\xE9"
                                "E",
                                false);
    const int row = kTop + 4;
    const int x0 = kLeft + 13; // hOffset
    std::string shown;

    box->SetValue(0);
    box->Update(true, false);
    ASSERT_TRUE(box->GetShownText(shown));
    EXPECT_EQ(shown, "A B");
    EXPECT_TRUE(Ink(x0 + 2, row));
    EXPECT_FALSE(Ink(x0 + kAdvance + 2, row));
    EXPECT_TRUE(Ink(x0 + 2 * kAdvance + 2, row));

    box->SetValue(1);
    box->Update(true, false);
    EXPECT_FALSE(Ink(x0 + 2, row));
    EXPECT_TRUE(Ink(x0 + kAdvance + 2, row));

    box->SetValue(2);
    box->Update(true, false);
    ASSERT_TRUE(box->GetShownText(shown));
    EXPECT_EQ(shown, "D E");
    EXPECT_FALSE(Ink(x0 + kAdvance + 2, row));

    // Without a choice the box shows no text at all.
    box->SetValue(7);
    box->Update(true, false);
    EXPECT_EQ(InkSpan(row).first, -1);
    EXPECT_EQ(PixelOf(page_->GetOffscreen(), x0 + 2, row), kBoxColour);
}

TEST_F(DropdownListTest, PlacesTheTextByItsAlignment) {
    const std::string wide = "ABCDEFGHIJKLMNOPQRST"; // 120 pixels, wider than the box
    struct Case {
        int hAlign, hOffset, vAlign, vOffset;
        std::string text;
        int first, last, top; // ink columns and first ink row, in the page
    } cases[] = {
        {0, 13, 1, 0, "AB", kLeft + 13, kLeft + 24, kTop + 2},
        {1, 5, 1, 0, "AB", kLeft + 39, kLeft + 50, kTop + 2}, // (90 - 10 - 12) / 2 = 34
        {1, 5, 1, 0, wide, kLeft + 5, kLeft + 94, kTop + 2},  // no negative centring
        {2, 5, 1, 0, "AB", kLeft + 73, kLeft + 84, kTop + 2},
        {2, 5, 1, 0, wide, kLeft + 5, kLeft + 89, kTop + 2}, // clipped short of the margin
        {0, 13, 0, 1, "AB", kLeft + 13, kLeft + 24, kTop + 1},
        {0, 13, 2, 1, "AB", kLeft + 13, kLeft + 24, kTop + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hAlign) + "/" + std::to_string(c.vAlign) + " " + c.text);
        QJDropdownListParam p = Record();
        p.hAlign = c.hAlign;
        p.hOffset = c.hOffset;
        p.vAlign = c.vAlign;
        p.vOffset = c.vOffset;
        QJDropdownList* box = Add(p);
        box->AddItem(c.text.c_str(), false);
        box->SetValue(0);
        box->Update(true, false);
        const auto span = InkSpan(kTop + 5);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.second, c.last);
        int top = -1;
        for (int y = kTop; y < kTop + kHeight && top < 0; ++y)
            if (Ink(c.first, y))
                top = y;
        EXPECT_EQ(top, c.top);
        box->Hide(false);
        page_->RemoveControl(box, false);
    }
}

} // namespace
