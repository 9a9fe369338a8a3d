/*
 * Builds a page with a Scale pane of drop-down lists above a lower bar of four tab pages, for
 * section kind 0 or 4. OnCreate lays out both parts and then hands over to the base class. The
 * shared class does the layout, while two small subclasses supply the parameter ids, the layout
 * keys, the tab page class and the page menu. Controls start hidden and are registered with both
 * the page and a container. OnMoved brings the tab pages into the window once there is one.
 */
#include "pages/combimulti/CombiMultiTrackParamLayer.h"

#include "controls/CTabControl.h"
#include "controls/QJControlContainer.h"
#include "controls/QJControlCreater.h"
#include "controls/QJDropdownList.h"
#include "controls/QJStaticText.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcWindow.h"
#include "hfc/ImageCache.h"
#include "hfc/PageLayoutTable.h"
#include "pages/combimulti/CMultiTrackParamTabPageLayer.h"
#include "pages/combimulti/CombiMultiPageMenus.h"

namespace {

constexpr int kScaleListClass = 0; // "DropdownList_154X13"
constexpr int kSmallListClass = 7; // "DropdownList_40X13"

CHfcBmp* Image(const char* name) {
    ImageCache* cache = GetImageCache();
    return cache ? cache->GetImage(name) : nullptr;
}

} // namespace

// A width or height of 0 or less takes the size of the background image, or 0 when that image is
// missing; the title pane is made this way. The container is handed to the page, so callers use
// the pointer without deleting it.
QJControlContainer* CombiMultiTrackParamLayer::MakeContainer(const char* image, int x, int y, int w,
                                                             int h) {
    auto* pane = new QJControlContainer;
    pane->owner = this;
    pane->background = Image(image);
    const int width = w > 0 ? w : pane->background ? pane->background->Width() : 0;
    const int height = h > 0 ? h : pane->background ? pane->background->Height() : 0;
    pane->rect.Set(x, y, x + width, y + height);
    AddOwnedChild(pane);
    return pane;
}

// A null control is skipped, so the result of a Create call can be passed straight in.
void CombiMultiTrackParamLayer::Place(CHfcControl* control, QJControlContainer* container) {
    if (!control)
        return;
    AddControl(control, false);
    control->SetListener(this);
    control->Show(false);
    container->AddControl(control);
}

bool CombiMultiTrackParamLayer::OnCreate() {
    CreateScalePane();
    CreateTabPages();
    return CombiMultiLayerBase::OnCreate();
}

void CombiMultiTrackParamLayer::OnMoved(int x, int y) {
    // The page is created before its tab control puts it on the window; its
    // tab pages join the window with it.
    if (CHfcWindow* window = GetWindow(); window && m_ownTab)
        for (int i = 0; i < m_ownTab->GetPageCount(); ++i)
            if (ITabPage* page = m_ownTab->GetPage(i))
                window->AddLayer(page->GetTabPageLayer(), false);
    CombiMultiLayerBase::OnMoved(x, y);
}

void CombiMultiTrackParamLayer::CreateScalePane() {
    QJControlContainer* title = MakeContainer("Container_Horizontal_1", 9, 5, 0, 0);
    QJControlCreater titleCreater(title->background, title->rect.left, title->rect.top);
    Place(titleCreater.CreateLabel(5, 5, "Scale", 50, 13, 1, 0, 1, -1), title);

    const int bodyWidth = Image("Container_Base") ? Image("Container_Base")->Width() : 0;
    // The body hangs directly below the title, so its top follows the height of the title image.
    QJControlContainer* body =
        MakeContainer("Container_Base", 9, title->rect.bottom, bodyWidth, 34);
    QJControlCreater creater(body->background, body->rect.left, body->rect.top);
    Place(creater.CreateLabel(8, 9, "Type", 40, 13, 0, 0, 1, -1), body);
    Place(creater.CreateLabel(258, 9, "Key", 30, 13, 0, 0, 1, -1), body);
    Place(creater.CreateLabel(378, 9, "Random", 40, 13, 0, 0, 1, -1), body);
    struct List {
        int x, widthClass, role;
    };
    for (const List& l : {List{48, kScaleListClass, 0}, List{288, kSmallListClass, 1},
                          List{418, kSmallListClass, 2}}) {
        // The parameter id doubles as the control's id. The binding has to come before the update,
        // which works on the bound parameter.
        const int id = GetParamId(l.role);
        QJDropdownList* list = creater.CreateDropdownList(l.x, 9, l.widthClass, id);
        if (!list)
            continue;
        Place(list, body);
        BindControl(list, GetSectionKind(), id);
        UpdateBoundControl(list, true);
    }
}

void CombiMultiTrackParamLayer::CreateTabPages() {
    if (!CreateTabBar("Tab_Low_Combi_TimbreParam", 63, 76) || !m_ownTab)
        return;
    PageLayoutTable* table = GetPageLayoutTable();
    const int* keys = TabLayoutKeys();
    for (int i = 0; i < kTabCount; ++i) {
        const PageLayoutRecord* record = table ? table->FindPageLayout(keys[i]) : nullptr;
        CTabPageLayer* page = NewTabPage();
        page->SetSectionKind(GetSectionKind());
        // A page without a layout record, or one that cannot be created, has not reached the tab
        // control yet, so it is deleted here and the loop goes on with the next tab. The window
        // may still be null at this point, which OnMoved makes up for.
        if (!record || !page->CreateFromLayout(record, GetWindow(), "Background_SubTab_Middle")) {
            delete page;
            continue;
        }
        m_ownTab->AddPage(GetWindow(), page);
    }
}

// ---- the twins --------------------------------------------------------------------------

namespace {

// Tab order is not numeric order: the first tab uses key 1081 and the next three use 1078 to 1080.
// The multi keys follow the same pattern.
constexpr int kCombiTabs[CombiMultiTrackParamLayer::kTabCount] = {1081, 1078, 1079, 1080};
constexpr int kMultiTabs[CombiMultiTrackParamLayer::kTabCount] = {1098, 1095, 1096, 1097};

} // namespace

CombiTimbreParamLayer::CombiTimbreParamLayer(W35807::IRemoteSynth* synth)
    : CombiMultiTrackParamLayer(synth, 0, false) {}

void CombiTimbreParamLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendCombiPageMenu(GetSynth(), items);
}

// Roles 0, 1 and 2 give 259, 260 and 261.
int CombiTimbreParamLayer::GetParamId(int role) {
    return role >= 0 && role <= 2 ? 259 + role : -1;
}

const int* CombiTimbreParamLayer::TabLayoutKeys() const {
    return kCombiTabs;
}

CTabPageLayer* CombiTimbreParamLayer::NewTabPage() {
    return new CTabPageLayer(GetSynth(), "");
}

MultiTimbreParamLayer::MultiTimbreParamLayer(W35807::IRemoteSynth* synth)
    : CombiMultiTrackParamLayer(synth, 4, true) {}

void MultiTimbreParamLayer::AppendPageMenuItems(std::vector<PageMenuItem>& items) {
    AppendMultiPageMenu(items);
}

// Here the role is the parameter id itself.
int MultiTimbreParamLayer::GetParamId(int role) {
    return role >= 0 && role <= 2 ? role : -1;
}

const int* MultiTimbreParamLayer::TabLayoutKeys() const {
    return kMultiTabs;
}

CTabPageLayer* MultiTimbreParamLayer::NewTabPage() {
    return new CMultiTrackParamTabPageLayer(GetSynth(), "");
}
