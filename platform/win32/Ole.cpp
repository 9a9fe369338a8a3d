// OLE drag and drop of files: drop target registrations, the file data object
// that carries a drop, HDROP lists and global memory.
#include <atomic>
#include <cstring>
#include <map>

#include "Display.h"
#include "UserInternal.h"
#include "Win32Ole.h"

using namespace win32user;

// Carries files from a drag to the IDropTarget registered for the window under the pointer. Drags
// from the display enter through DeliverDragOver, DeliverDrop and DeliverDragLeave, which queue
// their work on the root window's own thread and share one session; DropFiles drives a target
// directly and leaves that session alone. The paths travel in a data object whose GetData packs
// them into a global memory block, and DragQueryFileA reads them back out of it. Registrations,
// the session and the memory blocks each have their own mutex. A target can be registered only
// after OleInitialize.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_DragDropHelper = {
    0x4657278A, 0x411B, 0x11D2, {0x83, 0x9A, 0x00, 0xC0, 0x4F, 0xD9, 0x18, 0xD0}};
const IID IID_IDropTargetHelper = {
    0x4657278B, 0x411B, 0x11D2, {0x83, 0x9A, 0x00, 0xC0, 0x4F, 0xD9, 0x18, 0xD0}};

// Compares all 16 bytes at once. A GUID is 4 + 2 + 2 + 8 bytes with no padding between them, so
// equal identifiers have equal memory.
bool IsEqualIID(REFIID a, REFIID b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

namespace {

std::mutex gTargets;
std::map<HWND, IDropTarget*> gTargetTable;
std::atomic<int> gOleCount{0};

// The vector is sized once in GlobalAlloc and must not grow or shrink afterwards: its data address
// is a key in gByData and is what GlobalLock hands to callers.
struct GlobalBlock {
    std::vector<std::uint8_t> bytes;
    // Only counted for the answer of GlobalUnlock; it does not keep GlobalFree from deleting the
    // block.
    int locks = 0;
};

// The one format of a file drop.
class FormatEnum final : public IEnumFORMATETC {
public:
    explicit FormatEnum(FORMATETC format) : format_(format) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumFORMATETC)) {
            *out = static_cast<IEnumFORMATETC*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    // The count starts at 1 for whoever created the object, and the private destructor leaves
    // Release as the way to end it. The new count is kept in a local because refs_ is gone after
    // the delete.
    ULONG Release() override {
        const ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }
    // Answers S_OK only when it delivered exactly as many formats as were asked for. On a fresh
    // enumerator Next(1) gives one format and S_OK, and a second Next(1) gives none and S_FALSE.
    // Next(2) on a fresh one also hands out the one format but answers S_FALSE, so the caller must
    // look at fetched.
    HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        ULONG n = 0;
        if (count > 0 && formats && next_ == 0) {
            formats[0] = format_;
            next_ = n = 1;
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    // Position 1 is the end of the list, so Skip(1) from the start still succeeds while Skip(2)
    // answers S_FALSE. Next delivers nothing from any position other than 0.
    HRESULT Skip(ULONG count) override {
        next_ += count;
        return next_ <= 1 ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }
    // The copy continues from the same position but has its own reference count of 1, which the
    // caller must release.
    HRESULT Clone(IEnumFORMATETC** out) override {
        if (!out)
            return E_INVALIDARG;
        auto* c = new FormatEnum(format_);
        c->next_ = next_;
        *out = c;
        return S_OK;
    }

private:
    ~FormatEnum() = default;
    FORMATETC format_;
    std::atomic<ULONG> refs_{1};
    ULONG next_ = 0;
};

} // namespace

namespace win32user {

// A list of files being dragged, offered as CF_HDROP.
class FileDataObject final : public IDataObject {
public:
    explicit FileDataObject(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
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
    // Builds a new block at each call: a DROPFILES header, the zero-terminated paths one after
    // another, and one more zero that ends the list. The block belongs to the caller; since the
    // medium names no pUnkForRelease, ReleaseStgMedium frees it with GlobalFree.
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium)
            return E_INVALIDARG;
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        // The extra 1 is the zero that ends the list. For "/a" and "/bc" the size is the header
        // plus 1 + 3 + 4 = 8 bytes.
        std::size_t size = sizeof(DROPFILES) + 1;
        for (const std::string& p : paths_)
            size += p.size() + 1;
        HGLOBAL h = GlobalAlloc(GHND, size);
        if (!h)
            return E_OUTOFMEMORY;
        auto* bytes = static_cast<std::uint8_t*>(GlobalLock(h));
        // The first field is the offset at which the paths start, just behind the header;
        // DragQueryFileA begins its walk there. The last field, FALSE, marks the paths as
        // single-byte text.
        DROPFILES header{sizeof(DROPFILES), POINT{0, 0}, FALSE, FALSE};
        std::memcpy(bytes, &header, sizeof header);
        std::size_t at = sizeof(DROPFILES);
        // Copies each path with its own zero. The zero that ends the list is not written here:
        // GlobalAlloc has already cleared the block.
        for (const std::string& p : paths_) {
            std::memcpy(bytes + at, p.c_str(), p.size() + 1);
            at += p.size() + 1;
        }
        GlobalUnlock(h);
        *medium = STGMEDIUM{TYMED_HGLOBAL, h, nullptr};
        return S_OK;
    }
    HRESULT QueryGetData(FORMATETC* format) override {
        if (!format)
            return E_INVALIDARG;
        // tymed is a set of bits, so a caller that accepts several media matches as long as global
        // memory is among them. The format and the aspect must match exactly.
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) &&
                       format->dwAspect == DVASPECT_CONTENT
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (!out)
            return E_INVALIDARG;
        if (direction != DATADIR_GET) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = new FormatEnum(FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return S_OK;
    }

private:
    ~FileDataObject() = default;
    std::vector<std::string> paths_;
    std::atomic<ULONG> refs_{1};
};

IDataObject* MakeFileDataObject(std::vector<std::string> paths) {
    return new FileDataObject(std::move(paths));
}

// Finds the window under the point, then climbs through its parents to the nearest one with a
// registered target, so a child without a target drops onto its ancestor's. The target comes back
// with a reference the caller must release. When there is none the answer is null and *window is
// left untouched. Must be called without gWindows or gTargets held.
IDropTarget* DropTargetAt(HWND root, POINT rootPoint, HWND* window) {
    HWND hit;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        hit = HitTest(root, rootPoint);
    }
    // Held for the whole climb, so that a concurrent ForgetDropTarget cannot drop the table's
    // reference before AddRef has taken one for the caller. gWindows is taken inside it below;
    // code that holds gWindows must therefore not take gTargets, or the two orders could deadlock.
    std::lock_guard<std::mutex> targets(gTargets);
    for (HWND h = hit; h;) {
        auto it = gTargetTable.find(h);
        if (it != gTargetTable.end()) {
            it->second->AddRef();
            *window = h;
            return it->second;
        }
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(h);
        h = w ? w->parent : nullptr;
    }
    return nullptr;
}

// Takes the entry out under the lock but releases the target after it, since the last Release runs
// the target's own destructor, which may call back into this layer. A window without a target is
// simply ignored.
void ForgetDropTarget(HWND hwnd) {
    IDropTarget* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(gTargets);
        auto it = gTargetTable.find(hwnd);
        if (it == gTargetTable.end())
            return;
        target = it->second;
        gTargetTable.erase(it);
    }
    target->Release();
}

// Translates the keys and buttons held now into the MK_ bits that drop targets are given. The
// middle button and Alt are not reported.
DWORD DragKeyState() {
    DWORD keys = 0;
    if (GetAsyncKeyState(VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_SHIFT))
        keys |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL))
        keys |= MK_CONTROL;
    return keys;
}

} // namespace win32user

namespace {

// The drag from another client in progress (one at a time): its files, and the
// target that last heard of it. Targets are called without the lock.
struct DragSession {
    HWND root = nullptr;
    std::vector<std::string> files;
    IDataObject* data = nullptr;
    IDropTarget* target = nullptr;
};
std::mutex gSession;
DragSession gDrag;

// Empties the session under the lock and gives up its references outside it, so a target may call
// back in. A second call finds null pointers and does nothing. With leave set the target hears
// DragLeave; after a Drop it must not, because Drop already ended the drag for it.
void EndSession(bool leave) {
    IDropTarget* target;
    IDataObject* data;
    {
        std::lock_guard<std::mutex> lock(gSession);
        target = gDrag.target;
        data = gDrag.data;
        gDrag = DragSession{};
    }
    if (target) {
        if (leave)
            target->DragLeave();
        target->Release();
    }
    if (data)
        data->Release();
}

POINT RootPoint(HWND root, POINT screen) {
    POINT p = screen;
    ScreenToClient(root, &p);
    return p;
}

} // namespace

namespace win32user {

// Turns a stream of pointer positions into the calls a target expects: DragEnter when the target
// changes, DragOver while it stays the same, and DragLeave to the one left behind. The work runs
// on the thread that owns root, and each position is answered through DragReply, with
// DROPEFFECT_NONE when no target is under the pointer.
void DeliverDragOver(HWND root, POINT screen, std::vector<std::string> files) {
    RunOnOwner(root, [root, screen, files = std::move(files)]() mutable {
        HWND window = nullptr;
        IDropTarget* target = DropTargetAt(root, RootPoint(root, screen), &window);
        IDropTarget* previous;
        IDataObject* data;
        {
            std::lock_guard<std::mutex> lock(gSession);
            if (gDrag.root != root || !gDrag.data) {
                gDrag.root = root;
                gDrag.files = files;
                gDrag.data = MakeFileDataObject(files);
            }
            // The reference from DropTargetAt passes to the session, and the session's old one
            // passes to previous, released below. When both are the same target, one of its two
            // references goes and the session keeps the other.
            previous = gDrag.target;
            gDrag.target = target;
            data = gDrag.data;
            data->AddRef();
        }
        // The left button is added whatever the key state says, as a drag in progress implies it
        // is down.
        const DWORD keys = DragKeyState() | MK_LBUTTON;
        const POINTL at{screen.x, screen.y};
        const DWORD offered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
        DWORD effect = DROPEFFECT_NONE;
        if (previous && previous != target)
            previous->DragLeave();
        if (target) {
            // effect goes in as the set of allowed effects and comes back as the target's choice;
            // the reply masks it with offered so that no other bits get through.
            effect = offered;
            if (previous != target)
                target->DragEnter(data, keys, at, &effect);
            else
                target->DragOver(keys, at, &effect);
        }
        if (previous)
            previous->Release();
        data->Release();
        TheDisplay().DragReply(root, effect & offered, false);
    });
}

// Drops on the target that the last DeliverDragOver left in the session, without a new hit test:
// screen only tells the target where. If the session belongs to another root, or no target was
// under the pointer, nothing is dropped and the reply is DROPEFFECT_NONE.
void DeliverDrop(HWND root, POINT screen) {
    RunOnOwner(root, [root, screen] {
        IDropTarget* target;
        IDataObject* data;
        {
            std::lock_guard<std::mutex> lock(gSession);
            target = gDrag.root == root ? gDrag.target : nullptr;
            data = gDrag.root == root ? gDrag.data : nullptr;
            // Own references, so that both objects outlive the Drop call even if the session ends
            // while it runs.
            if (target)
                target->AddRef();
            if (data)
                data->AddRef();
        }
        DWORD effect = DROPEFFECT_NONE;
        if (target && data) {
            effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
            target->Drop(data, DragKeyState(), POINTL{screen.x, screen.y}, &effect);
        }
        if (target)
            target->Release();
        if (data)
            data->Release();
        EndSession(false);
        TheDisplay().DragReply(root, effect, true);
    });
}

void DeliverDragLeave(HWND root) {
    RunOnOwner(root, [] { EndSession(true); });
}

} // namespace win32user

// A medium with pUnkForRelease leaves its memory to that object, so the handle is freed only
// without one. Clearing the medium at the end makes a second release of it do nothing.
void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium)
        return;
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{};
}

// No class can be created here, CLSID_DragDropHelper included; callers have to manage without the
// helper.
HRESULT CoCreateInstance(REFCLSID, IUnknown*, DWORD, REFIID, void** out) {
    if (out)
        *out = nullptr;
    return REGDB_E_CLASSNOTREG;
}

// The count is for the whole process. The first call answers S_OK and nested ones S_FALSE, which
// is also a success code, so callers should test with SUCCEEDED rather than against S_OK.
HRESULT OleInitialize(void*) {
    return gOleCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    if (gOleCount > 0)
        --gOleCount;
}

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
    if (gOleCount == 0)
        return CO_E_NOTINITIALIZED;
    if (!target)
        return E_INVALIDARG;
    if (!IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    {
        std::lock_guard<std::mutex> lock(gTargets);
        if (gTargetTable.count(hwnd))
            return DRAGDROP_E_ALREADYREGISTERED;
        gTargetTable[hwnd] = target;
    }
    target->AddRef();
    return S_OK;
}

// If another thread removes the entry between the check and ForgetDropTarget, the latter finds
// nothing and the target is still released only once.
HRESULT RevokeDragDrop(HWND hwnd) {
    {
        std::lock_guard<std::mutex> lock(gTargets);
        if (!gTargetTable.count(hwnd))
            return DRAGDROP_E_NOTREGISTERED;
    }
    ForgetDropTarget(hwnd);
    return S_OK;
}

namespace {

// Live blocks by handle and by the address their lock answers, so that an
// HDROP may be either (callers pass the locked pointer as often as the handle)
// and a stale handle names nothing.
std::mutex gGlobals;
std::map<const void*, GlobalBlock*> gBlocks; // handle -> block
// Each live block has one entry here and one in gBlocks; GlobalAlloc adds both and GlobalFree
// removes both under one lock.
std::map<const void*, GlobalBlock*> gByData; // locked address -> block

GlobalBlock* BlockOf(const void* handleOrData) { // with gGlobals held
    if (auto it = gBlocks.find(handleOrData); it != gBlocks.end())
        return it->second;
    if (auto it = gByData.find(handleOrData); it != gByData.end())
        return it->second;
    return nullptr;
}

} // namespace

// The flags are ignored. At least one byte is allocated, so that even a request for 0 bytes has a
// data address of its own to serve as a key in gByData; GlobalSize then answers 1.
HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    auto* b = new GlobalBlock;
    b->bytes.assign(std::max<std::size_t>(bytes, 1), 0); // always zeroed
    std::lock_guard<std::mutex> lock(gGlobals);
    gBlocks[b] = b;
    gByData[b->bytes.data()] = b;
    return b;
}

void* GlobalLock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(gGlobals);
    GlobalBlock* b = BlockOf(memory);
    if (!b)
        return nullptr;
    ++b->locks;
    return b->bytes.data();
}

// Answers whether the block is still locked, so FALSE is the normal end and not an error: after
// two locks the first unlock answers TRUE and the second FALSE. An unknown handle also answers
// FALSE.
BOOL GlobalUnlock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(gGlobals);
    GlobalBlock* b = BlockOf(memory);
    if (!b)
        return FALSE;
    if (b->locks > 0)
        --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(gGlobals);
    GlobalBlock* b = BlockOf(memory);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(gGlobals);
    GlobalBlock* b = BlockOf(memory);
    if (!b)
        return memory; // not a block: the call fails
    // Both keys must go before the delete, as the second is read from the block itself. The block
    // is erased by b and not by memory, which may be the locked address.
    gBlocks.erase(b);
    gByData.erase(b->bytes.data());
    delete b;
    return nullptr;
}

// Serves three requests: index 0xFFFFFFFF answers the number of files, a null buffer or zero size
// answers the length of a path without its zero, and otherwise the path is copied, cut to fit, and
// the number of characters copied is answered. "/abc" into a buffer of 3 gives "/a" and 2. An
// index past the end gives 0.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
    std::lock_guard<std::mutex> lock(gGlobals);
    GlobalBlock* b = BlockOf(drop);
    if (!b)
        return 0;
    const std::vector<std::uint8_t>& bytes = b->bytes;
    if (bytes.size() < sizeof(DROPFILES))
        return 0;
    DROPFILES header;
    // Copied out rather than read in place, as the bytes have no alignment guarantee for the
    // structure.
    std::memcpy(&header, bytes.data(), sizeof header);
    // Walk the zero-terminated paths, never past the block.
    std::size_t at = header.pFiles;
    UINT n = 0;
    // An empty string ends the list. A last path whose zero is missing is not counted, because
    // memchr finds no end for it inside the block.
    while (at < bytes.size() && bytes[at] != 0) {
        const void* end = std::memchr(bytes.data() + at, 0, bytes.size() - at);
        if (!end)
            break;
        const std::size_t len = static_cast<const std::uint8_t*>(end) - (bytes.data() + at);
        if (n == index) {
            if (buffer && size > 0) {
                const std::size_t copy = std::min<std::size_t>(len, size - 1);
                std::memcpy(buffer, bytes.data() + at, copy);
                buffer[copy] = '\0';
                return static_cast<UINT>(copy);
            }
            return static_cast<UINT>(len);
        }
        ++n;
        at += len + 1;
    }
    return index == 0xFFFFFFFFu ? n : 0;
}

namespace Win32Test {

// Plays a whole drag at a point in hwnd's client area and answers the effect of the last call that
// reports one: Drop, or DragOver when the drag leaves instead. The target is called on the calling
// thread, not through RunOnOwner.
DWORD DropFiles(HWND hwnd, int x, int y, const std::vector<std::string>& paths, bool drop) {
    HWND root;
    POINT rootPoint;
    {
        std::lock_guard<std::mutex> lock(gWindows);
        Window* w = Find(hwnd);
        if (!w)
            return DROPEFFECT_NONE;
        root = RootOf(hwnd);
        // HitTest wants the point relative to the root: with hwnd at (10, 20) in its root, the
        // point (3, 4) becomes (13, 24). The lock must end before DropTargetAt, which takes
        // gWindows itself.
        const POINT o = OffsetInRoot(w);
        rootPoint = POINT{o.x + x, o.y + y};
    }
    HWND window = nullptr;
    IDropTarget* target = DropTargetAt(root, rootPoint, &window);
    if (!target)
        return DROPEFFECT_NONE;
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    const POINTL at{screen.x, screen.y};
    const DWORD keys = DragKeyState() | MK_LBUTTON;
    const DWORD offered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    IDataObject* data = MakeFileDataObject(paths);
    DWORD effect = offered;
    target->DragEnter(data, keys, at, &effect);
    // Set anew before each call, since the target has overwritten it with its choice and would
    // otherwise see only that as allowed.
    effect = offered;
    target->DragOver(keys, at, &effect);
    if (drop) {
        effect = offered;
        // The left button is taken out of the keys because letting it go is what makes the drop.
        target->Drop(data, keys & ~MK_LBUTTON, at, &effect);
    } else {
        target->DragLeave();
    }
    data->Release();
    target->Release();
    return effect;
}

} // namespace Win32Test
