// The arpeggio assign row, the arpeggio pattern grid and the step sequencer
// cell: what each draws for its data (through a recording context), and what
// a press on a cell reports.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GraphControlFixture.h"
#include "RecordingContext.h"
#include "controls/CHfcCtrlStepSeqPatCell.h"
#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "hfc/CHfcBmp.h"
#include "hfc/ImageCache.h"

namespace {

using drawrec::Op;
using drawrec::RecordingContext;

// Solid or frame follows the pattern's mode, circle or square the step's gate, and the _D images
// stand for steps past the pattern's length.
const std::vector<std::string> kShapeNames = {
    "Switch_ArpS_SolidCircle",   "Switch_ArpS_FrameCircle",   "Switch_ArpS_SolidSquare",
    "Switch_ArpS_FrameSquare",   "Switch_ArpS_SolidCircle_D", "Switch_ArpS_FrameCircle_D",
    "Switch_ArpS_SolidSquare_D", "Switch_ArpS_FrameSquare_D"};

// Draws controls into a recording context, so that a test can compare image names, positions and
// source offsets instead of pixels.
class ArpDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pairs with the release in TearDown; the images the tests use stay available in between.
        ASSERT_TRUE(AcquireImageCache());
        std::vector<std::string> names = kShapeNames;
        names.insert(names.end(), {"Image_ArpAssign", "ArpTrack", "Switch_StepSeq_SolidCircle"});
        context_.NameImages(names);
    }
    void TearDown() override { ReleaseImageCache(); }
    CHfcBmp* Image(const char* name) { return GetImageCache()->GetImage(name); }
    // Returns the context's own list, which the next Draw empties. Tests that keep a result for
    // later store it in a plain auto variable, which copies it.
    const std::vector<Op>& Draw(CHfcControl& c) {
        context_.ops.clear();
        c.Draw(&context_);
        return context_.ops;
    }

    RecordingContext context_;
};

// ---- arpeggio assign --------------------------------------------------------------------

TEST_F(ArpDrawTest, AssignLightsTheRowOfEachColumnsArpeggiator) {
    // Before Setup the control has no steps: reads fail, writes are ignored, and a null parameter
    // block is refused.
    CQWCtrlArpAssign assign;
    ArpAssignStep step;
    EXPECT_FALSE(assign.GetStep(&step, 0));
    assign.SetStep(0, step, true); // no steps: ignored
    EXPECT_FALSE(assign.Setup(nullptr, 1, 0));

    QWCtrlArpAssignParam p;
    p.x = 5;
    p.y = 7;
    p.trackImage = Image("ArpTrack");
    ASSERT_TRUE(assign.Setup(&p, 4, 2));
    EXPECT_TRUE(assign.IsEnabled());
    EXPECT_EQ(assign.GetTag(), 2);
    // Column j's value: 0 and 3 and above light nothing, 1 the upper row,
    // 2 the lower.
    const int values[16] = {0, 1, 2, 3, 7, -1, 1, 1, 2, 2, 0, 0, 1, 2, 99, 1};
    for (int j = 0; j < 16; ++j) {
        // The record's own index is wrong on purpose for every column; column 2 gets 13, yet
        // GetStep below must return 2.
        step.index = 15 - j; // SetStep's index wins
        step.value = values[j];
        assign.SetStep(j, step, false);
    }
    ASSERT_TRUE(assign.GetStep(&step, 2));
    EXPECT_EQ(step.index, 2);
    EXPECT_EQ(step.value, 2);
    // Columns run from 0 to 15, so 16 is the first index refused. The two writes after it must
    // leave the drawn cells as they are.
    EXPECT_FALSE(assign.GetStep(&step, 16));
    step.value = 1;
    assign.SetStep(16, step, false); // out of range: ignored
    assign.SetStep(-1, step, false);

    // A hidden control draws nothing, as the end of this test checks, so it has to be shown first.
    assign.Show(false);
    const auto ops = Draw(assign);
    // One op for the track image, then two rows of 16 cells.
    ASSERT_EQ(ops.size(), 1u + 32);
    EXPECT_EQ(ops[0].image, "ArpTrack");
    EXPECT_EQ(ops[0].x, 5);
    EXPECT_EQ(ops[0].y, 7);
    EXPECT_EQ(ops[0].w, 206);
    EXPECT_EQ(ops[0].h, 9);
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 16; ++j) {
            // The cells follow the track image row by row. With the 9-pixel track and a gap of 6
            // the rows start at y = 22 and y = 40; columns are 13 apart and 11 wide.
            const Op& cell = ops[1 + 16 * r + j];
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << j);
            EXPECT_EQ(cell.image, "Image_ArpAssign");
            EXPECT_EQ(cell.x, 5 + j * 13);
            EXPECT_EQ(cell.y, 7 + 9 + 6 + 18 * r);
            EXPECT_EQ(cell.w, 11);
            EXPECT_EQ(cell.h, 10);
            // The image is 20 high and holds the unlit cell in its upper half and the lit one in
            // its lower half, so a lit cell is copied from y = 10.
            EXPECT_EQ(cell.sy, values[j] == r + 1 ? 10 : 0);
            EXPECT_EQ(cell.opacity, 1.0f);
        }

    // SetData by the record's own index; disabled cells at the disabled opacity.
    step.index = 0;
    step.value = 2;
    // Cleared first, so that the flag seen afterwards comes from SetData.
    assign.SetDirty(false);
    assign.SetData(&step, true);
    EXPECT_TRUE(assign.IsDirty());
    assign.Disable(false);
    assign.SetDisabledOpacity(0.25f);
    const auto dim = Draw(assign);
    // Op 17 is column 0 of the lower row, lit by the value 2.
    EXPECT_EQ(dim[1 + 16].sy, 10);
    EXPECT_EQ(dim[1].opacity, 0.25f);

    assign.Hide(false);
    EXPECT_TRUE(Draw(assign).empty());
    assign.Destroy();
    EXPECT_FALSE(assign.IsCreated());
    // Destroy drops the steps too, so reading fails again as it did before Setup.
    EXPECT_FALSE(assign.GetStep(&step, 0));
}

TEST_F(ArpDrawTest, AssignWithoutHeaderStartsAtItsTop) {
    CQWCtrlArpAssign assign;
    QWCtrlArpAssignParam p;
    p.x = 1;
    p.y = 40;
    // Without a track image there is no header op, and neither its 9 pixels nor the gap of 6 is
    // added: the rows start at 40 and 58.
    ASSERT_TRUE(assign.Setup(&p, 1, 0));
    assign.Show(false);
    const auto ops = Draw(assign);
    ASSERT_EQ(ops.size(), 32u);
    EXPECT_EQ(ops[0].y, 40);
    EXPECT_EQ(ops[16].y, 58);
}

// ---- arpeggio pattern -------------------------------------------------------------------

ArpPatGraphRecord UserPattern(int number, int length, int mode) {
    // Layout used here: byte 24 is the mode, byte 25 the length, and 64 steps of 8 bytes start at
    // byte 40. In a step, byte 1 is the gate and bytes 4 and 5 hold one bit per tone.
    ArpPatGraphRecord r;
    r.number = number;
    r.bytes[24] = static_cast<std::uint8_t>(mode);
    r.bytes[25] = static_cast<std::uint8_t>(length);
    for (int s = 0; s < 64; ++s) {
        std::uint8_t* step = r.bytes + 40 + 8 * s;
        step[1] = 50;
        // Step s plays tone s % 12 and, on even steps, tone 11.
        const unsigned tones = (1u << (s % 12)) | (s % 2 == 0 ? 1u << 11 : 0u);
        // The 12 tone bits are split into the low 8 and the upper 4. Step 10 plays tones 10 and
        // 11, a mask of 0xC00, so byte 4 is 0x00 and byte 5 is 0x0C.
        step[4] = static_cast<std::uint8_t>(tones & 0xFF);
        step[5] = static_cast<std::uint8_t>(tones >> 8);
    }
    r.bytes[40 + 8 * 3 + 1] = 101;  // step 3 legato
    r.bytes[40 + 8 * 20 + 1] = 101; // step 20 legato, past the length
    return r;
}

class ArpPatTest : public ArpDrawTest {
protected:
    void SetUp() override {
        // The base class comes first because it loads the image cache.
        ArpDrawTest::SetUp();
        QWCtrlArpPatParam p;
        p.x = 30;
        p.y = 12;
        ASSERT_TRUE(pat_.Setup(&p, 6, 1));
        pat_.Show(false);
    }
    // The op of step i, tone row j.
    const Op& Cell(int i, int j) const { return context_.ops[static_cast<size_t>(12 * i + j)]; }

    CQWCtrlArpPat pat_;
};

TEST_F(ArpPatTest, UserPatternDrawsShapesByLengthGateAndMode) {
    // Only bit 0x10 selects the frame shapes. 0xEF has all the other bits set and must still draw
    // solid ones.
    for (int mode : {0x00, 0x10, 0xEF}) {
        SCOPED_TRACE(mode);
        const bool frames = mode & 0x10;
        const ArpPatGraphRecord r = UserPattern(7, 16, mode);
        pat_.SetPattern(&r, true);
        Draw(pat_);
        EXPECT_TRUE(pat_.IsEnabled());
        ASSERT_EQ(context_.ops.size(), 64u * 12);
        for (int i = 0; i < 64; ++i) {
            // These are the two steps that UserPattern gives a gate of 101; the rest have 50 and
            // show circles. Step 20 also lies past the length of 16, so it takes the _D square.
            const bool square = i == 3 || i == 20;
            std::string shape = std::string("Switch_ArpS_") + (frames ? "Frame" : "Solid") +
                                (square ? "Square" : "Circle") + (i < 16 ? "" : "_D");
            for (int j = 0; j < 12; ++j) {
                const Op& c = Cell(i, j);
                SCOPED_TRACE(testing::Message() << "step " << i << " row " << j);
                ASSERT_EQ(c.image, shape);
                EXPECT_EQ(c.x, 30 + 6 * i);
                EXPECT_EQ(c.y, 12 + 7 * j);
                EXPECT_EQ(c.w, 5);
                EXPECT_EQ(c.h, 6);
                // The top row is tone 11 and the bottom row tone 0. Step 4 plays tones 4 and 11,
                // so its rows 7 and 0 are lit.
                const int tone = 11 - j;
                const bool on = tone == i % 12 || (tone == 11 && i % 2 == 0);
                // Each shape image is 12 high, with the unlit cell above the lit one, 6 pixels
                // each.
                EXPECT_EQ(c.sy, on ? 6 : 0);
                EXPECT_EQ(c.opacity, 1.0f);
            }
        }
    }
    std::int32_t number = 0;
    ASSERT_TRUE(pat_.GetPatternNumber(&number));
    EXPECT_EQ(number, 7);
}

TEST_F(ArpPatTest, PresetAndUnsetPatternsDrawUnlitAndDimmed) {
    // Right after Setup: number -1 and zeroed bytes, so every step lies past
    // a length of 0 and shows a solid circle, whatever memory held before.
    for (int round = 0; round < 2; ++round) {
        std::int32_t number = 0;
        ASSERT_TRUE(pat_.GetPatternNumber(&number));
        EXPECT_EQ(number, -1);
        Draw(pat_);
        EXPECT_FALSE(pat_.IsEnabled());
        ASSERT_EQ(context_.ops.size(), 64u * 12);
        for (const Op& c : context_.ops) {
            ASSERT_EQ(c.image, "Switch_ArpS_SolidCircle_D");
            ASSERT_EQ(c.sy, 0);
            ASSERT_EQ(c.opacity, pat_.GetDisabledOpacity());
        }
        // A full user pattern, then Setup again: the new record starts blank.
        const ArpPatGraphRecord full = UserPattern(9, 64, 0x10);
        // All 64 steps lie within this pattern's length and use frame shapes, so any byte that
        // survived the next Setup would change what the second round sees.
        pat_.SetPattern(&full, false);
        QWCtrlArpPatParam p;
        p.x = 30;
        p.y = 12;
        ASSERT_TRUE(pat_.Setup(&p, 6, 1));
        pat_.Show(false);
    }

    // A preset's record carries no real bytes: whatever they hold, it shows
    // the blank grid, unlit and dimmed.
    ArpPatGraphRecord preset = UserPattern(4, 16, 0x10);
    // Number 4 marks a preset although the bytes describe a playable pattern, so the blank grid
    // can only come from the number.
    pat_.SetData(&preset, true);
    Draw(pat_);
    EXPECT_FALSE(pat_.IsEnabled());
    ASSERT_EQ(context_.ops.size(), 64u * 12);
    for (const Op& c : context_.ops) {
        ASSERT_EQ(c.image, "Switch_ArpS_SolidCircle_D");
        ASSERT_EQ(c.sy, 0);
        ASSERT_LT(c.opacity, 1.0f);
    }

    // Back to a user pattern: enabled again, drawn from its bytes.
    preset.number = 5;
    // The same bytes under number 5 count as a user pattern. Step 0 is even and plays tone 11, so
    // its top cell is lit, with the frame shape of mode 0x10.
    pat_.SetPattern(&preset, true);
    Draw(pat_);
    EXPECT_TRUE(pat_.IsEnabled());
    EXPECT_EQ(Cell(0, 0).image, "Switch_ArpS_FrameCircle");
    EXPECT_EQ(Cell(0, 0).sy, 6);
}

TEST_F(ArpPatTest, LabelShiftsTheGridAndLifecycle) {
    CQWCtrlArpPat pat;
    std::int32_t number = 0;
    // Without a Setup there is no record, so the number cannot be read, and a pattern that is set
    // is dropped.
    EXPECT_FALSE(pat.GetPatternNumber(&number));
    EXPECT_FALSE(pat.Setup(nullptr, 1, 0));
    const ArpPatGraphRecord r = UserPattern(8, 8, 0);
    pat.SetPattern(&r, true); // no record: ignored
    context_.ops.clear();
    pat.Draw(&context_); // never set up: draws nothing
    EXPECT_TRUE(context_.ops.empty());

    QWCtrlArpPatParam p;
    p.x = 2;
    p.y = 3;
    p.width = 20;
    p.height = 10;
    p.labelImage = Image("ArpTrack");
    p.bgX = 4;
    ASSERT_TRUE(pat.Setup(&p, 1, 0));
    pat.Show(false);
    pat.SetPattern(&r, false);
    const auto ops = Draw(pat);
    ASSERT_EQ(ops.size(), 1u + 64 * 12);
    EXPECT_EQ(ops[0].image, "ArpTrack");
    // The label image is 206 wide and a gap of 3 follows, so the grid starts at x = 211. Its y
    // does not move.
    EXPECT_EQ(ops[1].x, 2 + 206 + 3);
    EXPECT_EQ(ops[1].y, 3);

    context_.ops.clear();
    // Hidden drawing gives a single op with the control's width, copied from the source position
    // in bgX; neither label nor cells appear.
    pat.DrawHidden(&context_);
    ASSERT_EQ(context_.ops.size(), 1u);
    EXPECT_EQ(context_.ops[0].w, 20);
    EXPECT_EQ(context_.ops[0].sx, 4);

    pat.Destroy();
    EXPECT_FALSE(pat.IsCreated());
    EXPECT_FALSE(pat.GetPatternNumber(&number));
}

TEST_F(ArpDrawTest, EveryImageResolves) {
    std::vector<std::string> names = kShapeNames;
    names.insert(names.end(), {"Image_ArpAssign", "ArpTrack", "Switch_StepSeq_SolidCircle"});
    for (const std::string& n : names) {
        CHfcBmp* bmp = Image(n.c_str());
        ASSERT_NE(bmp, nullptr) << n;
        // rfind with position 0 can match only at the very start, so this picks the names with
        // that prefix.
        if (n.rfind("Switch_ArpS_", 0) == 0) {
            EXPECT_EQ(bmp->Width(), 5) << n;
            // The drawing tests depend on these sizes: lit cells are copied from y = 6 in the
            // shapes and the step cell, and from y = 10 in the assign image.
            EXPECT_EQ(bmp->Height(), 12) << n;
        }
    }
    EXPECT_EQ(Image("Image_ArpAssign")->Height(), 20);
    EXPECT_EQ(Image("Switch_StepSeq_SolidCircle")->Width(), 6);
    EXPECT_EQ(Image("Switch_StepSeq_SolidCircle")->Height(), 18);
}

// ---- step sequencer cell ----------------------------------------------------------------

TEST_F(ArpDrawTest, StepCellSizesRangeAndDrawing) {
    CHfcCtrlStepSeqPatCell cell;
    HfcCtrlStepSeqPatCellParam p;
    EXPECT_FALSE(cell.Setup(nullptr, 1, 0));
    p.cellCount = 12;
    EXPECT_FALSE(cell.Setup(&p, 1, 0)); // no cell image
    p.cellImage = Image("Switch_StepSeq_SolidCircle");
    // The value holds one bit per cell in an int, so a count must be positive and below 32.
    for (int bad : {0, -1, 32}) {
        p.cellCount = bad;
        EXPECT_FALSE(cell.Setup(&p, 1, 0)) << bad;
    }
    // None of the refused calls may leave the control half created.
    EXPECT_FALSE(cell.IsCreated());

    p.cellCount = 12;
    p.x = 40;
    p.y = 10;
    ASSERT_TRUE(cell.Setup(&p, 3, 8));
    EXPECT_EQ(cell.GetRect().Width(), 6);
    // With no size given, the control takes it from the image: 12 cells of 6 pixels and 11 gaps of
    // 1 make 83. The result is also written back to the parameter block, as the next two checks
    // show.
    EXPECT_EQ(cell.GetRect().Height(), 83);
    EXPECT_EQ(cell.GetParam().height, 83);
    EXPECT_EQ(cell.GetParam().width, 6);
    EXPECT_EQ(cell.GetMin(), 0);
    // The largest value has all 12 bits set: (1 << 12) - 1 = 4095.
    EXPECT_EQ(cell.GetMax(), 4095);
    EXPECT_TRUE(cell.IsEnabled());

    const struct {
        int in, stored;
    } values[] = {{5000, 4095}, {-1, 0}, {0x801, 0x801}, {4095, 4095}, {INT32_MIN, 0}};
    for (const auto& v : values) {
        // Values are clamped to the range, not masked: 5000 becomes 4095, whereas its low 12 bits
        // would be 904.
        cell.SetValue(v.in);
        EXPECT_EQ(cell.GetValue(), v.stored) << v.in;
    }
    cell.SetDirty(false);
    // The value stored last was already 0, so the clamped -5 changes nothing.
    cell.SetValue(-5, true); // clamped to 0, unchanged: stays clean
    EXPECT_FALSE(cell.IsDirty());
    cell.SetValue(0x801, true);
    EXPECT_TRUE(cell.IsDirty());

    // Drawn without regard to visibility: cleared (no background), then cell
    // 0 at the bottom, 7 pixels apart.
    const auto ops = Draw(cell);
    // One op clears the area and 12 draw the cells.
    ASSERT_EQ(ops.size(), 13u);
    EXPECT_EQ(ops[0].what, "clear");
    EXPECT_EQ(ops[0].h, 83);
    for (int i = 0; i < 12; ++i) {
        const Op& c = ops[static_cast<size_t>(1 + i)];
        EXPECT_EQ(c.x, 40);
        // Cell 11 is at the top, y = 10, and cell 0 at the bottom, y = 10 + 77 = 87.
        EXPECT_EQ(c.y, 10 + (11 - i) * 7) << i;
        EXPECT_EQ(c.w, 6);
        EXPECT_EQ(c.h, 6);
        // 0x801 has bits 0 and 11 set, so the two end cells are lit.
        EXPECT_EQ(c.sy, i == 0 || i == 11 ? 6 : 0) << i;
    }

    // With a background it is copied first; disabled cells are dimmed.
    CHfcBmp bg;
    bg.Create(100, 100);
    p.background = &bg;
    p.bgX = 7;
    p.bgY = 9;
    p.width = 8;
    p.height = 40;
    p.cellCount = 4;
    // Setup is run again on a control that already exists and must replace its size, count and
    // background.
    ASSERT_TRUE(cell.Setup(&p, 3, 8));
    cell.Disable(false);
    const auto dim = Draw(cell);
    ASSERT_EQ(dim.size(), 5u);
    EXPECT_EQ(dim[0].sx, 7);
    EXPECT_EQ(dim[0].w, 8);
    // A given height is shared out among the cells: 10 pixels each, plus the gap of 1, so cell 0
    // lies 33 below the top.
    EXPECT_EQ(dim[1].h, 10);          // 40 / 4
    EXPECT_EQ(dim[1].y, 10 + 3 * 11); // cell 0 at the bottom
    EXPECT_EQ(dim[1].opacity, cell.GetDisabledOpacity());
    cell.Destroy();
    EXPECT_FALSE(cell.IsCreated());
    // Released after the cell is destroyed, since the cell was given this bitmap's address as its
    // background.
    bg.Release();
}

// What the cell reports to its page.
struct CellListener : CHfcControlListener {
    void OnControlValueChanged(CHfcControl*, int value) override {
        log.push_back("value " + std::to_string(value));
    }
    void OnControlBeginEdit(CHfcControl*) override { log.push_back("begin"); }
    void OnControlEndEdit(CHfcControl*) override { log.push_back("end"); }
    // Returning true tells the cell that the click has been dealt with, and it then starts no
    // edit.
    bool OnControlClicked(CHfcControl*, int x, int y, int) override {
        log.push_back("clicked " + std::to_string(x) + "," + std::to_string(y));
        return consumeClicks;
    }
    bool OnControlRButtonDown(CHfcControl*, int x, int y, int) override {
        log.push_back("right " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    // Empties the log while returning it, so each check sees just what was reported since the
    // previous Take.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    bool consumeClicks = false;
};

class StepCellTest : public graphtest::GraphTest {
protected:
    void SetUp() override {
        graphtest::GraphTest::SetUp();
        // The base class may have skipped or failed, and a return there does not stop this
        // function, so the state is tested before the cell is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(AcquireImageCache());
        // TearDown also runs after an early return, so it has to know whether there is a cache
        // reference to give back.
        cacheHeld_ = true;
        auto cell = std::make_unique<CHfcCtrlStepSeqPatCell>();
        HfcCtrlStepSeqPatCellParam p;
        p.x = kX;
        p.y = kY;
        p.cellCount = 12;
        p.cellImage = GetImageCache()->GetImage("Switch_StepSeq_SolidCircle");
        ASSERT_TRUE(cell->Setup(&p, 5, 0));
        // Ownership goes to the fixture; cell_ is a plain pointer that is valid until TearDown
        // clears graphs_.
        cell_ = Place(std::move(cell));
        cell_->SetListener(&cells_);
    }
    void TearDown() override {
        // The cell goes first, because it uses an image from the cache that is released next.
        graphs_.clear();
        if (cacheHeld_)
            ReleaseImageCache();
        graphtest::GraphTest::TearDown();
    }
    static constexpr int kX = 20, kY = 30;
    CHfcCtrlStepSeqPatCell* cell_ = nullptr;
    CellListener cells_;
    bool cacheHeld_ = false;
};

TEST_F(StepCellTest, PressAsksToFlipTheBitUnderTheMouse) {
    // y in the cell -> the bit flipped; the gap below a cell counts to it.
    const struct {
        int y, bit;
    } cases[] = {{0, 11}, {6, 11}, {7, 10}, {40, 6}, {76, 1}, {77, 0}, {82, 0}};
    // A press does not change the stored value, so every case below flips its bit against this
    // same 0x801.
    cell_->SetValue(0x801);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        // Down and Up take window coordinates, while the listener must receive the position
        // relative to the cell.
        Down(kX + 3, kY + c.y);
        // The capture lasts from the press to the release. The cast gives the base pointer that
        // the holder is kept as.
        EXPECT_EQ(CaptureHolder(), static_cast<CHfcMouseListener*>(cell_));
        Up(kX + 3, kY + c.y);
        EXPECT_EQ(CaptureHolder(), nullptr);
        // Cells are 7 pixels apart, so the bit is 11 - y / 7. At y = 40 that is 11 - 5 = 6, and
        // the reported value is 0x841, or 2113.
        EXPECT_EQ(cells_.Take(), (std::vector<std::string>{
                                     "clicked 3," + std::to_string(c.y), "begin",
                                     "value " + std::to_string(0x801 ^ (1 << c.bit)), "end"}));
        // The cell waits for its page to set the value back.
        EXPECT_EQ(cell_->GetValue(), 0x801);
    }
}

TEST_F(StepCellTest, ConsumedClicksDisabledCellsDoubleClicksAndRightClicks) {
    cells_.consumeClicks = true;
    Down(kX + 1, kY + 1);
    Up(kX + 1, kY + 1);
    // A consumed click leaves no trace beyond the report itself: no edit begins, the release
    // reports no end, and no capture is held.
    EXPECT_EQ(cells_.Take(), (std::vector<std::string>{"clicked 1,1"}));
    EXPECT_EQ(CaptureHolder(), nullptr);
    cells_.consumeClicks = false;

    // A double click is one more press, against the value of the moment.
    cell_->SetValue(0x400);
    // Called directly, so the coordinates are relative to the cell. y = 9 lies in the second cell
    // from the top, bit 10, which is the one set in 0x400, so the reported value is 0.
    EXPECT_TRUE(cell_->OnLButtonDblClk(nullptr, 2, 9, 0));
    EXPECT_EQ(cells_.Take(), (std::vector<std::string>{"clicked 2,9", "begin", "value 0"}));
    EXPECT_TRUE(cell_->OnLButtonUp(nullptr, 2, 9, 0));
    EXPECT_EQ(cells_.Take(), (std::vector<std::string>{"end"}));

    // A press that the capture delivers outside the column flips nothing.
    EXPECT_TRUE(cell_->OnLButtonDown(nullptr, 2, 200, 0));
    EXPECT_TRUE(cell_->OnLButtonDown(nullptr, 2, -20, 0));
    EXPECT_EQ(cells_.Take(),
              (std::vector<std::string>{"clicked 2,200", "begin", "clicked 2,-20", "begin"}));
    // Ends the edit left open by the two presses; Take then discards its reports, so the next
    // check starts from an empty log.
    cell_->OnLButtonUp(nullptr, 0, 0, 0);
    cells_.Take();

    EXPECT_TRUE(cell_->OnRButtonDown(nullptr, 4, 5, 0));
    EXPECT_EQ(cells_.Take(), (std::vector<std::string>{"right 4,5"}));

    cell_->Disable(false);
    // A disabled cell still returns true from its handlers, but it reports nothing and takes no
    // capture.
    EXPECT_TRUE(cell_->OnLButtonDown(nullptr, 2, 2, 0));
    EXPECT_TRUE(cell_->OnLButtonDblClk(nullptr, 2, 2, 0));
    EXPECT_TRUE(cell_->OnRButtonDown(nullptr, 2, 2, 0));
    EXPECT_TRUE(cell_->OnLButtonUp(nullptr, 2, 2, 0));
    EXPECT_TRUE(cells_.Take().empty());
    EXPECT_EQ(CaptureHolder(), nullptr);
    // Still the value set before the double click, since the cell has only ever asked for changes.
    EXPECT_EQ(cell_->GetValue(), 0x400);
}

} // namespace
