// The text engine (keys, typing, growth, blink, mouse positions, drawing) on
// its own, and the character edit field in a framework window on the memory
// display: value drags, arrows, double-click editing, commit and cancel.
#include "FrameworkFixture.h"

#include <string>

#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcEditTextEngine.h"
#include "hfc/CHfcEditTextEngineListener.h"
#include "hfc/HfcFont.h"

using namespace hfctest;

namespace {

// A glyph strip of 128 cells of cw x ch: every pixel of the cell of code k is
// opaque 0xFF8040kk, except the cell's bottom row, which is transparent so
// that what lies under a glyph shows there.
std::unique_ptr<CHfcBmp> MakeStrip(int cw, int ch) {
    // The cells are stacked top to bottom, so code k takes the rows from k * ch to k * ch + ch -
    // 1. With 4 x 6 cells 'A' (65) starts at row 390: row 392 gives 392 / 6 = 65 and is opaque,
    // row 395 is its last and has alpha 0.
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(cw, ch * 128);
    auto* base = static_cast<std::uint8_t*>(bmp->LockBits());
    // Rows are stepped by the bitmap's own stride, while within a row a pixel is four bytes.
    const int stride = bmp->GetStride();
    for (int y = 0; y < ch * 128; ++y) {
        for (int x = 0; x < cw; ++x) {
            std::uint8_t* p = base + y * stride + x * 4;
            // Blue comes first in memory and alpha last, which read as one 32-bit number gives
            // 0xAARRGGBB. The code sits in the blue byte, so any opaque pixel tells which cell it
            // was copied from.
            p[0] = static_cast<std::uint8_t>(y / ch);
            p[1] = 0x40;
            p[2] = 0x80;
            p[3] = (y % ch == ch - 1) ? 0 : 255;
        }
    }
    bmp->UnlockBits();
    return bmp;
}

// The value an opaque pixel of that cell must have once it is drawn unchanged: 'A' gives
// 0xFF804041. It matches the bytes MakeStrip writes, so the two have to change together.
constexpr std::uint32_t Glyph(int code) {
    return 0xFF804000u | static_cast<std::uint32_t>(code);
}

// Each channel within 1: a transparent glyph pixel put over another pixel
// still nudges it by the blend's rounding.
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The channels are widened to int before subtracting, so that 0x3F against 0x40 gives -1
        // and passes instead of wrapping to a huge unsigned number. The loop takes in alpha as
        // well, as the fourth channel.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -1 || d > 1)
            return false;
    }
    return true;
}

// A font over a white strip: 'a' advances 5, 'b' 7, 'c' 3, 'W' 9, every other
// glyph 6; each glyph is drawn as wide as it advances.
struct TestFont {
    // The strip is 10 pixels wide, which leaves room for the widest glyph, 'W' with 9. The 40
    // bytes filled in each row are those 10 pixels, all opaque white.
    TestFont() {
        strip.Create(10, 8 * 128);
        auto* base = static_cast<std::uint8_t*>(strip.LockBits());
        for (int y = 0; y < strip.Height(); ++y)
            std::memset(base + y * strip.GetStride(), 0xFF, 40);
        strip.UnlockBits();
        // The font only points at the strip next to it, so a TestFont has to live as long as the
        // engine or field that uses it. The tests declare it before them for that reason.
        font.glyphStrip = &strip;
        for (int k = 0; k < 128; ++k)
            font.advanceWidths[k] = 6;
        font.advanceWidths[static_cast<unsigned char>('a')] = 5;
        font.advanceWidths[static_cast<unsigned char>('b')] = 7;
        font.advanceWidths[static_cast<unsigned char>('c')] = 3;
        font.advanceWidths[static_cast<unsigned char>('W')] = 9;
        // This copy comes after the four special advances are set; done earlier, 'a', 'b', 'c' and
        // 'W' would be drawn 6 wide while advancing by their own amounts.
        for (int k = 0; k < 128; ++k)
            font.glyphWidths[k] = font.advanceWidths[k];
        font.cellHeight = 8;
        font.textHeight = 8;
    }
    CHfcBmp strip;
    HfcFont font{};
};

// Every report of an engine as a short word.
class EngineLog : public CHfcEditTextEngineListener {
public:
    void OnTextChanged(CHfcEditTextEngine*) override { Add("text"); }
    void OnCaretMoved(CHfcEditTextEngine*, int p) override { Add("caret " + std::to_string(p)); }
    void OnSelectionChanged(CHfcEditTextEngine*, int s, int e) override {
        Add("sel " + std::to_string(s) + "," + std::to_string(e));
    }
    void OnRedrawRequest(CHfcEditTextEngine*) override { Add("redraw"); }
    void OnEnter(CHfcEditTextEngine*) override { Add("enter"); }
    void OnEscape(CHfcEditTextEngine*) override { Add("escape"); }
    // Words are joined in the order the reports arrive, as in "text|redraw", so a comparison
    // checks the order and the number of reports as well as their kind.
    void Add(const std::string& s) { log += (log.empty() ? "" : "|") + s; }
    // Hands over the log and leaves it empty, so each expectation covers only what was reported
    // since the last Take. Tests also call it just to throw away the reports of their own setup.
    std::string Take() {
        std::string s;
        s.swap(log);
        return s;
    }
    std::string log;
};

// ---- the engine -----------------------------------------------------------------------

TEST(EditTextEngine, StartsEmptyInABufferOfAtLeast1024Bytes) {
    // Neither engine has a listener, so everything here must work with nobody to report to.
    CHfcEditTextEngine small(nullptr, 10), large(nullptr, 4000);
    // A request below the minimum is raised to it (10 becomes 1024), and a larger one is taken
    // exactly: 4000 is not rounded up to a power of two.
    EXPECT_EQ(small.GetCapacity(), 1024);
    EXPECT_EQ(large.GetCapacity(), 4000);
    EXPECT_STREQ(small.GetText(), "");
    EXPECT_EQ(small.GetCaret(), 0);
    // -1 stands for no drag in progress; 0 could not, being a valid text position.
    EXPECT_EQ(small.GetDragAnchor(), -1);
    EXPECT_EQ(small.GetCaretColor(), 0xFFFFFFFFu);
    EXPECT_EQ(small.GetSelectionColor(), 0xFF3F3F7Fu);
}

TEST(EditTextEngine, KeySequencesOverTheCaretAndSelection) {
    // In a row, selEnd <= selStart means that the key meets no selection. The caret is given
    // separately because it may stand at either end of a selection, and that end is the one a
    // shifted arrow moves.
    struct Case {
        const char* what;
        int caret, selStart, selEnd; // starting state on "abcdefgh"
        int key, mod;
        const char* text;
        int expCaret, expStart, expEnd; // expEnd <= expStart: no selection
        const char* events;
    };
    const int S = kHfcModShift;
    // With 3 to 6 selected, Shift+Left pulls the end back to 5 if the caret is at 6, but pushes
    // the start out to 2 if it is at 3. Left, Up, Down, Backspace and Delete ask for a redraw of
    // their own after the one a selection change brings; Right does not. A dropped selection is
    // reported with equal ends, such as "sel 3,3". No row expects a caret report: a caret moved by
    // a key shows only in GetCaret.
    const Case cases[] = {
        {"Shift+Left at the end of a selection", 6, 3, 6, kHfcKeyLeft, S, "abcdefgh", 5, 3, 5,
         "sel 3,5|redraw|redraw"},
        {"Left collapses a selection to its start", 6, 3, 6, kHfcKeyLeft, 0, "abcdefgh", 3, 0, 0,
         "sel 3,3|redraw|redraw"},
        {"Shift+Left at the start of a selection", 3, 3, 6, kHfcKeyLeft, S, "abcdefgh", 2, 2, 6,
         "sel 2,6|redraw|redraw"},
        {"Shift+Left with the start at 0", 0, 0, 4, kHfcKeyLeft, S, "abcdefgh", 0, 0, 4, "redraw"},
        {"Shift+Left selects the character before", 4, 0, 0, kHfcKeyLeft, S, "abcdefgh", 3, 3, 4,
         "sel 3,4|redraw|redraw"},
        {"Left at 0", 0, 0, 0, kHfcKeyLeft, 0, "abcdefgh", 0, 0, 0, "redraw"},
        {"Left moves the caret", 4, 0, 0, kHfcKeyLeft, 0, "abcdefgh", 3, 0, 0, "redraw"},
        {"Right moves the caret silently", 4, 0, 0, kHfcKeyRight, 0, "abcdefgh", 5, 0, 0, ""},
        {"Right at the end", 8, 0, 0, kHfcKeyRight, 0, "abcdefgh", 8, 0, 0, ""},
        {"Shift+Right selects the next character", 4, 0, 0, kHfcKeyRight, S, "abcdefgh", 5, 4, 5,
         "sel 4,5|redraw"},
        {"Shift+Right at the end of a selection", 6, 3, 6, kHfcKeyRight, S, "abcdefgh", 7, 3, 7,
         "sel 3,7|redraw"},
        {"Shift+Right with the end at the length", 8, 3, 8, kHfcKeyRight, S, "abcdefgh", 8, 3, 8,
         ""},
        {"Shift+Right at the start of a selection", 3, 3, 6, kHfcKeyRight, S, "abcdefgh", 4, 4, 6,
         "sel 4,6|redraw"},
        {"Right collapses a selection to its end", 3, 3, 6, kHfcKeyRight, 0, "abcdefgh", 6, 0, 0,
         "sel 6,6|redraw"},
        {"Shift+Up selects to the start", 5, 2, 5, kHfcKeyUp, S, "abcdefgh", 0, 0, 5,
         "sel 0,5|redraw|redraw"},
        {"Up drops a selection", 5, 2, 5, kHfcKeyUp, 0, "abcdefgh", 0, 0, 0,
         "sel 0,0|redraw|redraw"},
        {"Up is Home", 4, 0, 0, kHfcKeyUp, 0, "abcdefgh", 0, 0, 0, "redraw"},
        {"Shift+Down selects to the end", 2, 0, 0, kHfcKeyDown, S, "abcdefgh", 8, 2, 8,
         "sel 2,8|redraw|redraw"},
        {"Down is End", 2, 0, 0, kHfcKeyDown, 0, "abcdefgh", 8, 0, 0, "redraw"},
        {"Backspace at 0 only redraws", 0, 0, 0, kHfcKeyBackspace, 0, "abcdefgh", 0, 0, 0,
         "redraw"},
        {"Backspace removes the character before", 4, 0, 0, kHfcKeyBackspace, 0, "abcefgh", 3, 0, 0,
         "text|redraw|redraw"},
        {"Backspace removes a selection", 5, 2, 5, kHfcKeyBackspace, 0, "abfgh", 2, 0, 0,
         "text|redraw|sel 2,2|redraw|redraw"},
        {"Delete at the end reports a change anyway", 8, 0, 0, kHfcKeyDelete, 0, "abcdefgh", 8, 0,
         0, "text|redraw|redraw"},
        {"Delete removes the character at the caret", 0, 0, 0, kHfcKeyDelete, 0, "bcdefgh", 0, 0, 0,
         "text|redraw|redraw"},
        {"Delete removes a selection", 0, 0, 8, kHfcKeyDelete, 0, "", 0, 0, 0,
         "text|redraw|sel 0,0|redraw|redraw"},
        {"Enter", 3, 0, 0, kHfcKeyEnter, 0, "abcdefgh", 3, 0, 0, "enter"},
        {"Escape", 3, 0, 0, kHfcKeyEscape, 0, "abcdefgh", 3, 0, 0, "escape"},
        {"other keys are ignored", 3, 0, 0, 'A', 0, "abcdefgh", 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EngineLog log;
        CHfcEditTextEngine engine(&log, 0);
        engine.SetText("abcdefgh");
        // SetText has left the caret at 8, the end of the text, so the row's caret must be set
        // after it.
        engine.SetCaret(c.caret);
        if (c.selEnd > c.selStart)
            engine.SetSelection(c.selStart, c.selEnd);
        // Drops what the setup reported, so that the comparison at the end sees the key's reports
        // alone.
        log.Take();
        engine.OnKey(c.key, c.mod);
        EXPECT_STREQ(engine.GetText(), c.text) << c.what;
        EXPECT_EQ(engine.GetCaret(), c.expCaret) << c.what;
        // Where no selection is expected, the start and end are not compared: both may hold any
        // equal pair, and only HasSelection counts.
        if (c.expEnd > c.expStart) {
            EXPECT_EQ(engine.GetSelectionStart(), c.expStart) << c.what;
            EXPECT_EQ(engine.GetSelectionEnd(), c.expEnd) << c.what;
        } else {
            EXPECT_FALSE(engine.HasSelection()) << c.what;
        }
        EXPECT_EQ(log.Take(), c.events) << c.what;
    }
}

TEST(EditTextEngine, SetCaretAndSetSelectionIgnorePositionsOutsideTheText) {
    EngineLog log;
    CHfcEditTextEngine engine(&log, 0);
    engine.SetText("abcd");
    EXPECT_EQ(log.Take(), "text|redraw");
    EXPECT_EQ(engine.GetCaret(), 4);
    // Positions 0 to 4 are valid in a text of 4, since the caret may stand after the last
    // character; -1 and 5 are the nearest ones outside.
    for (int p : {-1, 5})
        engine.SetCaret(p);
    // In turn: a negative start, two empty ranges, a reversed one and an end beyond the text. Each
    // is ignored whole, not clamped, and nothing is reported.
    for (auto [s, e] : {std::pair{-1, 2}, {4, 4}, {2, 2}, {3, 1}, {0, 5}})
        engine.SetSelection(s, e);
    EXPECT_EQ(log.Take(), "");
    engine.SetSelection(1, 3);
    engine.SetSelection(1, 3); // unchanged
    EXPECT_EQ(log.Take(), "sel 1,3|redraw");
    // A new text drops the selection and puts the caret at its end.
    engine.SetText("xy");
    // The first SetText reported only "text|redraw", having no selection to drop. Here the old
    // one, 1 to 3, is closed at the new caret, and that is reported after the text.
    EXPECT_EQ(log.Take(), "text|redraw|sel 2,2|redraw");
    EXPECT_EQ(engine.GetCaret(), 2);
    EXPECT_FALSE(engine.HasSelection());
}

TEST(EditTextEngine, TypingHonoursTheAcceptedSetAndReplacesTheSelection) {
    EngineLog log;
    CHfcEditTextEngine engine(&log, 0);
    engine.SetAcceptedChars("0123456789");
    engine.SetText("1234");
    engine.SetSelection(1, 3);
    log.Take();
    // The letter is outside the accepted set and 13 is a control character. A refused character
    // must leave the selected text alone, so the check has to come before the selection is
    // removed.
    engine.OnChar('a');
    engine.OnChar(13);
    EXPECT_STREQ(engine.GetText(), "1234");
    EXPECT_EQ(log.Take(), "");
    // Replacing takes two steps, and both are reported: removing "23" leaves "14" with the caret
    // at 1 ("text|redraw|sel 1,1|redraw"), then inserting '5' gives "154" with the caret at 2
    // ("text|redraw").
    engine.OnChar('5');
    EXPECT_STREQ(engine.GetText(), "154");
    EXPECT_EQ(engine.GetCaret(), 2);
    EXPECT_EQ(log.Take(), "text|redraw|sel 1,1|redraw|text|redraw");
    // Without a set every printable character goes in, at the caret.
    engine.SetAcceptedChars("");
    engine.SetCaret(0);
    engine.OnChar('a');
    EXPECT_STREQ(engine.GetText(), "a154");
    EXPECT_EQ(engine.GetCaret(), 1);
}

TEST(EditTextEngine, TheBufferGrowsByDoublingWithoutLosingText) {
    CHfcEditTextEngine engine(nullptr, 0);
    std::string typed;
    for (int i = 0; i < 1023; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        engine.OnChar(c);
        typed += c;
    }
    EXPECT_EQ(engine.GetCapacity(), 1024); // 1023 characters and the terminator
    // The 1024th character needs 1025 bytes with its terminator, one more than the buffer has.
    engine.OnChar('!');
    typed += '!';
    EXPECT_EQ(engine.GetCapacity(), 2048);
    EXPECT_EQ(engine.GetText(), typed);
    EXPECT_EQ(engine.GetLength(), 1024);

    // 5001 bytes are needed, so one doubling is not enough: 2048 goes to 4096 and then to 8192.
    const std::string big(5000, 'x');
    engine.SetText(big.c_str());
    EXPECT_EQ(engine.GetCapacity(), 8192);
    EXPECT_EQ(engine.GetText(), big);
    // A text may be set from the engine's own buffer.
    engine.SetText(engine.GetText() + 4990);
    // The source lay inside the buffer being written, 10 characters before the end of the 5000.
    // The engine must not free or overwrite that memory before it has read the text.
    EXPECT_STREQ(engine.GetText(), "xxxxxxxxxx");
}

TEST(EditTextEngine, TheCaretBlinksWith25TicksPerPeriod) {
    EngineLog log;
    CHfcEditTextEngine engine(&log, 0);
    // The caret is hidden until the first tick, so a fresh engine draws none.
    EXPECT_FALSE(engine.IsCaretShown());
    std::string shown;
    for (int i = 0; i < 50; ++i) {
        engine.BlinkTick();
        shown += engine.IsCaretShown() ? '1' : '0';
    }
    // Within a period ticks 1 to 12 show the caret and 13 to 25 hide it. Over the 50 ticks it
    // changes at 1, 13, 26 and 38, which makes the four redraws expected below.
    const std::string period = std::string(12, '1') + std::string(13, '0');
    EXPECT_EQ(shown, period + period);
    // One redraw per change of the caret's visibility.
    EXPECT_EQ(log.Take(), "redraw|redraw|redraw|redraw");
}

TEST(EditTextEngine, MousePositionsInGlyphMode) {
    auto strip = MakeStrip(8, 6);
    CHfcEditTextEngine engine(nullptr, 0);
    // With 0 for the cell's width and height the engine takes them from the strip: 8 wide, and 768
    // rows / 128 codes = 6 high.
    engine.SetStyle(strip.get(), 0, 0, 0, 0, 8);
    EXPECT_EQ(engine.GetCellWidth(), 8);
    EXPECT_EQ(engine.GetCellHeight(), 6);
    engine.SetText("abcd");
    // A point goes to the nearest cell edge, the middle of a cell counting to the right: (x + 4) /
    // 8, held between 0 and the length. So 3 gives 0, 4 gives 1, 11 gives 1 and 12 gives 2, while
    // -5 and 100 end at the two limits.
    const std::pair<int, int> table[] = {{-5, 0}, {0, 0},  {3, 0},  {4, 1},
                                         {11, 1}, {12, 2}, {31, 4}, {100, 4}};
    for (auto [x, position] : table)
        EXPECT_EQ(engine.PositionFromX(x), position) << x;
}

TEST(EditTextEngine, WithoutACellSizeEveryPointIsPosition0) {
    CHfcEditTextEngine engine(nullptr, 0);
    // No style has been set, so the cell width is 0 and must not be divided by.
    engine.SetText("abc");
    EXPECT_EQ(engine.PositionFromX(40), 0);
    engine.OnMouseDown(40, 0);
    EXPECT_EQ(engine.GetCaret(), 0);
}

TEST(EditTextEngine, MousePositionsInFontModeFollowAdvancesAndAlignment) {
    TestFont f;
    CHfcEditTextEngine engine(nullptr, 0);
    engine.SetStyle(&f.strip, 0, 0, 8, 8, 4); // placed in 8 x 4 = 32 pixels
    engine.SetFontMode(true);
    engine.SetFont(&f.font);
    engine.SetText("abc"); // advances 5, 7, 3: 15 wide
    // Here a point belongs to the glyph it falls on, without the rounding of glyph mode. 'a'
    // covers 0 to 4, 'b' 5 to 11 and 'c' 12 to 14, so x = 11 still gives 1. Alignment only shifts
    // the start: centred, x = 23 is 23 - 8 = 15 in the text, the right edge, and gives 2; x = 24
    // gives 3.
    struct Case {
        int alignment, x, position;
    } cases[] = {
        {0, -1, 0}, {0, 4, 0},  {0, 5, 1},  {0, 11, 1},  {0, 12, 2},
        {0, 14, 2}, {0, 15, 2}, {0, 16, 3}, {0, 100, 3}, // the right edge counts as the last
        {1, 8, 0},  {1, 13, 1}, {1, 23, 2}, {1, 24, 3},  // 17 free: 8 to the left
        {2, 17, 0}, {2, 22, 1}, {2, 32, 2}, {2, 33, 3},  // all 17 to the left
    };
    for (const Case& c : cases) {
        engine.SetAlignment(c.alignment);
        EXPECT_EQ(engine.PositionFromX(c.x), c.position) << c.alignment << " " << c.x;
    }
}

TEST(EditTextEngine, MouseDragSelectsFromTheAnchor) {
    auto strip = MakeStrip(8, 6);
    EngineLog log;
    CHfcEditTextEngine engine(&log, 0);
    engine.SetStyle(strip.get(), 0, 0, 0, 0, 8);
    engine.SetText("abcdefgh");
    log.Take();
    engine.OnMouseDrag(44, 0); // no anchor yet
    EXPECT_EQ(log.Take(), "");
    // The press sets both the caret and the anchor: (20 + 4) / 8 = 3. Only the caret is reported,
    // as nothing is selected yet.
    engine.OnMouseDown(20, 0);
    EXPECT_EQ(engine.GetCaret(), 3);
    EXPECT_EQ(engine.GetDragAnchor(), 3);
    EXPECT_EQ(log.Take(), "caret 3|redraw");
    engine.OnMouseDrag(44, 0);
    EXPECT_EQ(log.Take(), "caret 6|redraw|sel 3,6|redraw");
    // This drag passes the anchor to its left. The selection must still run from the lower to the
    // higher position, so it becomes 0 to 3, with the caret at 0 and the anchor still at 3.
    engine.OnMouseDrag(0, 0);
    EXPECT_EQ(engine.GetSelectionStart(), 0);
    EXPECT_EQ(engine.GetSelectionEnd(), 3);
    EXPECT_EQ(engine.GetCaret(), 0);
    log.Take();
    // Back over the anchor nothing stays selected, so typing cannot replace
    // text that no longer shows as selected.
    engine.OnMouseDrag(24, 0);
    EXPECT_FALSE(engine.HasSelection());
    EXPECT_EQ(log.Take(), "caret 3|redraw|sel 3,3|redraw");
    // x = 60 gives position 8, so 3 to 8 is selected. EndDrag forgets only the anchor; the
    // selection stays until the next press drops it.
    engine.OnMouseDrag(60, 0);
    engine.EndDrag();
    EXPECT_EQ(engine.GetDragAnchor(), -1);
    log.Take();
    engine.OnMouseDrag(0, 0);
    EXPECT_EQ(log.Take(), "");
    // A press drops the selection.
    engine.OnMouseDown(0, 0);
    // The caret is reported before the dropped selection, and the selection closes at the new
    // caret position.
    EXPECT_EQ(log.Take(), "caret 0|redraw|sel 0,0|redraw");
}

TEST(EditTextEngine, DrawsCellsSelectionAndCaretInGlyphMode) {
    auto strip = MakeStrip(4, 6);
    CHfcOffscreenContext context(60, 20);
    CHfcEditTextEngine engine(nullptr, 0);
    engine.Draw(&context, 10, 5, 40); // no strip: nothing
    EXPECT_EQ(PixelOf(&context, 10, 5), 0u);

    engine.SetStyle(strip.get(), 0xFF3F3F7Fu, 0xFFFFFFFFu, 0, 0, 8);
    engine.SetText("ABC");
    engine.SetCaret(2);
    engine.Draw(&context, 10, 5, 40); // caret hidden
    // Cells are 4 wide from x = 10: 'A' covers 10 to 13, 'B' 14 to 17 and 'C' 18 to 21, so 22 is
    // the first column that must stay empty.
    EXPECT_EQ(PixelOf(&context, 10, 5), Glyph('A'));
    EXPECT_EQ(PixelOf(&context, 17, 7), Glyph('B'));
    EXPECT_EQ(PixelOf(&context, 21, 5), Glyph('C'));
    EXPECT_EQ(PixelOf(&context, 22, 5), 0u);

    engine.BlinkTick(); // caret shown: one column before the third cell
    // The context is cleared before each further draw, so that no pixel of the previous one can
    // pass for the new one's.
    context.ClearRect(0, 0, 60, 20);
    engine.Draw(&context, 10, 5, 40);
    // y to y + 5; the line's ends cover half of their pixels.
    for (int y = 6; y <= 9; ++y)
        EXPECT_EQ(PixelOf(&context, 17, y), 0xFFFFFFFFu) << y;
    // The caret at position 2 stands in column 10 + 2 * 4 - 1 = 17, the last column of 'B', and
    // ends at row 10; row 11 is already below it.
    EXPECT_EQ(PixelOf(&context, 17, 11), 0u);
    EXPECT_EQ(PixelOf(&context, 16, 7), Glyph('B'));

    // A selection replaces the caret and shows under the glyphs' clear row.
    engine.SetSelection(0, 1);
    context.ClearRect(0, 0, 60, 20);
    engine.Draw(&context, 10, 5, 40);
    // Row 10 is the clear bottom row of the cells (5 + 5), where the selection colour shows
    // through. Column 11 is in the selected 'A', column 15 in 'B', which is not selected.
    EXPECT_TRUE(Near(PixelOf(&context, 11, 10), 0xFF3F3F7Fu));
    EXPECT_TRUE(Near(PixelOf(&context, 15, 10), 0u));
    // The caret is still in its shown phase, so this pixel would be white if the selection did not
    // keep it from being drawn.
    EXPECT_EQ(PixelOf(&context, 17, 7), Glyph('B'));

    // A cell is drawn while half of it fits; a caret beyond the width is not.
    engine.SetCaret(3);
    engine.SetSelection(0, 3);
    engine.OnKey(kHfcKeyDown, 0); // caret to the end, no selection
    context.ClearRect(0, 0, 60, 20);
    // In a width of 6, 'B' begins at 4 and has 2 of its 4 columns inside, so it is drawn in full;
    // 'C' begins at 8 and is left out. The caret at 3 would stand in column 10 + 12 - 1 = 21,
    // beyond the width.
    engine.Draw(&context, 10, 5, 6);
    EXPECT_EQ(PixelOf(&context, 14, 5), Glyph('B'));
    EXPECT_EQ(PixelOf(&context, 18, 5), 0u);
    EXPECT_EQ(PixelOf(&context, 21, 5), 0u);
}

TEST(EditTextEngine, DrawsFontTextAtItsAlignment) {
    TestFont f;
    CHfcOffscreenContext context(60, 10);
    CHfcEditTextEngine engine(nullptr, 0);
    engine.SetStyle(&f.strip, 0xFF3F3F7Fu, 0xFF00FF00u, 8, 8, 4);
    engine.SetFontMode(true);
    engine.SetFont(&f.font);
    engine.SetTextColor(0xFFFFFFFFu);
    engine.SetText("abc"); // 15 wide
    // Drawing aligns within the width given to Draw, not within the 32 pixels of the style: 40 -
    // 15 = 25 are free, so the text starts at 0, 25 / 2 = 12 or 25.
    struct Case {
        int alignment, first; // the first pixel column of the text
    } cases[] = {{0, 0}, {1, 12}, {2, 25}};
    for (const Case& c : cases) {
        engine.SetAlignment(c.alignment);
        context.ClearRect(0, 0, 60, 10);
        engine.Draw(&context, 0, 0, 40);
        // Text aligned to the left starts in column 0, which has no column before it to look at.
        if (c.first > 0) {
            EXPECT_EQ(PixelOf(&context, c.first - 1, 2) >> 24, 0u) << c.alignment;
        }
        EXPECT_NE(PixelOf(&context, c.first, 2) >> 24, 0u) << c.alignment;
        EXPECT_NE(PixelOf(&context, c.first + 14, 2) >> 24, 0u) << c.alignment;
        EXPECT_EQ(PixelOf(&context, c.first + 15, 2) >> 24, 0u) << c.alignment;
    }
    // The caret stands after the advances before it.
    engine.SetAlignment(0);
    engine.SetCaret(2);
    engine.BlinkTick();
    context.ClearRect(0, 0, 60, 10);
    engine.Draw(&context, 0, 0, 40);
    // Position 2 lies after 5 + 7 = 12 pixels, and as in glyph mode the caret takes the column
    // before it, 11.
    EXPECT_EQ(PixelOf(&context, 11, 3), 0xFF00FF00u);
}

// ---- the character edit field ---------------------------------------------------------

// A page: records what the field reports and, like a page, sets the value it
// is told back into the field when asked to.
class Page : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl* c, int value) override {
        // The value is recorded before it is set back. Setting it from inside the report brings no
        // second report, so values holds one entry for each change the user made.
        values.push_back(value);
        if (echo)
            c->SetValue(value);
    }
    void OnControlTextCommitted(CHfcControl*, void* data) override {
        commits.push_back(static_cast<const char*>(data));
    }
    bool OnControlRButtonDown(CHfcControl*, int, int, int) override {
        ++rightClicks;
        return true;
    }
    std::vector<int> values;
    std::vector<std::string> commits;
    int rightClicks = 0;
    bool echo = false;
};

// Fields on a layer of a real window, all reporting to one Page and reading the time from now_.
// The fixture owns the fields and the strip they draw from; the layer holds plain pointers to the
// fields.
class EditFieldTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped())
            return;
        layer_ = AddLayer("layer", 0, 0, 300, 200);
        // The controls' clock is replaced by now_, so a test decides exactly how many milliseconds
        // pass between a press and a move, however slowly the machine runs.
        CHfcControl::SetClock([this] { return now_; });
        strip_ = MakeStrip(4, 6);
    }
    void TearDown() override {
        // The fields go before the base fixture takes anything down, and strip_, which they point
        // at, goes only later with the other members.
        fields_.clear();
        FrameworkTest::TearDown();
    }
    // Adds a shown field with the range 0 to 100, a size of 4 * columns + 1 by 6 * rows pixels and
    // Page as its listener. The pointer returned stays valid until TearDown, because moving the
    // unique_ptr into the vector does not move the field.
    CHfcCtrlCharEditText* AddField(int x, int y, int rows, int columns) {
        HfcCtrlCharEditTextParam p;
        p.x = x;
        p.y = y;
        p.glyphStrip = strip_.get();
        p.rows = rows;
        p.columns = columns;
        p.minimum = 0;
        p.maximum = 100;
        p.coarseFactor = 1.0;
        p.fineFactor = 0.1;
        auto field = std::make_unique<CHfcCtrlCharEditText>();
        EXPECT_TRUE(field->Setup(&p, 7, 3));
        field->SetListener(&page_);
        layer_->AddControl(field.get(), false);
        // Setup leaves the field enabled but hidden, so it has to be shown before it can be drawn
        // or clicked.
        field->Show(false);
        fields_.push_back(std::move(field));
        return fields_.back().get();
    }
    void DoubleClick(int x, int y) {
        Later();
        Win32Test::Click(hwnd_, x, y);
        Win32Test::Click(hwnd_, x, y);
        Pump();
    }
    void Key(UINT vk) {
        Win32Test::KeyDown(vk);
        Win32Test::KeyUp(vk);
        Pump();
    }

    RecLayer* layer_ = nullptr;
    std::unique_ptr<CHfcBmp> strip_;
    Page page_;
    std::uint32_t now_ = 10000;
    std::vector<std::unique_ptr<CHfcCtrlCharEditText>> fields_;
};

TEST_F(EditFieldTest, SetupRefusesIncompleteRecordsAndDerivesTheSize) {
    HfcCtrlCharEditTextParam p;
    p.glyphStrip = strip_.get();
    p.rows = 2;
    p.columns = 3;
    struct Case {
        const char* what;
        bool nullParam;
        CHfcBmp* strip;
        int rows, columns;
    } refused[] = {{"no record", true, strip_.get(), 1, 1},
                   {"no strip", false, nullptr, 1, 1},
                   {"no rows", false, strip_.get(), 0, 1},
                   {"no columns", false, strip_.get(), 1, 0}};
    for (const Case& c : refused) {
        // Each case starts from a copy of the complete record and spoils one thing in it, so a
        // refusal can only come from that.
        HfcCtrlCharEditTextParam q = p;
        q.glyphStrip = c.strip;
        q.rows = c.rows;
        q.columns = c.columns;
        CHfcCtrlCharEditText field;
        EXPECT_FALSE(field.Setup(c.nullParam ? nullptr : &q, 1, 0)) << c.what;
        EXPECT_FALSE(field.IsCreated()) << c.what;
    }

    CHfcCtrlCharEditText glyphs;
    p.x = 5;
    p.y = 6;
    ASSERT_TRUE(glyphs.Setup(&p, 9, 4));
    EXPECT_EQ(glyphs.GetRect().Width(), 4 * 3 + 1);
    EXPECT_EQ(glyphs.GetRect().Height(), 2 * 6);
    EXPECT_EQ(glyphs.GetRect().left, 5);
    EXPECT_EQ(glyphs.GetId(), 9);
    EXPECT_EQ(glyphs.GetTag(), 4);
    EXPECT_TRUE(glyphs.IsEnabled());
    EXPECT_FALSE(glyphs.IsVisible());
    EXPECT_TRUE(glyphs.GetTakesKeyFocusOnClick());
    EXPECT_STREQ(glyphs.GetText(), "");

    TestFont f;
    p.fontMode = true;
    p.font = &f.font;
    p.glyphStrip = &f.strip;
    CHfcCtrlCharEditText fonted;
    ASSERT_TRUE(fonted.Setup(&p, 9, 4));
    // A font has no single cell width, so the field sizes its columns by the advance of "W": 9 * 3
    // - 1 = 26 pixels. In font mode one pixel is taken off the sum, where glyph mode adds one.
    EXPECT_EQ(fonted.GetGlyphWidth(), 9); // the advance of "W"
    EXPECT_EQ(fonted.GetRect().Width(), 9 * 3 - 1);
    EXPECT_EQ(fonted.GetRect().Height(), 2 * 8);
}

TEST_F(EditFieldTest, SetDataShowsAtMostOneRowOfColumns) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 2, 4);
    // SetData takes a pointer to non-const, hence the cast; the field may only read through it,
    // since writing to a literal is undefined.
    field->SetData(const_cast<char*>("ABCDEF"), true);
    EXPECT_STREQ(static_cast<const char*>(field->GetData()), "ABCD");
    EXPECT_TRUE(field->IsDirty());
    field->Update(false, false);
    CHfcOffscreenContext* off = layer_->GetOffscreen();
    for (int k = 0; k < 4; ++k) {
        // This looks at the second column and third row of cell k, where the glyph is opaque. The
        // text fills only the first row; the cells of the second, 6 pixels lower, are drawn with
        // the glyph of code 0.
        EXPECT_EQ(PixelOf(off, 20 + 4 * k + 1, 22), Glyph('A' + k)) << k;
        EXPECT_EQ(PixelOf(off, 20 + 4 * k + 1, 28), Glyph(0)) << k;
    }
    // Disabled, the cells are drawn at the disabled opacity.
    field->DisableNow(true);
    EXPECT_FALSE(field->IsEnabled());
    EXPECT_FALSE(field->IsDirty()); // drawn at once
    // Alpha 128 also shows that the area is cleared before it is redrawn: a half-opaque glyph put
    // over the opaque one of the last drawing would have kept alpha 255.
    EXPECT_EQ(PixelOf(off, 21, 22) >> 24, 128u);
}

// A bitmap of one opaque colour.
std::unique_ptr<CHfcBmp> Solid(int w, int h, std::uint32_t argb) {
    auto bmp = std::make_unique<CHfcBmp>();
    bmp->Create(w, h);
    // Copying the number as it lies in memory gives the same byte order as in MakeStrip, blue
    // first, on a little-endian machine.
    auto* base = static_cast<std::uint8_t*>(bmp->LockBits());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(base + y * bmp->GetStride() + x * 4, &argb, 4);
    bmp->UnlockBits();
    return bmp;
}

TEST_F(EditFieldTest, BackgroundFillAndOverlayLieUnderTheGlyphs) {
    auto background = Solid(40, 40, 0xFF00FF00u);
    auto overlay = Solid(40, 40, 0xFFFF0000u);
    // In the last row red at half opacity lies over opaque green, which leaves about half of each,
    // 0xFF7F8000. Near allows for the blend rounding the halves either way.
    struct Case {
        const char* what;
        CHfcBmp* background;
        std::uint32_t fill;
        CHfcBmp* overlay;
        bool enabled;
        std::uint32_t under; // at the glyphs' clear bottom row
    } cases[] = {
        {"nothing", nullptr, 0, nullptr, true, 0},
        {"the fill colour", nullptr, 0xFF0000FFu, nullptr, true, 0xFF0000FFu},
        {"the background wins over the fill", background.get(), 0xFF0000FFu, nullptr, true,
         0xFF00FF00u},
        {"the overlay over the background", background.get(), 0, overlay.get(), true, 0xFFFF0000u},
        {"the overlay faded when disabled", background.get(), 0, overlay.get(), false, 0xFF7F8000u},
    };
    for (const Case& c : cases) {
        HfcCtrlCharEditTextParam p;
        p.x = 60;
        p.y = 60;
        p.glyphStrip = strip_.get();
        p.columns = 3;
        p.background = c.background;
        p.fillColor = c.fill;
        p.overlay = c.overlay;
        CHfcCtrlCharEditText field;
        ASSERT_TRUE(field.Setup(&p, 1, 0));
        layer_->AddControl(&field, false);
        field.Show(false);
        if (!c.enabled)
            field.Disable(false);
        field.SetData(const_cast<char*>("AB"), true);
        field.Update(false, false);
        // (65, 65) is in the field's second cell, 5 rows down: the clear bottom row, where the
        // layers beneath show. The check after hiding uses row 62, where the glyph itself was
        // opaque.
        EXPECT_TRUE(Near(PixelOf(layer_->GetOffscreen(), 65, 65), c.under))
            << c.what << " " << std::hex << PixelOf(layer_->GetOffscreen(), 65, 65);
        // Hidden, only the background is drawn: the glyphs go.
        field.Hide(true);
        EXPECT_TRUE(
            Near(PixelOf(layer_->GetOffscreen(), 65, 62), c.background ? 0xFF00FF00u : c.fill))
            << c.what;
        // The field is a local of this loop, so it must leave the layer before it goes out of
        // scope; otherwise the layer would keep a pointer to it.
        field.Destroy();
    }
}

TEST_F(EditFieldTest, FontModeShowsTheTextAtItsAlignment) {
    TestFont f;
    HfcCtrlCharEditTextParam p;
    p.x = 10;
    p.y = 150;
    p.fontMode = true;
    p.font = &f.font;
    p.glyphStrip = &f.strip;
    p.columns = 4; // 9 x 4 - 1 = 35 wide
    p.textColor = 0xFFFFFFFFu;
    CHfcCtrlCharEditText field;
    ASSERT_TRUE(field.Setup(&p, 1, 0));
    layer_->AddControl(&field, false);
    field.Show(false);
    field.SetData(const_cast<char*>("abc"), true); // 15 wide
    CHfcOffscreenContext* off = layer_->GetOffscreen();
    // The field starts at x = 10 and has 35 - 15 = 20 pixels free, so the text begins at 10, 10 +
    // 10 = 20 or 10 + 20 = 30.
    const std::pair<int, int> placements[] = {{0, 10}, {1, 20}, {2, 30}};
    for (auto [alignment, first] : placements) {
        field.SetAlignment(alignment);
        field.Update(true, false);
        EXPECT_EQ(PixelOf(off, first - 1, 152) >> 24, 0u) << alignment;
        EXPECT_NE(PixelOf(off, first, 152) >> 24, 0u) << alignment;
        EXPECT_NE(PixelOf(off, first + 14, 152) >> 24, 0u) << alignment;
    }
    // Disabled, the text colour's alpha is scaled by the disabled opacity.
    field.Disable(true);
    field.Update(false, false);
    // The loop ended with alignment 2, so column 30 is the first one of the text. Half of 255 is
    // expected, with a little room for rounding.
    EXPECT_NEAR(static_cast<int>(PixelOf(off, 30, 152) >> 24), 127, 2);
    field.Destroy();
}

TEST_F(EditFieldTest, ValueDragFollowsElapsedFactorAndShift) {
    CHfcCtrlCharEditText* field = AddField(20, 120, 1, 4);
    // The fast drag adds 10 * 1.0 and gives 60; the slow one adds 10 * 0.125 = 1.25, so 51 is
    // reported. With Shift the fine factor counts at any speed: 10 * 0.1 = 1 gives 51 and -30 *
    // 0.1 = -3 gives 47. An empty list means that the whole value did not change and nothing was
    // reported.
    struct Case {
        const char* what;
        bool shift;
        std::uint32_t elapsed; // between the press and the move
        int dy;                // upwards
        std::vector<int> reports;
    } cases[] = {
        {"fast: one per pixel", false, 50, 10, {60}},
        {"slow: 400 ms give 0.125 per pixel", false, 400, 10, {51}},
        {"very slow: too little to change", false, 5000, 10, {}},
        {"Shift: the fine factor, whatever the speed", true, 5000, 10, {51}},
        {"Shift downwards", true, 50, -30, {47}},
        {"clamped to the maximum", false, 50, 80, {100}},
    };
    for (const Case& c : cases) {
        field->SetValue(50);
        page_.values.clear();
        Later();
        now_ += 10000;
        if (c.shift) {
            Win32Test::KeyDown(VK_SHIFT);
            Pump();
        }
        Win32Test::MouseDown(hwnd_, 22, 122);
        Pump();
        // The time has to pass between the press and the move, because the speed of the drag is
        // judged by that interval.
        now_ += c.elapsed;
        // Screen y grows downwards, so moving up subtracts. The field is only 6 pixels high, so
        // these moves end outside it and reach it only because the press captured the mouse; the
        // capture must be gone after the release.
        Win32Test::MouseMove(hwnd_, 22, 122 - c.dy);
        Pump();
        Win32Test::MouseUp(hwnd_, 22, 122 - c.dy);
        Pump();
        if (c.shift) {
            Win32Test::KeyUp(VK_SHIFT);
            Pump();
        }
        EXPECT_EQ(page_.values, c.reports) << c.what;
        EXPECT_EQ(field->GetValue(), 50) << c.what << ": the page sets the value, not the field";
        EXPECT_EQ(HfcGetMouse()->GetCaptureHolder(), nullptr) << c.what;
    }
    // The accumulated value carries fractions from move to move.
    field->SetValue(50);
    page_.values.clear();
    Later();
    Win32Test::MouseDown(hwnd_, 22, 122);
    Pump();
    // Each step of 4 pixels adds 4 * 0.125 = 0.5, so the running value goes through 50.5, 51, 51.5
    // and 52. Only a change of the whole value is reported, which makes two reports out of four
    // moves. Counted afresh from 50 at each move, it would never get to 52.
    for (int i = 1; i <= 4; ++i) {
        now_ += 400;
        Win32Test::MouseMove(hwnd_, 22, 122 - 4 * i); // 0.5 a step
        Pump();
    }
    Win32Test::MouseUp(hwnd_, 22, 106);
    Pump();
    EXPECT_EQ(page_.values, (std::vector<int>{51, 52}));
    // The press took the key focus.
    EXPECT_TRUE(field->HasKeyFocus());
    EXPECT_EQ(field->GetKeyFocusPart(), 0);
}

TEST_F(EditFieldTest, ArrowKeysStepTheValueWithinItsRange) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    // The field does not change its own value on a key, it only reports the new one. Without the
    // echo each key would step from 99 again.
    page_.echo = true;
    field->SetValue(99);
    Win32Test::Click(hwnd_, 22, 22);
    Pump();
    ASSERT_TRUE(field->HasKeyFocus());
    const std::pair<UINT, int> table[] = {{VK_UP, 100},  {VK_UP, 100},   {VK_DOWN, 99},
                                          {VK_LEFT, 98}, {VK_RIGHT, 99}, {'A', 99}};
    for (auto [vk, value] : table) {
        Key(vk);
        EXPECT_EQ(field->GetValue(), value) << vk;
    }
    // Up at the maximum and the letter report nothing.
    EXPECT_EQ(page_.values, (std::vector<int>{100, 99, 98, 99}));
}

TEST_F(EditFieldTest, DoubleClickEditsEnterCommitsEscapeCancels) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    field->SetData(const_cast<char*>("17"), true);
    DoubleClick(22, 22);
    ASSERT_TRUE(field->IsEditing());
    // Part 1 of the key focus is the text being edited; a field that only has its value stepped or
    // dragged holds part 0.
    EXPECT_EQ(field->GetKeyFocusPart(), 1);
    EXPECT_STREQ(field->GetEngine().GetText(), "17");
    EXPECT_EQ(field->GetEngine().GetSelectionStart(), 0);
    EXPECT_EQ(field->GetEngine().GetSelectionEnd(), 2);

    // Editing starts with the whole text selected, so '4' replaces "17" and '2' follows it. Left
    // then puts the caret between the two, Backspace removes the '4', and the '5' goes in before
    // the '2': "52" is what Enter commits.
    Win32Test::TypeText("42");
    Pump();
    Key(VK_LEFT);
    Key(VK_BACK);
    EXPECT_STREQ(field->GetEngine().GetText(), "2");
    Win32Test::TypeText("5");
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(page_.commits, (std::vector<std::string>{"52"}));
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(field->HasKeyFocus());
    EXPECT_STREQ(field->GetText(), "17"); // until the page sets it
    EXPECT_TRUE(page_.values.empty());    // typing changed no value

    // Escape: no commit, the shown text stays.
    DoubleClick(22, 22);
    ASSERT_TRUE(field->IsEditing());
    Win32Test::TypeText("9");
    Pump();
    Key(VK_ESCAPE);
    EXPECT_FALSE(field->IsEditing());
    // Still only the commit from Enter: the "9" was typed into the engine's text and went away
    // with it.
    EXPECT_EQ(page_.commits.size(), 1u);
    EXPECT_STREQ(field->GetText(), "17");

    // A field that is not editable takes a double click as a press.
    field->SetEditable(false);
    DoubleClick(22, 22);
    EXPECT_FALSE(field->IsEditing());
}

TEST_F(EditFieldTest, EditingDrawsTheEngineAndBlinksOnRefresh) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    field->SetData(const_cast<char*>("AB"), true);
    DoubleClick(22, 22);
    ASSERT_TRUE(field->IsEditing());
    field->Update(true, false);
    CHfcOffscreenContext* off = layer_->GetOffscreen();
    // The whole text is selected: the selection colour shows under the clear row.
    const std::uint32_t selected = PixelOf(off, 25, 25); // clear of the focus marks
    EXPECT_NE(selected >> 24, 0u);
    // Only the tone is checked, more blue than red, because this point lies in a clear row where
    // the selection colour is seen through the glyph.
    EXPECT_GT(selected & 0xFFu, (selected >> 16) & 0xFFu); // blue over red
    EXPECT_EQ(PixelOf(off, 21, 22), Glyph('A'));
    // A selection keeps the caret from being drawn, so it is dropped before the blinking is
    // watched.
    Key(VK_DOWN); // to the end, nothing selected
    int shown = 0;
    // 25 refreshes make one full blink period, so the caret is shown for 12 of them whatever the
    // phase was at the start.
    for (int i = 0; i < 25; ++i) {
        field->Refresh();
        shown += field->GetEngine().IsCaretShown() ? 1 : 0;
        EXPECT_FALSE(field->IsDirty()) << i; // every step drawn
    }
    EXPECT_EQ(shown, 12);
    // Not editing, Refresh does not blink.
    Key(VK_ESCAPE);
    // The phase is compared rather than the caret's visibility, which stays the same over most
    // ticks and would hide a stray one.
    const int phase = field->GetEngine().GetBlinkPhase();
    field->Refresh();
    EXPECT_EQ(field->GetEngine().GetBlinkPhase(), phase);
}

TEST_F(EditFieldTest, LosingTheFocusCancelsOrCommitsByTheFlag) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    CHfcCtrlCharEditText* other = AddField(100, 20, 1, 4);
    field->SetData(const_cast<char*>("12"), true);
    // The page never sets the text back, so both rounds start editing "12" fully selected and the
    // "8" replaces all of it. The rounds differ only in what losing the focus does with that text.
    for (bool cancel : {true, false}) {
        page_.commits.clear();
        field->SetCancelOnFocusLoss(cancel);
        DoubleClick(22, 22);
        ASSERT_TRUE(field->IsEditing());
        Win32Test::TypeText("8");
        Pump();
        Later();
        Win32Test::Click(hwnd_, 102, 22); // the other field takes the focus
        Pump();
        EXPECT_FALSE(field->IsEditing()) << cancel;
        EXPECT_TRUE(other->HasKeyFocus()) << cancel;
        EXPECT_EQ(page_.commits,
                  cancel ? std::vector<std::string>{} : std::vector<std::string>{"8"})
            << cancel;
    }
}

TEST_F(EditFieldTest, RightClicksGoToThePageExceptWhileEditing) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    Win32Test::Click(hwnd_, 22, 22, Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(page_.rightClicks, 1);
    DoubleClick(22, 22);
    ASSERT_TRUE(field->IsEditing());
    Later();
    // The right click goes to the field's editing and is not passed on, so the count stays at 1.
    Win32Test::Click(hwnd_, 22, 22, Win32Test::Button::Right);
    Pump();
    EXPECT_EQ(page_.rightClicks, 1);
    // A press while editing moves the caret instead of dragging the value.
    Later();
    Win32Test::Click(hwnd_, 20, 22);
    Pump();
    EXPECT_TRUE(field->IsEditing());
    // x = 20 is the field's left edge, so the caret goes to 0, and the press drops the selection
    // made when editing began.
    EXPECT_EQ(field->GetEngine().GetCaret(), 0);
    EXPECT_FALSE(field->GetEngine().HasSelection());
}

TEST_F(EditFieldTest, DestroyEndsEditingAndGivesUpTheFocus) {
    CHfcCtrlCharEditText* field = AddField(20, 20, 1, 4);
    DoubleClick(22, 22);
    ASSERT_TRUE(field->IsEditing());
    // Destroy ends the editing as a cancel: the page gets no commit. The object itself still
    // belongs to fields_, so it can be asked about its state here and is freed in TearDown.
    field->Destroy();
    EXPECT_FALSE(field->IsEditing());
    EXPECT_FALSE(field->IsCreated());
    EXPECT_FALSE(field->HasKeyFocus());
    EXPECT_EQ(field->GetData(), nullptr);
    EXPECT_TRUE(page_.commits.empty());
    EXPECT_EQ(layer_->GetChildCount(), 0);
}

} // namespace
