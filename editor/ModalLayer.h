// The layer over the main screen that hosts one browser or dialog page. It
// dims the window, and a press that none of its children takes sets its
// close flag; the root screen's idle step closes it then.
//
// Threads: the flag is set on the window thread (a press, a page's EndModal)
// and read by the idle step; both hold the UI lock, the flag is atomic all
// the same.
#pragma once

#include <atomic>

#include "pageframework/IModalHost.h"
#include "pageframework/QJLayerBase.h"

class CTabPageLayer;

class ModalLayer : public QJLayerBase, public IModalHost {
public:
    static constexpr unsigned kDimColour = 0x80000000u;

    ModalLayer() = default;
    ~ModalLayer() override = default;

    void SetCloseFlag(bool close) override { m_close.store(close); }
    bool GetCloseFlag() const override { return m_close.load(); }

    // The page shown in the layer (not owned here), or null.
    void SetHostedPage(CTabPageLayer* page) { m_page = page; }
    CTabPageLayer* GetHostedPage() const { return m_page; }

    void DrawBackground(CHfcDrawContext* context) override;
    // A press outside every child hides the children and asks for the layer
    // to close; a press inside a child's rectangle is left unhandled.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;

private:
    std::atomic<bool> m_close{false};
    CTabPageLayer* m_page = nullptr;
};
