// File drops onto framework windows: the OLE drop target packing what is
// dragged for the listeners, the effect they ask for, the modifiers, OLE
// start-up counting, and the window's registration, with drops made by the
// window layer's test hook and, on an X server, by another X client.
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FrameworkFixture.h"
#include "base/CHfcUiLock.h"
#include "hfc/CHfcDragWin32DropTarget.h"
#include "hfc/HfcDragData.h"
#include "hfc/HfcOle.h"
#include "support/JoinedThread.h"

// Xlib last: its macros clash with names of the toolkit.
#include "support/XUserConnection.h"
#include "support/XdndSource.h"

namespace hfctest {
namespace {

// What one listener call saw, copied while the call lasts.
struct ItemSeen {
    int format;
    bool hasData;
    std::string data;
    std::uint32_t size;
    int index;
    std::string path;
};
struct CallSeen {
    std::string what;
    CHfcDragContext* context = nullptr;
    bool hasData = false;
    int x = 0, y = 0, mod = 0;
    int repeat = -1;
    bool imageMade = false;
    bool uiLocked = false;
    std::vector<ItemSeen> items;
};

CallSeen Seen(const char* what, CHfcDragContext* c, HfcDragData* d, int x, int y, int mod) {
    CallSeen s;
    s.what = what;
    s.context = c;
    s.hasData = d != nullptr;
    s.x = x;
    s.y = y;
    s.mod = mod;
    s.uiLocked = CHfcUiLock::IsHeld();
    if (d) {
        s.repeat = d->repeat;
        s.imageMade = d->setUp && d->image && d->image->GetBitmap() &&
                      d->image->GetBitmap()->m_width == 32 && d->image->GetBitmap()->m_height == 32;
        for (const HfcDragItem& item : d->items) {
            ItemSeen i{item.format, item.data != nullptr, {}, item.size, item.index, item.path};
            if (item.data)
                i.data.assign(static_cast<const char*>(item.data), item.size);
            s.items.push_back(i);
        }
    }
    return s;
}

// The window's drag listener side as a recorder: answers with the effect set.
class RecordingListener : public CHfcDragListener {
public:
    bool OnRawDragEnter(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                        int* effect) override {
        calls.push_back(Seen("Enter", c, d, x, y, mod));
        *effect = answer;
        return true;
    }
    bool OnRawDragOver(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                       int* effect) override {
        calls.push_back(Seen("Over", c, d, x, y, mod));
        *effect = answer;
        return true;
    }
    bool OnRawDragLeave(CHfcDragContext* c) override {
        calls.push_back(Seen("Leave", c, nullptr, 0, 0, 0));
        return true;
    }
    bool OnRawDrop(CHfcDragContext* c, HfcDragData* d, int x, int y, int mod,
                   int* effect) override {
        calls.push_back(Seen("Drop", c, d, x, y, mod));
        *effect = answer;
        return true;
    }
    std::vector<CallSeen> calls;
    int answer = 2;
};

// The bytes of an HDROP block: the header, the paths, one more zero.
std::string HDropBytes(const std::vector<std::string>& paths) {
    DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, FALSE};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& p : paths)
        bytes.append(p).push_back('\0');
    bytes.push_back('\0');
    return bytes;
}

// A data object of the test's own: the formats it lists, each with its bytes
// or refusing to give them, and what it handed out.
class TestDataObject final : public IDataObject {
public:
    struct Offer {
        FORMATETC format;
        std::string bytes;
        bool gives = true;
    };
    explicit TestDataObject(std::vector<Offer> offers) : offers_(std::move(offers)) {}

    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        for (const Offer& o : offers_) {
            if (o.format.cfFormat != format->cfFormat || !o.gives)
                continue;
            HGLOBAL h = GlobalAlloc(GHND, o.bytes.size());
            std::memcpy(GlobalLock(h), o.bytes.data(), o.bytes.size());
            GlobalUnlock(h);
            handedOut.push_back(h);
            *medium = STGMEDIUM{TYMED_HGLOBAL, h, nullptr};
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    HRESULT QueryGetData(FORMATETC*) override { return E_FAIL; }
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        *out = nullptr;
        if (enumFails || direction != DATADIR_GET)
            return E_FAIL;
        *out = new Enum(this);
        return S_OK;
    }

    bool enumFails = false;
    std::vector<HGLOBAL> handedOut;

private:
    class Enum final : public IEnumFORMATETC {
    public:
        explicit Enum(TestDataObject* owner) : owner_(owner) {}
        HRESULT QueryInterface(REFIID, void** out) override {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG AddRef() override { return ++refs_; }
        ULONG Release() override {
            const ULONG n = --refs_;
            if (n == 0)
                delete this;
            return n;
        }
        HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
            ULONG n = 0;
            while (n < count && at_ < owner_->offers_.size())
                formats[n++] = owner_->offers_[at_++].format;
            if (fetched)
                *fetched = n;
            return n == count ? S_OK : S_FALSE;
        }
        HRESULT Skip(ULONG count) override {
            at_ += count;
            return S_OK;
        }
        HRESULT Reset() override {
            at_ = 0;
            return S_OK;
        }
        HRESULT Clone(IEnumFORMATETC**) override { return E_FAIL; }

    private:
        ~Enum() = default;
        TestDataObject* owner_;
        ULONG refs_ = 1;
        std::size_t at_ = 0;
    };

    std::vector<Offer> offers_;
};

TestDataObject::Offer FileOffer(const std::vector<std::string>& paths) {
    return {FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, HDropBytes(paths)};
}

constexpr DWORD kOffered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

// A drop target on the fixture's window reporting to a recorder, with OLE
// initialized for the test.
class DropTargetTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(HfcOleInit());
        oleStarted_ = true;
        target_ = new CHfcDragWin32DropTarget(hwnd_, &listener_);
        target_->AddRef();
    }
    void TearDown() override {
        if (target_)
            target_->Release();
        if (oleStarted_)
            HfcOleUninit();
        FrameworkTest::TearDown();
    }
    // Enter, over and drop of one data object, as OLE would call them;
    // answers the three effects.
    std::vector<DWORD> EnterOverDrop(IDataObject* data, DWORD keys, POINTL at) {
        std::vector<DWORD> effects(3, kOffered);
        EXPECT_EQ(target_->DragEnter(data, keys, at, &effects[0]), S_OK);
        EXPECT_EQ(target_->DragOver(keys, at, &effects[1]), S_OK);
        EXPECT_EQ(target_->Drop(data, keys, at, &effects[2]), S_OK);
        return effects;
    }

    RecordingListener listener_;
    CHfcDragWin32DropTarget* target_ = nullptr;
    bool oleStarted_ = false;
};

TEST_F(DropTargetTest, ThreeFilesGiveThreeItemsInDropOrderOnEveryEvent) {
    const std::vector<std::string> paths{"/home/u/sounds/Lead.DRVpr", "/home/u/My Banks/b.DRVall",
                                         "/tmp/c.DRVfav"};
    TestDataObject data({FileOffer(paths)});
    const auto effects = EnterOverDrop(&data, 0, POINTL{321, 123});
    EXPECT_EQ(effects, (std::vector<DWORD>{DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY}));

    ASSERT_EQ(listener_.calls.size(), 3u);
    const char* kinds[] = {"Enter", "Over", "Drop"};
    for (int e = 0; e < 3; ++e) {
        const CallSeen& call = listener_.calls[static_cast<std::size_t>(e)];
        SCOPED_TRACE(kinds[e]);
        EXPECT_EQ(call.what, kinds[e]);
        EXPECT_EQ(call.context, HfcGetDragContext());
        EXPECT_EQ(call.repeat, e == 0 ? 0 : 1);
        EXPECT_TRUE(call.imageMade);
        EXPECT_TRUE(call.uiLocked);
        EXPECT_EQ(call.x, 321); // screen coordinates, as they came
        EXPECT_EQ(call.y, 123);
        ASSERT_EQ(call.items.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ItemSeen& item = call.items[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.format, 15);
            EXPECT_FALSE(item.hasData);
            EXPECT_EQ(item.size, 0u);
            EXPECT_EQ(item.index, i);
            EXPECT_EQ(item.path, paths[static_cast<std::size_t>(i)]);
        }
    }
    // The file list went back to the data object's heap.
    ASSERT_EQ(data.handedOut.size(), 3u);
    for (HGLOBAL h : data.handedOut)
        EXPECT_EQ(GlobalSize(h), 0u);
}

TEST_F(DropTargetTest, AFilePathLongerThanAnItemHoldsIsCutAtItsEnd) {
    const std::string longPath = "/" + std::string(1100, 'x');
    TestDataObject data({FileOffer({longPath})});
    EnterOverDrop(&data, 0, POINTL{0, 0});
    ASSERT_EQ(listener_.calls.size(), 3u);
    ASSERT_EQ(listener_.calls[2].items.size(), 1u);
    EXPECT_EQ(listener_.calls[2].items[0].path, longPath.substr(0, 1023));
}

TEST_F(DropTargetTest, TheRequestedEffectBecomesTheDropEffect) {
    struct Case {
        int requested;
        DWORD effect;
    } const cases[] = {{1, DROPEFFECT_MOVE}, {2, DROPEFFECT_COPY}, {3, DROPEFFECT_LINK},
                       {0, DROPEFFECT_NONE}, {4, DROPEFFECT_NONE}, {-1, DROPEFFECT_NONE}};
    TestDataObject data({FileOffer({"/a"})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        listener_.answer = c.requested;
        EXPECT_EQ(EnterOverDrop(&data, 0, POINTL{1, 1}),
                  (std::vector<DWORD>{c.effect, c.effect, c.effect}));
    }
}

TEST_F(DropTargetTest, LeaveAfterEnterPassesTheDragContextOnlyAndForgetsTheData) {
    TestDataObject data({FileOffer({"/a"})});
    DWORD effect = kOffered;
    target_->DragEnter(&data, 0, POINTL{5, 5}, &effect);
    EXPECT_EQ(target_->DragLeave(), S_OK);
    ASSERT_EQ(listener_.calls.size(), 2u);
    const CallSeen& leave = listener_.calls[1];
    EXPECT_EQ(leave.what, "Leave");
    EXPECT_EQ(leave.context, HfcGetDragContext());
    EXPECT_FALSE(leave.hasData);
    EXPECT_TRUE(leave.uiLocked);

    // An over without a drag in progress has nothing to enumerate.
    effect = kOffered;
    EXPECT_EQ(target_->DragOver(0, POINTL{5, 5}, &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(listener_.calls.size(), 2u);
}

TEST_F(DropTargetTest, OtherFormatsGiveOneItemEachWithTheirDataUntilTheCallEnds) {
    const unsigned char custom[] = {0xF0, 0x42, 0x30, 0x00, 0xF7};
    TestDataObject data({
        {FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, "Lead Synth"},
        {FORMATETC{0xC123, nullptr, DVASPECT_CONTENT, 7, TYMED_HGLOBAL}, "x", false}, // refuses
        {FORMATETC{0xC124, nullptr, DVASPECT_CONTENT, 5, TYMED_HGLOBAL},
         std::string(reinterpret_cast<const char*>(custom), sizeof custom)},
    });
    DWORD effect = kOffered;
    ASSERT_EQ(target_->DragEnter(&data, 0, POINTL{9, 9}, &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_COPY);

    ASSERT_EQ(listener_.calls.size(), 1u);
    const std::vector<ItemSeen>& items = listener_.calls[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].format, CF_TEXT);
    EXPECT_EQ(items[0].data, "Lead Synth");
    EXPECT_EQ(items[0].size, 10u);
    EXPECT_EQ(items[0].index, 0); // no lindex: its place in the list
    EXPECT_EQ(items[0].path, "");
    EXPECT_EQ(items[1].format, 0xC124);
    EXPECT_EQ(items[1].data, std::string(reinterpret_cast<const char*>(custom), sizeof custom));
    EXPECT_EQ(items[1].size, 5u);
    EXPECT_EQ(items[1].index, 5);
    EXPECT_EQ(items[1].path, "");
    // Asked for files first (refused), then each format; every medium given
    // is released once the listener is done.
    ASSERT_EQ(data.handedOut.size(), 2u);
    for (HGLOBAL h : data.handedOut)
        EXPECT_EQ(GlobalSize(h), 0u);
}

TEST_F(DropTargetTest, WithoutEnumerableFormatsTheListenerIsNotAskedAndTheEffectIsNone) {
    TestDataObject data({FileOffer({"/a"})});
    data.enumFails = true;
    EXPECT_EQ(EnterOverDrop(&data, 0, POINTL{1, 1}),
              (std::vector<DWORD>{DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE}));
    EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(DropTargetTest, WithoutListenerOrOleTheEffectStaysAsItCame) {
    TestDataObject data({FileOffer({"/a"})});
    auto* orphan = new CHfcDragWin32DropTarget(hwnd_, nullptr);
    orphan->AddRef();
    DWORD effect = DROPEFFECT_LINK | DROPEFFECT_COPY;
    EXPECT_EQ(orphan->DragEnter(&data, 0, POINTL{1, 1}, &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_LINK | DROPEFFECT_COPY);
    EXPECT_EQ(orphan->DragLeave(), S_OK);
    orphan->Release();

    // OLE ended: the drag context object is gone.
    ASSERT_TRUE(HfcOleUninit());
    oleStarted_ = false;
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(target_->DragEnter(&data, 0, POINTL{1, 1}, &effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(target_->DragLeave(), S_OK);
    EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(DropTargetTest, CountsItsReferencesAndAnswersOnlyItsInterfaces) {
    EXPECT_FALSE(target_->HasDragImageService()); // this system has none: no picture, no harm
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(target_->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(target_->QueryInterface(IID_IDropTarget, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDropTarget*>(target_));
    ASSERT_EQ(target_->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IDropTarget*>(target_));
    EXPECT_EQ(target_->AddRef(), 4u); // ours and the two answers
    EXPECT_EQ(target_->Release(), 3u);
    EXPECT_EQ(target_->Release(), 2u);
    EXPECT_EQ(target_->Release(), 1u);
    // The last release frees it (the sanitizer build checks that it is freed once).
    auto* own = new CHfcDragWin32DropTarget(hwnd_, &listener_);
    EXPECT_EQ(own->AddRef(), 1u);
    EXPECT_EQ(own->Release(), 0u);
}

TEST(HfcOle, TwoStartsNeedTwoEnds) {
    ASSERT_EQ(HfcGetDragContext(), nullptr);
    EXPECT_TRUE(HfcOleInit());
    CHfcDragContext* context = HfcGetDragContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(HfcOleInit());
    EXPECT_EQ(HfcGetDragContext(), context); // one object for the process

    EXPECT_TRUE(HfcOleUninit()); // the count is still 1
    EXPECT_EQ(HfcGetDragContext(), context);
    EXPECT_TRUE(HfcOleUninit()); // the balancing call ends it
    EXPECT_EQ(HfcGetDragContext(), nullptr);
}

// ---- the framework window's registration ------------------------------------------------

// A control that takes drops and asks for a copy; it records the paths.
class DropControl : public CHfcControl {
public:
    bool OnDragEnter(CHfcDragContext*, HfcDragData*, int x, int y, int, int* effect) override {
        Log().push_back({"drop", "DragEnter", x, y, 0});
        *effect = 2;
        return true;
    }
    bool OnDragOver(CHfcDragContext*, HfcDragData*, int x, int y, int, int* effect) override {
        Log().push_back({"drop", "DragOver", x, y, 0});
        *effect = 2;
        return true;
    }
    bool OnDragLeave(CHfcDragContext*) override {
        Log().push_back({"drop", "DragLeave", 0, 0, 0});
        return false;
    }
    bool OnDrop(CHfcDragContext*, HfcDragData* d, int x, int y, int mod, int* effect) override {
        Log().push_back({"drop", "Drop", x, y, mod});
        for (const HfcDragItem& item : d->items)
            paths.emplace_back(item.path);
        *effect = 2;
        return true;
    }
    std::vector<std::string> paths;
};

class DropOnWindow : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        layer_ = AddLayer("layer", 40, 30, 200, 150);
        control_ = new DropControl();
        ASSERT_TRUE(control_->Create(20, 30, 100, 60, 1));
        control_->Show(false);
        control_->Enable(false);
        layer_->AddControl(control_, false);
        Log().clear();
    }
    void TearDown() override {
        if (control_) {
            if (layer_)
                layer_->RemoveControl(control_, false);
            delete control_;
        }
        FrameworkTest::TearDown();
        while (HfcGetDragContext())
            HfcOleUninit();
    }

    RecLayer* layer_ = nullptr;
    DropControl* control_ = nullptr;
};

TEST_F(DropOnWindow, ARegisteredWindowRoutesADropToTheControlUnderThePoint) {
    // Without OLE there is nothing to register.
    window_->RegisterDropTarget();
    EXPECT_EQ(window_->GetDropTarget(), nullptr);
    EXPECT_EQ(Win32Test::DropFiles(hwnd_, 70, 80, {"/tmp/a.DRVpr"}), DROPEFFECT_NONE);

    ASSERT_TRUE(HfcOleInit());
    window_->RegisterDropTarget();
    ASSERT_NE(window_->GetDropTarget(), nullptr);
    window_->RegisterDropTarget(); // a second call keeps the one target
    const std::vector<std::string> files{"/tmp/a.DRVpr", "/tmp/b c.DRVall", "/tmp/d.DRVfav"};
    EXPECT_EQ(Win32Test::DropFiles(hwnd_, 70, 80, files), DROPEFFECT_COPY);
    EXPECT_EQ(control_->paths, files);
    // (70, 80) of the client is (30, 50) of the layer and (10, 20) of the control.
    const std::vector<Event> expected{{"drop", "DragEnter", 10, 20, 0},
                                      {"drop", "DragOver", 10, 20, 0},
                                      {"drop", "Drop", 10, 20, 0}};
    EXPECT_EQ(Log(), expected);

    // Outside the control the layer's own handler is asked; nobody asks for
    // an effect, so there is none.
    Log().clear();
    EXPECT_EQ(Win32Test::DropFiles(hwnd_, 250, 20, files), DROPEFFECT_NONE);
    EXPECT_EQ(Log(), (std::vector<Event>{{"layer", "DragEnter", 210, -10, 0},
                                         {"layer", "Drop", 210, -10, 0}}));

    // Revoked: drops no longer arrive.
    window_->RevokeDropTarget();
    EXPECT_EQ(window_->GetDropTarget(), nullptr);
    Log().clear();
    EXPECT_EQ(Win32Test::DropFiles(hwnd_, 70, 80, files), DROPEFFECT_NONE);
    EXPECT_TRUE(Log().empty());
}

TEST_F(DropOnWindow, TheModifierKeysHeldDuringTheDropReachTheListener) {
    ASSERT_TRUE(HfcOleInit());
    window_->RegisterDropTarget();
    ASSERT_NE(window_->GetDropTarget(), nullptr);
    struct Case {
        std::vector<UINT> keys;
        int mod;
    } const cases[] = {{{}, 0},
                       {{VK_SHIFT}, kHfcModShift},
                       {{VK_CONTROL}, kHfcModCtrl},
                       {{VK_MENU}, kHfcModAlt},
                       {{VK_SHIFT, VK_CONTROL, VK_MENU}, kHfcModShift | kHfcModCtrl | kHfcModAlt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mod);
        for (UINT vk : c.keys)
            Win32Test::KeyDown(vk);
        Pump();
        Log().clear();
        Win32Test::DropFiles(hwnd_, 70, 80, {"/tmp/a"});
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().back().what, "Drop");
        EXPECT_EQ(Log().back().mod, c.mod);
        for (UINT vk : c.keys)
            Win32Test::KeyUp(vk);
        Pump();
    }
}

TEST_F(DropOnWindow, ClosingTheWindowGivesTheRegistrationBackAndSilencesADragInProgress) {
    ASSERT_TRUE(HfcOleInit());
    window_->RegisterDropTarget();
    CHfcDragWin32DropTarget* target = window_->GetDropTarget();
    ASSERT_NE(target, nullptr);
    // A drag in progress holds the target, as OLE does between its calls.
    target->AddRef();
    TestDataObject data({FileOffer({"/tmp/a"})});
    DWORD effect = kOffered;
    target->DragEnter(&data, 0, POINTL{0, 0}, &effect);
    Log().clear();

    DestroyWindow(hwnd_); // WM_DESTROY: every layer and the drop target go
    hwnd_ = nullptr;
    EXPECT_EQ(window_->GetDropTarget(), nullptr);
    // The drag ends later: nobody hears of it, even with a layer listed again,
    // and the last holder frees it.
    ASSERT_TRUE(window_->AddLayer(layer_, false));
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_TRUE(Log().empty());
    window_->RemoveLayer(layer_, false);
    EXPECT_EQ(target->Release(), 0u);
}

// ---- a drop from another X client -------------------------------------------------------

// The X window of a top-level of ours, found by its title.
::Window TopLevelNamed(::Display* d, const char* title) {
    ::Window root, parent, *children = nullptr;
    unsigned n = 0;
    ::Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Services the window's queue until the condition holds (a minute at most:
// a busy machine may be slow).
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump();
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the other client's turn
    }
    return true;
}

TEST_F(DropOnWindow, FilesDraggedFromAnotherXClientReachTheListenerWithDecodedPaths) {
    if (!X11Mode())
        GTEST_SKIP() << "runs on an X server (DRUVE_TEST_DISPLAY=x11)";
    ASSERT_TRUE(HfcOleInit());
    window_->RegisterDropTarget();
    ASSERT_NE(window_->GetDropTarget(), nullptr);

    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    ::Display* d = druve_test::OpenUserConnection(display);
    ASSERT_NE(d, nullptr);
    const ::Window ours = TopLevelNamed(d, "framework");
    druve_test::CloseUserConnection(d);
    ASSERT_NE(ours, 0u);

    POINT at{70, 80};
    ClientToScreen(hwnd_, &at);
    bool accepted = false;
    std::atomic<bool> finished{false};
    druve_test::JoinedThread manager([&, display = std::string(display)] {
        accepted = druve_test::DragFilesWithXdnd(
            display, ours, at.x, at.y,
            "# from the file manager\r\nfile:///home/u/My%20Sounds/Lead%2BPad.DRVpr\r\n"
            "file://localhost/tmp/b.DRVall\r\n");
        finished = true;
    });
    // The queue is served until the other client has had its answer.
    PumpUntil([&] { return finished.load(); });
    manager.join();
    ASSERT_FALSE(control_->paths.empty());
    EXPECT_TRUE(accepted);
    EXPECT_EQ(control_->paths,
              (std::vector<std::string>{"/home/u/My Sounds/Lead+Pad.DRVpr", "/tmp/b.DRVall"}));
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), (Event{"drop", "Drop", 10, 20, 0}));
}

} // namespace
} // namespace hfctest
