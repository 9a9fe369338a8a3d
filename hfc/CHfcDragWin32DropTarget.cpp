/*
 * Relays OLE's drag callbacks to one listener. Enter, over and drop first inform the drag-image
 * helper and then share Deliver, which reads the data object into items, calls the matching raw
 * handler under the UI lock and translates the effect it asked for; leave has no data and calls
 * the listener directly. The data object is remembered at enter because DragOver is not given one,
 * and forgotten at drop, leave or revoke. Memory locked while reading stays valid until the
 * handler has returned.
 */
#include "hfc/CHfcDragWin32DropTarget.h"

#include <cstring>

#include "base/CHfcUiLock.h"
#include "hfc/CHfcDragListener.h"
#include "hfc/CHfcMouse.h"
#include "hfc/HfcDragData.h"
#include "hfc/HfcOle.h"
#include "hfc/HfcTypes.h"

namespace {

// The effect a listener asks for (0 none, 1 move, 2 copy, 3 link) as OLE's.
DWORD OleEffect(int requested) {
    // Any other number counts as none, so no undefined effect bits reach OLE.
    switch (requested) {
    case 1:
        return DROPEFFECT_MOVE;
    case 2:
        return DROPEFFECT_COPY;
    case 3:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

void ReleaseMedia(std::vector<STGMEDIUM>& media) {
    for (STGMEDIUM& medium : media) {
        // ReadDataObject left each medium locked, so the lock is undone before the memory is given
        // up.
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    media.clear();
}

} // namespace

CHfcDragWin32DropTarget::CHfcDragWin32DropTarget(HWND hwnd, CHfcDragListener* listener)
    : m_listener(listener), m_hwnd(hwnd) {
    void* helper = nullptr;
    // Needs COM initialised on this thread. On failure m_helper stays null and drags are still
    // reported, just without the drag image.
    if (SUCCEEDED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IDropTargetHelper, &helper)))
        m_helper = static_cast<IDropTargetHelper*>(helper);
}

CHfcDragWin32DropTarget::~CHfcDragWin32DropTarget() {
    // Revoking makes OLE let go of its reference; this object is already on
    // its way out, so that release must not delete it a second time.
    m_destroying = true;
    if (m_helper) {
        m_helper->Release();
        m_helper = nullptr;
    }
    Revoke();
    ReleaseReadData();
}

HRESULT CHfcDragWin32DropTarget::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *out = static_cast<IDropTarget*>(this);
        // By COM's rule the pointer handed out carries its own reference, which the caller gives
        // back through Release.
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CHfcDragWin32DropTarget::AddRef() {
    return ++m_refs;
}

ULONG CHfcDragWin32DropTarget::Release() {
    // A plain decrement at 0 would wrap the unsigned count to its maximum. The loop lowers only a
    // count it has seen above 0; a failed exchange reloads current, which is then tested again.
    ULONG current = m_refs.load();
    do {
        if (current == 0)
            return 0; // a release too many counts nothing
    } while (!m_refs.compare_exchange_weak(current, current - 1));
    const ULONG now = current - 1;
    // The result sits in a local because no member may be read once the object is deleted.
    if (now == 0 && !m_destroying)
        delete this;
    return now;
}

HRESULT CHfcDragWin32DropTarget::Register() {
    if (m_registered)
        return DRAGDROP_E_ALREADYREGISTERED;
    // OLE must be initialised on this thread. On success OLE holds a reference to the target until
    // RevokeDragDrop.
    const HRESULT hr = RegisterDragDrop(m_hwnd, this);
    m_registered = SUCCEEDED(hr);
    return hr;
}

void CHfcDragWin32DropTarget::Revoke() {
    m_listener = nullptr;
    m_dataObject = nullptr;
    if (!m_registered)
        return;
    // The flag falls first because OLE's release inside RevokeDragDrop may be the last one and
    // delete this object. The destructor's own Revoke then finds nothing to do, and no member may
    // be touched after the call.
    m_registered = false;
    RevokeDragDrop(m_hwnd);
}

HRESULT CHfcDragWin32DropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                           DWORD* effect) {
    // The helper sees the effect as OLE passed it in, since the listener has not chosen yet.
    if (m_helper) {
        POINT p{point.x, point.y};
        m_helper->DragEnter(m_hwnd, data, &p, effect ? *effect : DROPEFFECT_NONE);
    }
    // Kept without a reference, so it may be used only while the drag lasts.
    m_dataObject = data;
    return Deliver(Event::Enter, data, keyState, point, effect);
}

HRESULT CHfcDragWin32DropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (m_helper) {
        POINT p{point.x, point.y};
        m_helper->DragOver(&p, effect ? *effect : DROPEFFECT_NONE);
    }
    return Deliver(Event::Over, m_dataObject, keyState, point, effect);
}

HRESULT CHfcDragWin32DropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point,
                                      DWORD* effect) {
    if (m_helper) {
        POINT p{point.x, point.y};
        m_helper->Drop(data, &p, effect ? *effect : DROPEFFECT_NONE);
    }
    const HRESULT hr = Deliver(Event::Drop, data, keyState, point, effect);
    m_dataObject = nullptr; // the drag is over
    return hr;
}

HRESULT CHfcDragWin32DropTarget::DragLeave() {
    if (m_helper)
        m_helper->DragLeave();
    m_dataObject = nullptr;
    CHfcDragContext* context = HfcGetDragContext();
    if (!m_listener || !context)
        return S_OK;
    CHfcUiLock ui;
    m_listener->OnRawDragLeave(context);
    return S_OK;
}

HRESULT CHfcDragWin32DropTarget::Deliver(Event event, IDataObject* data, DWORD keyState,
                                         POINTL point, DWORD* effect) {
    DWORD unused = DROPEFFECT_NONE;
    // With a local to write to, the code below need not test the caller's pointer again.
    if (!effect)
        effect = &unused;
    CHfcDragContext* context = HfcGetDragContext();
    if (!m_listener || !context)
        return S_OK; // the effect stays as it came
    const int mod = HfcModifiersFromKeyState(keyState);

    IEnumFORMATETC* formats = nullptr;
    if (!data || FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || !formats) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    HfcDragData drag;
    drag.CreateImage(32, 32);
    // Only the enter event goes out with the mark unset; over and drop both carry it.
    if (event != Event::Enter)
        drag.repeat = 1;
    ReadDataObject(data, formats, &drag);
    // The enumerator came with a reference for the caller, given back as soon as the items are
    // read.
    formats->Release();
    // The media of this event are kept apart: a listener that runs a modal
    // loop may see another drag event read and release its own meanwhile.
    std::vector<STGMEDIUM> media;
    media.swap(m_media);

    // Stays 0, which becomes no effect, when the listener is gone or its handler writes nothing.
    // The handler's bool answer is not used.
    int requested = 0;
    {
        CHfcUiLock ui;
        // The listener may be gone by now when the window revoked the target
        // from inside a nested event.
        if (CHfcDragListener* listener = m_listener) {
            switch (event) {
            case Event::Enter:
                listener->OnRawDragEnter(context, &drag, point.x, point.y, mod, &requested);
                break;
            case Event::Over:
                listener->OnRawDragOver(context, &drag, point.x, point.y, mod, &requested);
                break;
            case Event::Drop:
                listener->OnRawDrop(context, &drag, point.x, point.y, mod, &requested);
                break;
            }
        }
    }
    // Items may point into the locked memory, so they are cleared before the media are released.
    drag.Clear();
    ReleaseMedia(media);
    *effect = OleEffect(requested);
    return S_OK;
}

void CHfcDragWin32DropTarget::ReadDataObject(IDataObject* data, IEnumFORMATETC* formats,
                                             HfcDragData* drag) {
    if (!data || !drag)
        return;
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // When files are offered, they are the only items; the other formats of the same drag are not
    // read.
    if (data->GetData(&files, &medium) == S_OK) {
        auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = drop ? DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0) : 0;
        for (UINT i = 0; i < count; ++i) {
            HfcDragItem item;
            item.format = CF_HDROP;
            item.index = static_cast<std::int32_t>(i);
            DragQueryFileA(drop, i, item.path, sizeof item.path);
            drag->AddItem(item);
        }
        if (drop)
            GlobalUnlock(medium.hGlobal);
        // Can go at once, because the paths were copied into the items; the formats below must
        // keep their memory.
        ReleaseStgMedium(&medium);
        return;
    }
    if (!formats)
        return;
    // The enumerator may have been advanced by the caller, so it starts again from the first
    // format.
    formats->Reset();
    FORMATETC format{};
    ULONG fetched = 0;
    while (formats->Next(1, &format, &fetched) == S_OK && fetched == 1) {
        STGMEDIUM got{};
        if (data->GetData(&format, &got) != S_OK)
            continue; // a format whose data cannot be had is skipped
        if (got.tymed != TYMED_HGLOBAL || !got.hGlobal) {
            ReleaseStgMedium(&got); // only global memory can be locked
            continue;
        }
        HfcDragItem item;
        item.format = format.cfFormat;
        item.data = GlobalLock(got.hGlobal);
        item.size = static_cast<std::uint32_t>(GlobalSize(got.hGlobal));
        // An lindex of -1 stands for the whole content, so the item gets its position instead: 2
        // when two items are already there.
        item.index = format.lindex == -1 ? drag->GetItemCount() : format.lindex;
        drag->AddItem(item);
        // From here m_media owns the medium, locked, until ReleaseMedia; item.data is valid only
        // that long.
        m_media.push_back(got);
    }
}

void CHfcDragWin32DropTarget::ReleaseReadData() {
    // Swapping first leaves m_media empty, so a nested call cannot release the same media twice.
    std::vector<STGMEDIUM> media;
    media.swap(m_media);
    ReleaseMedia(media);
}
