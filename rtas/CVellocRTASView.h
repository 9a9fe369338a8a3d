// The view the adaptor gives the host for its plug-in window. It shows the
// module's editor, which lives in the process's child window; the view only
// points to that window, through a link it shares with the process.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "VstChildWindow.h"
#include "rtas/CCustomView.h"

class CVellocRTASView;

// What the process and its view share. The UI lock serialises every use of
// the view and the child window: the host's main thread opens, moves and
// closes the editor, while a module may ask for a new window size from a
// thread of its own. The lock is never held while the module or the host is
// called. Either side may go first; each clears its own pointer on the way out.
struct EditorViewLink {
    std::recursive_mutex uiLock;
    CVellocRTASView* view = nullptr;  // the view the host holds, none before and after
    VstChildWindow* window = nullptr; // the process's child window, none once it is gone
};

class CVellocRTASView : public CCustomView {
public:
    CVellocRTASView(const Rect& rect, std::shared_ptr<EditorViewLink> link);
    ~CVellocRTASView() override;

    // Redraws that part of the child window and all its children.
    void InvalidateRect(std::int16_t top, std::int16_t left, std::int16_t bottom,
                        std::int16_t right) override;

private:
    std::shared_ptr<EditorViewLink> m_link;
};
