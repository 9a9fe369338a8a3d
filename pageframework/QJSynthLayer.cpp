/*
 * Ties the controls of a layer to parameters of a remote synth. A binding maps a control's id and
 * tag to a section and a parameter id; edits look up that binding and write to the section, while
 * notifications from synth and sections refresh the bound controls through UpdateControlFromParam.
 * Graph-like controls report edit records instead of texts, and lists of binders are asked to take
 * those. Bindings, per-section reference counts and binder lists are guarded by the control map
 * lock, which these methods take in nested calls. Teardown undoes the sink registrations and
 * deletes the panes and binders the layer owns.
 */
#include "pageframework/QJSynthLayer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <typeinfo>

#include "controls/CQWCtrlArpAssign.h"
#include "controls/CQWCtrlArpPat.h"
#include "controls/CQWCtrlCatImage.h"
#include "controls/CQWCtrlEnvelopeGraph.h"
#include "controls/CQWCtrlFilterGraph.h"
#include "controls/CQWCtrlFxRoutingGraph.h"
#include "controls/CQWCtrlHorizontalValueBar.h"
#include "controls/CQWCtrlKeyTrkGraph.h"
#include "controls/CQWCtrlVeloZoneGraph.h"
#include "controls/QJControlContainer.h"
#include "controls/QJDropdownList.h"
#include "controls/QJKnob.h"
#include "controls/QJSoundSelector.h"
#include "controls/W62ZoneSlopeBar.h"
#include "hfc/CHfcBmp.h"
#include "hfc/CHfcControl.h"
#include "hfc/CHfcCtrlCharEditText.h"
#include "hfc/CHfcCtrlHorizontalSlideSwitch.h"
#include "hfc/CHfcCtrlSlideSwitch.h"
#include "hfc/CHfcCtrlSwitch.h"
#include "hfc/CHfcCtrlTextSwitch.h"
#include "hfc/FontRegistry.h"
#include "hfc/ImageCache.h"
#include "model/CFavoriteSectionImpl.h"
#include "model/IBank.h"
#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/MemoryImageLock.h"
#include "model/SoundReferences.h"
#include "model/remoteapi/IRemoteSynth.h"
#include "pageframework/ArpAssignBinder.h"
#include "pageframework/ArpPatternSwitchBinder.h"
#include "pageframework/CategoryImageBinder.h"
#include "pageframework/EnvelopeGraphBinder.h"
#include "pageframework/FxRoutingGraphBinder.h"
#include "pageframework/KeyTrkGraphBinder.h"
#include "pageframework/VeloZoneGraphBinder.h"

namespace {

constexpr std::uint32_t kFlagTypedNumber = 0x100;  // plain typed numbers are values
constexpr std::uint32_t kFlagTypedPlusOne = 0x200; // one is added to a typed number
constexpr std::int32_t kTypeText = 4;
// Either bit alone is enough to disable the control.
constexpr std::uint32_t kFlagsDisabled = 0x1 | 0x2; // read-only: shown disabled
constexpr std::uint32_t kFlagHidden = 0x4;
// Parameter 10, for example, has its caption under id 77578 (0x12F00 is 77568), looked up with sub
// id 0.
constexpr int kCaptionIdOffset = 0x12F00; // a parameter's caption carries id + this

// Compares the dynamic type, so a class derived from T does not match; the edit and refresh code
// relies on this to treat a plain switch differently from a text switch. The control must not be
// null, because typeid on a dereferenced null pointer throws.
template <class T> bool IsExactly(const CHfcControl* control) {
    return typeid(*control) == typeid(T);
}

// The leading decimal integer of a text (blanks and a sign allowed), 0 when
// there is none; saturates at the int range instead of overflowing.
long long LeadingInteger(const char* text) {
    // "-12ab" gives -12, "abc" gives 0 and "99999999999" gives 2147483647. Trailing characters are
    // ignored, so a caller can't tell a typed 0 from a text without digits by the result alone.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // The cap is one above INT_MAX so that -2147483648 can still be reached after the sign is
        // applied. Capping at each digit keeps n small enough that the next multiplication by ten
        // fits a long long, however long the text is.
        if (n > static_cast<long long>(INT_MAX) + 1)
            n = static_cast<long long>(INT_MAX) + 1;
    }
    n = negative ? -n : n;
    return std::clamp<long long>(n, INT_MIN, INT_MAX);
}

// Asks the binders of one list in order until one takes the edit.
template <class Binder>
bool Offer(const std::vector<Binder*>& binders, CHfcControl* control, void* payload) {
    // Null entries are skipped and the first binder that answers true ends the search, so the
    // order in which binders were added decides who gets an edit that two of them would accept.
    for (Binder* b : binders)
        if (b && b->OnGraphChanged(control, payload))
            return true;
    return false;
}

// The layer owns every binder of its lists.
template <class Binder> void DeleteAll(std::vector<Binder*>& binders) {
    for (Binder* b : binders)
        delete b;
    // Emptying the list matters because Teardown can run twice, from OnDestroy and again from the
    // destructor; the second run must find no pointers left to delete.
    binders.clear();
}

// The part of a value text before its NUL: what controls show.
std::string ItemText(const std::string& text) {
    // Building the string from c_str() stops at the first NUL, so a text of "Saw", NUL, "S" gives
    // "Saw". A text without an inner NUL comes back whole.
    return std::string(text.c_str());
}

} // namespace

QJSynthLayer::QJSynthLayer(W35807::IRemoteSynth* synth) : m_synth(synth) {}

QJSynthLayer::~QJSynthLayer() {
    Teardown();
}

void QJSynthLayer::Teardown() {
    // The synth is told to drop the sink only if AddSink succeeded before, and clearing the flag
    // afterwards keeps a second run from removing it again.
    if (m_registered && m_synth)
        m_synth->RemoveSink(static_cast<W35807::IRemoteSynthSink*>(this));
    m_registered = false;
    CHfcScopedLock lock(&ControlMapLock());
    // Bindings go before the panes are deleted, since unbinding still looks controls up by key and
    // reads their id and tag. It also releases the section counts, which takes the layer off the
    // sections it listens to.
    UnbindAllControls();
    for (QJControlContainer* c : m_owned)
        delete c;
    m_owned.clear();
    DeleteAll(m_envelopeBinders);
    DeleteAll(m_keyTrkBinders);
    DeleteAll(m_veloZoneBinders);
    DeleteAll(m_fxRoutingBinders);
    DeleteAll(m_arpPatternBinders);
    DeleteAll(m_arpAssignBinders);
    DeleteAll(m_categoryImageBinders);
    m_deferredSections.clear();
}

bool QJSynthLayer::OnCreate() {
    // A missing synth or a refused registration does not fail the creation: the layer comes up
    // without the synth's notifications, and Teardown then has no sink to remove.
    if (m_synth && m_synth->AddSink(static_cast<W35807::IRemoteSynthSink*>(this)))
        m_registered = true;
    return true;
}

bool QJSynthLayer::OnDestroy() {
    Teardown();
    return true;
}

void QJSynthLayer::Idle(int) {
    ProcessEvents();
}

// ---- sections and parameters ------------------------------------------------------------

W35807::ISection* QJSynthLayer::FindSection(int kind, int paramId) {
    // Kinds 0 to 4 name sound sections, where the subsection holding the parameter is returned; 6
    // and 8 to 11 name single sections. Other kinds, 5 and 7 among them, give null, as does a
    // parameter the section doesn't have. Callers rely on null meaning that there is nothing to
    // bind, read or write.
    if (!m_synth)
        return nullptr;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {
        W35807::ISoundSection* sound = m_synth->GetSoundSection(kind);
        if (!sound)
            return nullptr;
        // Starts as null so that a search which sets nothing gives no section; the call's own
        // result is not looked at.
        W35807::ISection* sub = nullptr;
        sound->FindSubSection(paramId, &sub);
        return sub;
    }
    case 6:
    case 8:
    case 9:
    case 10:
    case 11: {
        W35807::ISection* section = nullptr;
        switch (kind) {
        case 6:
            section = m_synth->GetGlobalSection();
            break;
        case 8:
            section = m_synth->GetFavoriteSection();
            break;
        case 9:
            section = m_synth->GetDrumKitSection();
            break;
        case 10:
            section = m_synth->GetArpPatternSection();
            break;
        default:
            section = m_synth->GetSetupSection();
            break;
        }
        // An index of -1 means the section doesn't know the parameter, so a section that exists
        // can still lead to null here.
        return section && section->GetParamIndex(paramId) != -1 ? section : nullptr;
    }
    default:
        return nullptr;
    }
}

bool QJSynthLayer::GetParamInfo(ParamInfo& out, int kind, int paramId) {
    W35807::ISection* section = FindSection(kind, paramId);
    return section && section->GetParamInfo(paramId, out);
}

// Works backwards from a bound section to the kind that leads to it, by asking FindSection for the
// same parameter and comparing pointers. Gives -1 for an empty binding or when no kind leads to
// that section.
int QJSynthLayer::SectionKindOfBinding(const ParamBinding& binding, int preferred) {
    if (!binding.section || binding.paramId == -1)
        return -1;
    constexpr int kKinds[] = {0, 1, 2, 3, 4, 6, 8, 9, 10, 11};
    // The caller's hint and the layer's own kind are tried before the full list, so they win if
    // one section can be reached through several kinds. A negative hint is skipped.
    for (int kind : {preferred, m_sectionKind})
        if (kind >= 0 && FindSection(kind, binding.paramId) == binding.section)
            return kind;
    for (int kind : kKinds)
        if (FindSection(kind, binding.paramId) == binding.section)
            return kind;
    return -1;
}

int QJSynthLayer::GetParamValue(int kind, int paramId) {
    W35807::ISection* section = FindSection(kind, paramId);
    // -1 is the answer when no section holds the parameter; otherwise the section's value is
    // passed on unchanged.
    return section ? section->GetValue(paramId) : -1;
}

bool QJSynthLayer::SetParamValue(int kind, int paramId, int value) {
    W35807::ISection* section = FindSection(kind, paramId);
    return section && section->SetValue(paramId, value) != 0;
}

void QJSynthLayer::SetParamString(int kind, int paramId, const char* text) {
    // A null text is written as an empty string, and a parameter without a section is silently
    // skipped.
    if (W35807::ISection* section = FindSection(kind, paramId))
        section->SetValueText(paramId, text ? text : "");
}

void QJSynthLayer::FillDropdownFromParam(QJDropdownList* dropdown, const ParamInfo& info) {
    if (!dropdown)
        return;
    // The old items go first because the loop appends one item per value. Item 0 then stands for
    // the minimum, so value v sits at index v - minimum.
    dropdown->ClearItems();
    if (info.converter) {
        for (int v = info.minimum; v <= info.maximum; ++v) {
            const std::string text = info.converter->ToString(v);
            const char* item = text.c_str();
            // A converter text may hold two parts split by a NUL: the list entry, then the text
            // for the closed box. For "Sawtooth", NUL, "Saw" the size is 12 and strlen gives 8, so
            // the display text starts at index 9 with "Saw".
            const std::size_t cut = std::strlen(item);
            // A text without the separator shows whole on the closed box too.
            const char* display = cut < text.size() ? item + cut + 1 : item;
            dropdown->AddItemWithDisplayText(item, display, false);
            // With a maximum of INT_MAX the loop condition would hold for any v and the increment
            // would overflow, so the loop has to end here.
            if (v == INT_MAX)
                break;
        }
    }
    // The range is set even without a converter, in which case the dropdown keeps its range but
    // lists no items.
    dropdown->SetMin(info.minimum);
    dropdown->SetMax(info.maximum);
    dropdown->SetDirty(true);
}

// ---- bindings ---------------------------------------------------------------------------

void QJSynthLayer::Retain(W35807::ISection* section) {
    if (!section)
        return;
    // The layer registers with a section on the first binding only. Three controls on one section
    // make a count of 3 but a single AddSink; operator[] starts a new section at 0.
    if (m_sectionRefs[section]++ == 0)
        section->AddSink(static_cast<W35807::ISectionSink*>(this));
}

void QJSynthLayer::Release(W35807::ISection* section) {
    if (!section)
        return;
    auto it = m_sectionRefs.find(section);
    if (it == m_sectionRefs.end())
        return;
    // Only the last binding to go unregisters the layer. The entry is erased before RemoveSink, so
    // the map no longer lists the section when that call runs.
    if (--it->second <= 0) {
        m_sectionRefs.erase(it);
        section->RemoveSink(static_cast<W35807::ISectionSink*>(this));
    }
}

void QJSynthLayer::EraseBinding(ControlKey key) {
    auto it = m_bindings.find(key);
    if (it == m_bindings.end())
        return;
    // The section pointer is copied out first because erasing the entry invalidates the iterator.
    W35807::ISection* section = it->second.section;
    m_bindings.erase(it);
    Release(section);
}

void QJSynthLayer::SetBinding(ControlKey key, const ParamBinding& binding) {
    CHfcScopedLock lock(&ControlMapLock());
    // The new section is counted before the old one is let go, so a control
    // that stays on its section never unregisters the layer from it.
    Retain(binding.section);
    auto it = m_bindings.find(key);
    // The old section has to be read before the assignment overwrites it. For a new key it is
    // null, which Release ignores.
    W35807::ISection* old = it != m_bindings.end() ? it->second.section : nullptr;
    m_bindings[key] = binding;
    Release(old);
}

void QJSynthLayer::BindControl(CHfcControl* control, int kind, int paramId) {
    if (!control)
        return;
    // If the parameter can't be found, nothing changes, and an earlier binding of the control
    // stays in place.
    if (W35807::ISection* section = FindSection(kind, paramId))
        BindControlToSection(control, section, paramId);
}

void QJSynthLayer::BindControlToSection(CHfcControl* control, W35807::ISection* section,
                                        int paramId) {
    if (!control || !section)
        return;
    CHfcScopedLock lock(&ControlMapLock());
    // The key is built from the control's current id and tag, so both must stay the same while the
    // control is bound; otherwise later lookups miss the entry.
    SetBinding(MakeControlKey(control->GetId(), control->GetTag()), {section, paramId});
    // Only a dropdown is prepared here, as its items come from the parameter's range. Binding does
    // not show the current value in the control; that takes a refresh.
    if (IsExactly<QJDropdownList>(control)) {
        ParamInfo info{};
        if (section->GetParamInfo(paramId, info))
            FillDropdownFromParam(static_cast<QJDropdownList*>(control), info);
    }
}

void QJSynthLayer::RebindControl(CHfcControl* control, int kind, int paramId) {
    if (!control)
        return;
    W35807::ISection* section = FindSection(kind, paramId);
    if (!section)
        return;
    // Swaps the binding alone. Unlike BindControl this does not refill a dropdown, which keeps its
    // items until a refresh is forced or finds a different range.
    SetBinding(MakeControlKey(control->GetId(), control->GetTag()), {section, paramId});
}

void QJSynthLayer::UnbindControl(CHfcControl* control) {
    if (!control)
        return;
    CHfcScopedLock lock(&ControlMapLock());
    EraseBinding(MakeControlKey(control->GetId(), control->GetTag()));
}

void QJSynthLayer::UnbindAllControls() {
    CHfcScopedLock lock(&ControlMapLock());
    // The map shrinks inside the loop, so each turn starts again from begin() and copies the key
    // rather than keeping an iterator. The closing EraseBinding guarantees that the key is gone,
    // and so that the loop ends, even when no control was found for it.
    while (!m_bindings.empty()) {
        const ControlKey key = m_bindings.begin()->first;
        if (CHfcControl* control = FindControl(ControlKeyId(key), ControlKeySubId(key)))
            UnbindControl(control);
        // Whatever is still there has no control on the layer (or one that
        // answers to another key): it goes with its registration.
        EraseBinding(key);
    }
}

ParamBinding QJSynthLayer::FindBinding(int id, int subId) {
    CHfcScopedLock lock(&ControlMapLock());
    auto it = m_bindings.find(MakeControlKey(id, subId));
    // Returns a copy, which stays usable after the lock is released. An unbound key gives a
    // default ParamBinding, so callers check the section and the parameter id before using it.
    return it == m_bindings.end() ? ParamBinding{} : it->second;
}

ParamBinding QJSynthLayer::FindBindingOfControl(CHfcControl* control) {
    return control ? FindBinding(control->GetId(), control->GetTag()) : ParamBinding{};
}

void QJSynthLayer::CollectBoundControls(std::vector<ControlKey>& out, const ParamBinding& binding) {
    // Collects keys rather than control pointers, leaving the caller to look up each control just
    // before using it. Whatever the vector held before is dropped.
    out.clear();
    CHfcScopedLock lock(&ControlMapLock());
    for (const auto& [key, b] : m_bindings)
        if (b.section == binding.section && b.paramId == binding.paramId)
            out.push_back(key);
}

std::size_t QJSynthLayer::GetBindingCount() {
    CHfcScopedLock lock(&ControlMapLock());
    return m_bindings.size();
}

// ---- owned panes ------------------------------------------------------------------------

void QJSynthLayer::AddOwnedChild(QJControlContainer* container) {
    // The layer takes ownership and deletes the pane in Teardown, so the caller must neither
    // delete it nor add it twice.
    if (container)
        m_owned.push_back(container);
}

QJControlContainer* QJSynthLayer::AddImagePane(const char* image, int x, int y, int w, int h) {
    auto* pane = new QJControlContainer();
    pane->owner = this;
    ImageCache* cache = GetImageCache();
    pane->background = cache ? cache->GetImage(image) : nullptr;
    // A width or height of 0 means the size of the image, or 0 when there is no image. With x =
    // 10, w = 0 and an image 120 wide, the right edge lands at 130.
    if (w == 0)
        w = pane->background ? pane->background->Width() : 0;
    if (h == 0)
        h = pane->background ? pane->background->Height() : 0;
    pane->rect.Set(x, y, x + w, y + h);
    AddOwnedChild(pane);
    // The pointer is for the caller to fill or place the pane; ownership stays with the layer.
    return pane;
}

void QJSynthLayer::SelectOwnedChild(int index) {
    // Selects one pane and deselects the others. An index outside the list, such as -1, leaves
    // none selected, and GetSelectedOwnedChild then answers -1.
    for (std::size_t i = 0; i < m_owned.size(); ++i)
        m_owned[i]->selected = static_cast<int>(i) == index;
    SetDirty(true);
}

int QJSynthLayer::GetSelectedOwnedChild() const {
    for (std::size_t i = 0; i < m_owned.size(); ++i)
        if (m_owned[i]->selected)
            return static_cast<int>(i);
    return -1;
}

// ---- edits ------------------------------------------------------------------------------

void QJSynthLayer::OnControlValueChanged(CHfcControl* control, int value) {
    // Turns what a control reports into a parameter value before writing it. A slide switch with
    // maximum 3 that reports position 1 writes 2, and ShowValue applies the same mirroring on the
    // way back, so the two must change together.
    if (!control)
        return;
    const bool exactSwitch = IsExactly<CHfcCtrlSwitch>(control);
    bool press = false;
    if (exactSwitch) {
        // A negative value is a press, as the pressed bit is the sign bit. 0x80000000 carries the
        // value 0 and becomes 1; 0x80000001 carries 1 and becomes 0.
        if (value < 0) {
            // The press carries the pressed bit over the switch's value: it
            // toggles an off/on parameter (any non-zero value turns it off).
            press = true;
            value = (static_cast<std::uint32_t>(value) & 0x7FFFFFFFu) == 0 ? 1 : 0;
        }
    } else if (value < 0 && dynamic_cast<CHfcCtrlSwitch*>(control)) {
        return; // the press of a derived switch (text switch, dropdown) is no value
    } else if (IsExactly<CHfcCtrlSlideSwitch>(control) ||
               IsExactly<CHfcCtrlHorizontalSlideSwitch>(control)) {
        // Slide switches show their positions in the opposite order.
        value = control->GetMax() - value;
    }
    const ParamBinding binding = FindBindingOfControl(control);
    if (!binding.section || binding.paramId == -1)
        return;
    // One click on a switch at 0: the press writes 1 and puts the switch itself at 1, then the
    // release reports 1, finds the section already at 1 and stops. A release whose value differs
    // from the section's is still written.
    if (exactSwitch) {
        if (press) {
            // The switch shows the value written, so its release reports it
            // back instead of the value it had before the press.
            static_cast<CHfcCtrlSwitch*>(control)->SetValue(value, true);
        } else if (binding.section->GetValue(binding.paramId) == value) {
            return; // the release of a press already written: one message per click
        }
    }
    binding.section->SetValue(binding.paramId, value);
}

void QJSynthLayer::OnControlTextCommitted(CHfcControl* control, void* payload) {
    // The result, which tells whether a binder took the edit, is not needed here.
    CommitControlText(control, payload);
}

bool QJSynthLayer::TypedTextValue(const ParamInfo& info, const char* text, int& out) {
    // Tries the text as a plain number first, if the flag allows it, and falls back to the
    // converter. Answers false, leaving out untouched, only when neither way can give a value.
    if (info.flags & kFlagTypedNumber) {
        long long n = 0;
        if (std::strcmp(text, "0") != 0) {
            const long long t = LeadingInteger(text);
            // A result of 0 from a text other than "0" counts as no number. It becomes minimum -
            // 2, which stays below the range even after the plus-one step, so the range check
            // fails and the converter gets the text. With a range of 0 to 127, "200" becomes 127,
            // "-5" becomes 0 and "abc" becomes -2.
            n = t == 0             ? static_cast<long long>(info.minimum) - 2
                : t < info.minimum ? info.minimum
                                   : std::min<long long>(t, info.maximum);
        }
        // With this flag a typed 5 means 6. A sum above the maximum fails the check below and goes
        // to the converter as well.
        if (info.flags & kFlagTypedPlusOne)
            ++n;
        if (n >= info.minimum && n <= info.maximum) {
            out = static_cast<int>(n);
            return true;
        }
    }
    if (!info.converter)
        return false;
    out = info.converter->FromString(text);
    return true;
}

bool QJSynthLayer::CommitControlText(CHfcControl* control, void* payload) {
    // True only when a binder took the edit. A text written to a bound parameter still answers
    // false, because its control belongs to no binder list.
    if (!control)
        return false;
    // Graphs, filter graphs and zone bars report their edit record, never a
    // text: only binders and pages read it.
    const bool record =
        IsExactly<CQWCtrlEnvelopeGraph>(control) || IsExactly<CQWCtrlKeyTrkGraph>(control) ||
        IsExactly<CQWCtrlVeloZoneGraph>(control) || IsExactly<CQWCtrlFxRoutingGraph>(control) ||
        IsExactly<CQWCtrlArpPat>(control) || IsExactly<CQWCtrlArpAssign>(control) ||
        IsExactly<CQWCtrlCatImage>(control) || dynamic_cast<CQWCtrlFilterGraph*>(control) ||
        dynamic_cast<W62ZoneSlopeBar*>(control);
    const ParamBinding binding = FindBindingOfControl(control);
    if (!record && binding.section && binding.paramId != -1) {
        ParamInfo info{};
        if (!binding.section->GetParamInfo(binding.paramId, info))
            return false;
        // Reading the payload as characters is only valid because the record controls were
        // excluded above; for them it points to something else. A null payload counts as an empty
        // text.
        const char* text = payload ? static_cast<const char*>(payload) : "";
        if (info.type == kTypeText) {
            binding.section->SetValueText(binding.paramId, text);
        } else {
            int value = 0;
            // A text that can be read neither as a number nor by a converter leaves the parameter
            // as it was.
            if (TypedTextValue(info, text, value))
                binding.section->SetValue(binding.paramId, value);
        }
    }
    // Held while the binders are asked, so the lists can't change under the loop; OnGraphChanged
    // therefore runs with the lock taken. Filter graphs and zone bars match none of the lists and
    // end at the final false.
    CHfcScopedLock lock(&ControlMapLock());
    if (IsExactly<CQWCtrlEnvelopeGraph>(control))
        return Offer(m_envelopeBinders, control, payload);
    if (IsExactly<CQWCtrlKeyTrkGraph>(control))
        return Offer(m_keyTrkBinders, control, payload);
    if (IsExactly<CQWCtrlVeloZoneGraph>(control))
        return Offer(m_veloZoneBinders, control, payload);
    if (IsExactly<CQWCtrlFxRoutingGraph>(control))
        return Offer(m_fxRoutingBinders, control, payload);
    if (IsExactly<CQWCtrlArpPat>(control))
        return Offer(m_arpPatternBinders, control, payload);
    if (IsExactly<CQWCtrlArpAssign>(control))
        return Offer(m_arpAssignBinders, control, payload);
    if (IsExactly<CQWCtrlCatImage>(control))
        return Offer(m_categoryImageBinders, control, payload);
    return false;
}

// ---- binder lists -----------------------------------------------------------------------

#define DRUVE_ADD_BINDER(Name, Type, list)                                                         \
    void QJSynthLayer::Name(Type* b) {                                                             \
        if (!b)                                                                                    \
            return;                                                                                \
        CHfcScopedLock lock(&ControlMapLock());                                                    \
        list.push_back(b);                                                                         \
    }
// Each generated method hands a binder over to the layer, which deletes it in Teardown. Adding the
// same binder twice would delete it twice. New binders go to the end and are asked after the
// earlier ones.
DRUVE_ADD_BINDER(AddEnvelopeBinder, EnvelopeGraphBinder, m_envelopeBinders)
DRUVE_ADD_BINDER(AddKeyTrkBinder, KeyTrkGraphBinder, m_keyTrkBinders)
DRUVE_ADD_BINDER(AddVeloZoneBinder, VeloZoneGraphBinder, m_veloZoneBinders)
DRUVE_ADD_BINDER(AddFxRoutingBinder, FxRoutingGraphBinder, m_fxRoutingBinders)
DRUVE_ADD_BINDER(AddArpPatternBinder, ArpPatternSwitchBinder, m_arpPatternBinders)
DRUVE_ADD_BINDER(AddArpAssignBinder, ArpAssignBinder, m_arpAssignBinders)
DRUVE_ADD_BINDER(AddCategoryImageBinder, CategoryImageBinder, m_categoryImageBinders)
#undef DRUVE_ADD_BINDER

// ---- refreshing controls ------------------------------------------------------------------

void QJSynthLayer::UpdateControlFromParam(CHfcControl* control, W35807::ISection* section,
                                          int paramId, bool force) {
    if (!control || !section || paramId == -1)
        return;
    ParamInfo info{};
    if (!section->GetParamInfo(paramId, info))
        return;
    CHfcScopedLock lock(&ControlMapLock());
    // Enabled state and visibility follow the parameter's flags only on a forced refresh; a plain
    // value change leaves both as they are.
    if (force) {
        if (info.flags & kFlagsDisabled)
            control->Disable(true);
        else
            control->Enable(true);
        // The caption is optional. When it exists, it is hidden and shown together with its
        // control.
        CHfcControl* caption = FindControl(paramId + kCaptionIdOffset, 0);
        if (info.flags & kFlagHidden) {
            control->Hide(true);
            if (caption)
                caption->Hide(true);
            SetDirty(true);
        } else {
            control->Show(true);
            if (caption)
                caption->Show(true);
        }
    }
    if (info.type == kTypeText) {
        std::string text = section->GetValueText(paramId);
        control->SetData(text.data(), true);
    } else {
        ShowValue(control, section, paramId, info, force);
    }
    // Binders and the page's hook run after the control has taken its new text or value, so they
    // find it already up to date. OfferToBinders counts on the lock taken above.
    OfferToBinders(control, paramId);
    UpdateCustomControl(control, section, paramId);
}

void QJSynthLayer::ShowValue(CHfcControl* control, W35807::ISection* section, int paramId,
                             const ParamInfo& info, bool force) {
    // A dropdown answers its item count for its maximum; the last value it
    // lists is minimum + count - 1.
    auto* dropdown =
        IsExactly<QJDropdownList>(control) ? static_cast<QJDropdownList*>(control) : nullptr;
    // A dropdown with minimum 1 and 16 items gives 16. An empty one gives minimum - 1, which
    // normally differs from the parameter's maximum and so forces a fill.
    const int controlMax =
        dropdown ? dropdown->GetMin() + dropdown->GetItemCount() - 1 : control->GetMax();
    if (control->GetMin() != info.minimum || controlMax != info.maximum)
        force = true; // a new range needs the class's setup too
    const int value = section->GetValue(paramId);
    // The range has to be in place before the value: slide switches compute their position from
    // GetMax() below. With maximum 3, value 0 is shown at position 3.
    control->SetMin(info.minimum);
    control->SetMax(info.maximum);
    control->SetDirty(true);

    bool textStep = false;
    if (IsExactly<CHfcCtrlCharEditText>(control) || IsExactly<CHfcCtrlTextSwitch>(control)) {
        textStep = true;
    } else if (IsExactly<CQWCtrlHorizontalValueBar>(control)) {
        // Origin and polarity depend on the parameter and not on its value, so they are set only
        // on a forced refresh or after a change of range.
        if (force) {
            auto* bar = static_cast<CQWCtrlHorizontalValueBar*>(control);
            bar->SetOrigin(info.defaultValue);
            bar->SetDirty(true);
            const std::int32_t k = info.kind;
            bar->SetBipolar(k == 7 || k == 8 || k == 9 || k == 19 || k == 26);
            bar->SetDirty(true);
        }
        textStep = true;
    } else if (IsExactly<CHfcCtrlSlideSwitch>(control) ||
               IsExactly<CHfcCtrlHorizontalSlideSwitch>(control)) {
        // Slide switches show their positions in the opposite order.
        control->SetValue(control->GetMax() - value);
        return;
    } else if (IsExactly<QJSoundSelector>(control)) {
        auto* selector = static_cast<QJSoundSelector*>(control);
        const std::string text = info.converter ? ItemText(info.converter->ToString(value)) : "";
        // The selector's kind decides what its label is made from; the converter's text, cut at
        // its NUL, is the fallback for values that name no sound.
        std::string label = SelectorLabel(selector->GetKind(), value, text);
        selector->SetData(label.data(), true);
        selector->SetValue(value, true);
        return;
    } else if (dropdown) {
        // Refilling clears the items, so it is kept to forced refreshes, and the value is set only
        // after it.
        if (force)
            FillDropdownFromParam(dropdown, info);
        dropdown->SetValue(value, true);
        return;
    } else if (IsExactly<QJKnob>(control)) {
        if (force) {
            auto* knob = static_cast<QJKnob*>(control);
            // The widest of the texts of the minimum and of the value below
            // the maximum decides the text's width, place and font.
            int w = 0;
            // Without a converter, or with a range of a single value, the width stays 0. The check
            // also ensures that maximum - 1 is still within the range.
            if (info.converter && info.maximum > info.minimum) {
                w = static_cast<int>(ItemText(info.converter->ToString(info.minimum)).size());
                if (info.maximum - 1 > info.minimum)
                    w = std::max<int>(
                        w, static_cast<int>(
                               ItemText(info.converter->ToString(info.maximum - 1)).size()));
            }
            // Centres w characters of 6 units in a span of 24 that starts at 7. Three characters
            // give (24 - 18) / 2 + 7 = 10, and five give -3 + 7 = 4. Up to four characters use the
            // small font, placed one unit higher.
            const int x = (24 - 6 * w) / 2 + 7;
            const bool small = w <= 4;
            knob->SetValueTextLayout(x, small ? 15 : 16, w);
            knob->SetReferenceValue(info.defaultValue);
            knob->SetDirty(true);
            FontRegistry* fonts = GetFontRegistry();
            const HfcFont* font =
                fonts ? fonts->FindFont(small ? "FontGeneva9ForControls" : "TextW4H9") : nullptr;
            knob->SetValueTextFont(true, font, font ? font->glyphStrip : nullptr);
        }
        textStep = true;
    }
    if (!textStep) {
        control->SetValue(value);
        return;
    }
    // Controls that show text receive it along with the value. Without a converter the text is
    // empty, which replaces whatever was shown before.
    std::string text = info.converter ? info.converter->ToString(value) : std::string();
    control->SetData(text.data(), true);
    control->SetValue(value);
}

std::string QJSynthLayer::SelectorLabel(int kind, int value, const std::string& text) {
    std::string shown = text;
    // Only the first colon is spaced out: "A:001" becomes "A : 001". The result is what the
    // fallbacks below return.
    if (const std::size_t colon = shown.find(':'); colon != std::string::npos)
        shown.replace(colon, 1, " : ");
    switch (kind) {
    case 4:
    case 6:
    case 5:
    case 9:
    case 11: {
        // A program by its linear index; an index that names no program
        // keeps the converter's text.
        std::int32_t bank = 0, number = 0;
        if (!IndexToBankAndNumber(value, &bank, &number, 2))
            return shown;
        // Of the program kinds, 5, 9 and 11 ask for the number in the label, while 4 and 6 do not.
        const bool withNumber = kind != 4 && kind != 6;
        return FormatSoundLabel(m_synth, 2, bank, number, withNumber, false);
    }
    case 7: {
        // The current favorite's sound, read only when the section's index
        // names one of its entries.
        W35807::IGlobalArraySection* favorites = m_synth ? m_synth->GetFavoriteSection() : nullptr;
        // The model's favorites are a fixed table; another section says how
        // many entries it holds through its list.
        std::int32_t count = 0;
        if (dynamic_cast<W35807::CFavoriteSectionImpl*>(favorites))
            count = W35807::CFavoriteSectionImpl::kFavoriteCount;
        else if (W35807::IBank* list = favorites ? favorites->GetBank() : nullptr)
            count = list->GetCount();
        // Without a favorites section the index is -1 and the count 0, so the entry stays null and
        // the converter's text is used.
        const std::int32_t index = favorites ? favorites->GetCurrentIndex() : -1;
        const std::uint8_t* entry =
            index >= 0 && index < count ? favorites->GetCurrentEntry() : nullptr;
        if (!entry)
            return shown;
        std::uint8_t bytes[4];
        {
            // The entry is copied under the image lock so that its bytes belong together; the lock
            // is released before the label is formatted.
            MemoryImageGuard guard(MemoryImageLock());
            std::memcpy(bytes, entry, sizeof bytes);
        }
        // The second byte picks the mode: non-zero gives 2, the mode the program kinds use above,
        // and zero gives 0. The third and fourth bytes form the sound reference, which is split
        // into bank and number according to that mode.
        const std::int32_t mode = bytes[1] != 0 ? 2 : 0;
        std::int32_t bank = 0, number = 0;
        SplitSoundRef(SoundRef{bytes[2], bytes[3]}, &bank, &number, mode);
        return FormatSoundLabel(m_synth, mode, bank, number, false, false);
    }
    case 8:
        return GetArpPatternName(m_synth, value);
    case 12:
        return GetDrumKitKeyWaveName(m_synth, value, nullptr, nullptr);
    default:
        return shown;
    }
}

// Each binder decides from the control and the id whether its graph shows
// the parameter. The map lock is held by the caller.
void QJSynthLayer::OfferToBinders(CHfcControl* control, int paramId) {
    for (EnvelopeGraphBinder* b : m_envelopeBinders)
        if (b && b->OnParamChanged(control, paramId))
            break;
    for (KeyTrkGraphBinder* b : m_keyTrkBinders)
        if (b && b->OnParamChanged(control, paramId))
            break;
    // Velocity zone and effect routing binders are all told, since their loops have no early end;
    // in the other lists the first binder that takes the parameter stops the search. The velocity
    // zone binders also need the layer's section kind.
    for (VeloZoneGraphBinder* b : m_veloZoneBinders)
        if (b)
            b->OnParamChanged(control, paramId, m_sectionKind);
    for (FxRoutingGraphBinder* b : m_fxRoutingBinders)
        if (b)
            b->OnParamChanged(control, paramId);
    for (ArpPatternSwitchBinder* b : m_arpPatternBinders)
        if (b && b->OnParamChanged(control, paramId))
            break;
    for (ArpAssignBinder* b : m_arpAssignBinders)
        if (b && b->OnParamChanged(control, paramId))
            break;
    for (CategoryImageBinder* b : m_categoryImageBinders)
        if (b && b->OnParamChanged(control, paramId))
            break;
}

void QJSynthLayer::UpdateBoundControl(CHfcControl* control, bool force) {
    if (!control)
        return;
    const ParamBinding binding = FindBindingOfControl(control);
    if (binding.section && binding.paramId != -1)
        UpdateControlFromParam(control, binding.section, binding.paramId, force);
}

void QJSynthLayer::RefreshAllControls(W35807::ISection*, bool force) {
    // Refreshes the bound controls of all sections, whichever section the caller passes.
    CHfcScopedLock lock(&ControlMapLock());
    // A copy: a page's hook may bind or unbind while the refresh runs.
    const std::map<ControlKey, ParamBinding> bindings = m_bindings;
    for (const auto& [key, binding] : bindings) {
        if (!binding.section)
            continue;
        // A binding whose control isn't on the layer is skipped but stays in the map.
        if (CHfcControl* control = FindControl(ControlKeyId(key), ControlKeySubId(key)))
            UpdateControlFromParam(control, binding.section, binding.paramId, force);
    }
}

void QJSynthLayer::RefreshBound(W35807::ISection* section, int paramId, bool force) {
    CHfcScopedLock lock(&ControlMapLock());
    std::vector<ControlKey> keys;
    // The matching keys are collected before any control is updated, so a hook that changes the
    // bindings doesn't disturb the loop. One parameter may be shown by several controls.
    CollectBoundControls(keys, {section, paramId});
    for (ControlKey key : keys)
        if (CHfcControl* control = FindControl(ControlKeyId(key), ControlKeySubId(key)))
            UpdateControlFromParam(control, section, paramId, force);
}

void QJSynthLayer::OnControlFocusLost(CHfcControl* control) {
    // The forced refresh shows what the section holds, so text that was typed but not accepted
    // doesn't stay in the control.
    UpdateBoundControl(control, true);
}

void QJSynthLayer::OnRefreshEvent() {
    RefreshAllControls(nullptr, true);
}

void QJSynthLayer::HandleSoundDataChanged(W35807::IRemoteSynth*, std::int32_t,
                                          const std::uint8_t*) {
    OnRefreshEvent();
}

void QJSynthLayer::HandleBrowseStateChanged(W35807::IRemoteSynth*, bool) {
    OnRefreshEvent();
}

void QJSynthLayer::HandleSectionChanged(W35807::ISection* section) {
    // A hidden layer puts off the work and only notes the section, once however often it changes;
    // the refresh in Show brings the controls up to date.
    if (IsVisible()) {
        RefreshAllControls(section, true);
        SetDirty(true);
        return;
    }
    CHfcScopedLock lock(&ControlMapLock());
    if (std::find(m_deferredSections.begin(), m_deferredSections.end(), section) ==
        m_deferredSections.end())
        m_deferredSections.push_back(section);
}

void QJSynthLayer::HandleParamInfoChanged(W35807::ISection* section, std::int32_t id) {
    // Forced, because new parameter info can change flags, range and texts, and not just the
    // value.
    RefreshBound(section, id, true);
}

void QJSynthLayer::HandleParamValueChanged(W35807::ISection* section, std::int32_t id) {
    // Not forced, so enabled state and visibility stay untouched; ShowValue still does the full
    // setup by itself if it finds a changed range.
    RefreshBound(section, id, false);
}

bool QJSynthLayer::Show(bool now) {
    {
        CHfcScopedLock lock(&ControlMapLock());
        // The noted sections only decide whether the layer is marked dirty. The refresh below
        // covers all bindings, listed or not.
        if (!m_deferredSections.empty())
            SetDirty(true);
    }
    // Runs before the base class shows the layer, so the controls already carry current values
    // when they appear.
    RefreshAllControls(nullptr, true);
    return QJLayerBase::Show(now);
}
