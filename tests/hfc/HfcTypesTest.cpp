// Rectangles, points and the listeners' defaults.
#include <gtest/gtest.h>

#include "hfc/CHfcControlListener.h"
#include "hfc/CHfcDragListener.h"
#include "hfc/CHfcKeyFocusListener.h"
#include "hfc/CHfcKeyListener.h"
#include "hfc/CHfcMouseListener.h"
#include "hfc/HfcTypes.h"

namespace {

TEST(HfcRect, RightAndBottomAreExclusive) {
    HfcRect r;
    r.Set(10, 20, 30, 50);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 30);
    struct Case {
        int x, y;
        bool inside;
    };
    // With left 10, top 20, right 30 and bottom 50, the point 29,49 is the last one inside, while
    // x = 30 or y = 50 is already out.
    for (const Case c : {Case{10, 20, true}, Case{29, 49, true}, Case{30, 20, false},
                         Case{10, 50, false}, Case{9, 20, false}, Case{10, 19, false}})
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(HfcRect, UnionDoesNotSkipEmptyRectangles) {
    HfcRect a, b, u;
    b.Set(10, 10, 20, 20);
    // a is still a default rectangle, and its zeros count as coordinates: left is min(0, 10) = 0,
    // where skipping the empty rectangle would give 10.
    u.Union(a, b);
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.top, 0);
    EXPECT_EQ(u.right, 20);
    EXPECT_EQ(u.bottom, 20);
    a.Set(-5, 12, 15, 30);
    // u is overwritten, not extended: its top goes from 0 to min(12, 10) = 10.
    u.Union(a, b);
    EXPECT_EQ(u.left, -5);
    EXPECT_EQ(u.top, 10);
    EXPECT_EQ(u.right, 20);
    EXPECT_EQ(u.bottom, 30);
    HfcPoint p;
    p.Set(-3, 4);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 4);
}

TEST(HfcListeners, DefaultsAnswerFalseAndRepeatActsAsKeyDown) {
    struct Focus : CHfcKeyFocusListener {
        int downs = 0;
        bool OnFocusKeyDown(CHfcKeyFocus*, int key, int, int modifiers) override {
            ++downs;
            return key == kHfcKeyLeft && modifiers == kHfcModShift;
        }
    } focus;
    // The base OnKeyRepeat calls the OnFocusKeyDown override and hands back its answer, so
    // Shift+Left gives true and Delete gives false, yet both calls count towards the 2 downs.
    EXPECT_TRUE(focus.OnKeyRepeat(nullptr, kHfcKeyLeft, 0, kHfcModShift));
    EXPECT_FALSE(focus.OnKeyRepeat(nullptr, kHfcKeyDelete, 0, 0));
    EXPECT_EQ(focus.downs, 2);
    CHfcKeyFocusListener plain;
    EXPECT_FALSE(plain.OnKeyRepeat(nullptr, 'a', 0, 0));
    EXPECT_FALSE(plain.IsPointInside(nullptr, 0, 0));

    CHfcMouseListener mouse;
    EXPECT_FALSE(mouse.OnLButtonDown(nullptr, 1, 2, 0));
    EXPECT_FALSE(mouse.OnMouseWheel(nullptr, 1, 2, 0, -120, 0));
    EXPECT_FALSE(mouse.OnCaptureReleased(nullptr));
    CHfcControlListener control;
    int value = 7;
    EXPECT_FALSE(control.GetControlDefaultValue(nullptr, &value));
    // A listener that answers false leaves the caller's value alone, so the 7 set beforehand
    // survives, as does the drop effect of 3 below.
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(control.OnControlListEvent(nullptr, 1, 2, nullptr));
    int effect = 3;
    CHfcDragListener drag;
    EXPECT_FALSE(drag.OnRawDrop(nullptr, nullptr, 0, 0, 0, &effect));
    EXPECT_EQ(effect, 3);
    CHfcKeyListener key;
    EXPECT_FALSE(key.OnChar(nullptr, 'x', 0));
}

} // namespace
