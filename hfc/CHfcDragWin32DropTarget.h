// The OLE drop target of a framework window. For each drag event it packs what
// is dragged into an HfcDragData (the files of a file drag, or every offered
// format with its data), adds the screen point and the modifier flags, and
// hands it to the window's raw drag operations under the UI entry guard; the
// effect the listeners ask for becomes the drop effect shown to the user.
// OLE calls it on the thread that owns the window. Every event answers S_OK.
#pragma once

#include <atomic>
#include <vector>

#include "win32/Win32Ole.h"

class CHfcDragListener;
struct HfcDragData;

class CHfcDragWin32DropTarget : public IDropTarget {
public:
    // Reports to the listener (not owned) the drags over the window. Starts
    // with no references; RegisterDragDrop and each holder count their own.
    CHfcDragWin32DropTarget(HWND hwnd, CHfcDragListener* listener);
    virtual ~CHfcDragWin32DropTarget();
    CHfcDragWin32DropTarget(const CHfcDragWin32DropTarget&) = delete;
    CHfcDragWin32DropTarget& operator=(const CHfcDragWin32DropTarget&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    // The last release deletes the target.
    ULONG Release() override;
    HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    // Registers the target on its window (RegisterDragDrop).
    HRESULT Register();
    // Takes the registration back and stops reporting: a drag in progress that
    // still holds the target reaches no listener after this.
    void Revoke();

    // Fills the items: the files when the data object offers them, otherwise
    // every format of the enumeration whose data arrives. The data of those
    // formats stays locked until ReleaseReadData.
    void ReadDataObject(IDataObject* data, IEnumFORMATETC* formats, HfcDragData* drag);
    // Unlocks and releases what ReadDataObject kept.
    void ReleaseReadData();

    CHfcDragListener* GetListener() const { return m_listener; }
    HWND GetHwnd() const { return m_hwnd; }
    bool HasDragImageService() const { return m_helper != nullptr; }

private:
    enum class Event { Enter, Over, Drop };
    HRESULT Deliver(Event event, IDataObject* data, DWORD keyState, POINTL point, DWORD* effect);

    std::atomic<ULONG> m_refs{0};
    IDataObject* m_dataObject = nullptr; // the drag in progress; not referenced
    CHfcDragListener* m_listener = nullptr;
    HWND m_hwnd = nullptr;
    IDropTargetHelper* m_helper = nullptr; // the drag-image service; may be absent
    bool m_registered = false;
    bool m_destroying = false;
    std::vector<STGMEDIUM> m_media; // storage of the formats read, released after the call
};
