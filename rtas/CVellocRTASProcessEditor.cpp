// The adaptor process's editor: the module's editor opened in a child window
// inside the host's plug-in window, its idle, and the module's resize requests.
#include "CVellocRTASProcess.h"
#include "DebugOutput.h"
#include "rtas/DaeServices.h"
#include "rtas/DigiExt.h"

namespace {

using UiLock = std::lock_guard<std::recursive_mutex>;

void EditorSize(VstPluginHolder& plugin, int* width, int* height) {
    ERect rect{};
    if (vsthostimpl::EditGetRect(plugin, &rect)) {
        *width = rect.right - rect.left;
        *height = rect.bottom - rect.top;
    } else {
        *width = *height = 0;
    }
}

void PutLE16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLE32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

void CVellocRTASProcess::GetEditorSize(Rect* rect) {
    if (!rect)
        return;
    ERect answer{};
    if (EditGetRect(m_plugin, &answer))
        *rect = Rect{answer.top, answer.left, answer.bottom, answer.right};
    else
        *rect = Rect{0, 0, 0, 0};
}

CCustomView* CVellocRTASProcess::CreateEditorView() {
    int width = 0, height = 0;
    EditorSize(m_plugin, &width, &height);
    const Rect rect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
    return new CVellocRTASView(rect, m_link);
}

// The editor is open exactly while the host has set a port: the first port
// creates the child window and opens the editor in it, later ports only move
// it, and no port closes the editor and removes the window.
void CVellocRTASProcess::AttachEditor(GrafPtr port) {
    CEffectProcess::AttachEditor(port);
    m_editorPort = port;
    if (!port) {
        EditClose(m_plugin);
        UiLock lock(m_link->uiLock);
        m_childWindow.Destroy();
        return;
    }
    std::int16_t v = 0, h = 0;
    DigiExt_GetPortOrigin(port, &v, &h);
    int width = 0, height = 0;
    EditorSize(m_plugin, &width, &height);
    const int x = -h, y = -v;
    HWND window = nullptr;
    {
        UiLock lock(m_link->uiLock);
        if (m_childWindow.GetHandle()) {
            m_childWindow.Move(x, y, width, height);
            return;
        }
        if (m_childWindow.Create(DigiExt_GetPortNativeWindow(port), x, y, width, height))
            window = m_childWindow.GetHandle();
        else
            DebugLog("failed to create the VST editor window\n");
    }
    // The module may ask for a new size while it opens: the lock is not held here.
    if (!EditOpen(m_plugin, window))
        DebugLog("failed to open the VST editor\n");
}

ComponentResult CVellocRTASProcess::IdleEditor() {
    const ComponentResult kitAnswer = CEffectProcess::IdleEditor();
    if (!m_editorPort)
        return kitAnswer;
    return static_cast<ComponentResult>(EditIdle(m_plugin));
}

// The module wants its window width x height: the view grows or shrinks from
// its top-left corner, the host is told to resize its plug-in window, and the
// child window keeps its place with the new size.
std::intptr_t CVellocRTASProcess::SizeWindow(std::int32_t width, std::intptr_t height) {
    {
        UiLock lock(m_link->uiLock);
        if (m_link->view) {
            Rect rect{};
            m_link->view->GetRect(&rect);
            rect.right = static_cast<std::int16_t>(rect.left + width);
            rect.bottom = static_cast<std::int16_t>(rect.top + height);
            m_link->view->SetRect(rect);
        }
    }
    // The window-resize token of the host engine: this process's id, what to
    // do ('SETV' 'WNRS'), from whom ('DGDN' 'Proc'), the id again, and the
    // token's size in its 16-bit word at 36.
    std::uint8_t token[kResizeTokenSize] = {};
    const std::uint32_t id = GetHostEngineID();
    PutLE32(token + 0, id);
    PutLE32(token + 4, KitFourCC("SETV"));
    PutLE32(token + 8, KitFourCC("WNRS"));
    PutLE32(token + 12, KitFourCC("DGDN"));
    PutLE32(token + 16, KitFourCC("Proc"));
    PutLE32(token + 20, id);
    PutLE16(token + 30, 0);
    PutLE16(token + 36, static_cast<std::uint16_t>(kResizeTokenSize));
    FicSDSDispatchToken(token);
    {
        UiLock lock(m_link->uiLock);
        int x = 0, y = 0, oldWidth = 0, oldHeight = 0;
        m_childWindow.GetPlacement(&x, &y, &oldWidth, &oldHeight);
        m_childWindow.Move(x, y, width, static_cast<int>(height));
    }
    return 1;
}
