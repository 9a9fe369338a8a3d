// The base of every layer that shows synthesizer data. It reaches the model
// through the remote synthesizer, finds the section that holds a parameter,
// binds controls to (section, parameter id), writes every edit of a bound
// control into the model at once, and queues the model's notifications for
// its idle work (the event handler base). It owns its panes and keeps the
// graph binders, to which it passes the graphs' edits.
//
// Threads: edits run on the window thread, refreshes and rebinds on the idle
// thread; both hold the UI lock. The bindings, the per-section counts and the
// binder lists are also guarded by the control-map lock. Lock order: UI lock,
// control-map lock, a section's sink lock, the memory image lock; the queue
// lock is taken last and alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/ParamInfo.h"
#include "pageframework/ControlKey.h"
#include "pageframework/ParamBinding.h"
#include "pageframework/QJLayerBase.h"
#include "pageframework/QJRemoteSynthEventHandler.h"

namespace W35807 {
class IRemoteSynth;
class ISection;
} // namespace W35807

class ArpAssignBinder;
class ArpPatternSwitchBinder;
class CategoryImageBinder;
class EnvelopeGraphBinder;
class FxRoutingGraphBinder;
class KeyTrkGraphBinder;
class QJControlContainer;
class QJDropdownList;
class VeloZoneGraphBinder;

class QJSynthLayer : public QJLayerBase, public QJRemoteSynthEventHandler {
public:
    // Section kind 255 (none), nothing bound, not registered.
    explicit QJSynthLayer(W35807::IRemoteSynth* synth);
    // Removes whatever registration Close has not (a layer deleted without
    // Close leaves no sink behind), unbinds, and deletes the panes and every
    // binder still listed.
    ~QJSynthLayer() override;

    // Makes one control show one parameter. Nothing at all when the section
    // does not know the parameter. With force (or when the control's range
    // differs from the parameter's) also enable state, visibility with the
    // caption (id + 0x12F00, sub id 0) and the setup of the control's exact
    // class. Then the binders are offered the control, and last the page's
    // hook.
    virtual void UpdateControlFromParam(CHfcControl* control, W35807::ISection* section,
                                        int paramId, bool force);
    // Runs at the end of every refresh that found its parameter; pages drive
    // the controls a binding cannot drive alone here.
    virtual void UpdateCustomControl(CHfcControl* /*control*/, W35807::ISection* /*section*/,
                                     int /*paramId*/) {}

    // Fills a dropdown with the parameter's value texts, item i standing for
    // value minimum + i, and sets its range.
    virtual void FillDropdownFromParam(QJDropdownList* dropdown, const ParamInfo& info);
    virtual int GetSectionKind() { return m_sectionKind; }
    virtual void SetSectionKind(int kind) { m_sectionKind = kind; }

    // Open (runs inside Create): registers with the synthesizer; true
    // whatever the synthesizer answers. Page overrides build first and end
    // with it.
    bool OnCreate() override;
    // Close (runs inside Destroy): unregisters from the synthesizer, unbinds
    // every control, deletes the owned panes and the binders of all seven
    // kinds (the layer owns them).
    bool OnDestroy() override;
    // Works the event queue off.
    void Idle(int elapsedMs) override;
    // Marks the layer dirty when a section changed while it was hidden,
    // refreshes every bound control with force, then shows the layer.
    bool Show(bool now) override;

    // The control's binding refreshed; nothing for an unbound control.
    void UpdateBoundControl(CHfcControl* control, bool force);
    // Every binding in key order (the section argument is not looked at: a
    // section change refreshes the whole page). A binding whose control is
    // no longer on the layer is skipped.
    void RefreshAllControls(W35807::ISection* section, bool force);
    // An unfinished typed entry gives way to the model's value.
    void OnControlFocusLost(CHfcControl* control) override;

    // Queued events: data and browse changes refresh everything with force;
    // a section change does too while visible (and waits for Show while
    // hidden); a range change refreshes the parameter's controls with force,
    // a value change without.
    void HandleSoundDataChanged(W35807::IRemoteSynth* synth, std::int32_t kind,
                                const std::uint8_t* bankIndex) override;
    void HandleBrowseStateChanged(W35807::IRemoteSynth* synth, bool browsing) override;
    void HandleSectionChanged(W35807::ISection* section) override;
    void HandleParamInfoChanged(W35807::ISection* section, std::int32_t id) override;
    void HandleParamValueChanged(W35807::ISection* section, std::int32_t id) override;
    void OnRefreshEvent();
    // The sections that changed while the layer was hidden. They stay listed:
    // every later Show marks the layer dirty.
    const std::vector<W35807::ISection*>& GetDeferredSections() const { return m_deferredSections; }

    // The section of a kind that holds the parameter: kinds 0 to 4 through
    // the sound section's sub-section lookup (always found), 6 and 8 to 11
    // only when the section holds the id; null otherwise or without a synth.
    W35807::ISection* FindSection(int kind, int paramId);
    bool GetParamInfo(ParamInfo& out, int kind, int paramId);
    // The section kind through which FindSection reaches the binding's
    // section for its parameter: `preferred` first, then the layer's own
    // kind, then every other kind; -1 when none does.
    int SectionKindOfBinding(const ParamBinding& binding, int preferred);
    // -1 when no section is found.
    int GetParamValue(int kind, int paramId);
    bool SetParamValue(int kind, int paramId, int value);
    void SetParamString(int kind, int paramId, const char* text);

    void BindControl(CHfcControl* control, int kind, int paramId);
    // Binds the control's key to (section, id), fills a dropdown from the
    // parameter, and registers the layer with the section.
    void BindControlToSection(CHfcControl* control, W35807::ISection* section, int paramId);
    // Moves the control to (kind, id); when no section is found the old
    // binding stays.
    void RebindControl(CHfcControl* control, int kind, int paramId);
    void UnbindControl(CHfcControl* control);
    // Unbinds everything; a binding whose control is no longer on the layer
    // is dropped with its registration.
    void UnbindAllControls();
    void SetBinding(ControlKey key, const ParamBinding& binding);
    // {null, -1} when absent.
    ParamBinding FindBinding(int id, int subId);
    ParamBinding FindBindingOfControl(CHfcControl* control);
    // Every key bound to the same (section, id), in ascending key order.
    void CollectBoundControls(std::vector<ControlKey>& out, const ParamBinding& binding);
    std::size_t GetBindingCount();

    // Owned panes: null is ignored; deleted in Close.
    void AddOwnedChild(QJControlContainer* container);
    // A new owned pane on the named image of the shared image cache, at x, y;
    // a width or height of 0 is the image's own (0 without the image).
    QJControlContainer* AddImagePane(const char* image, int x, int y, int w, int h);
    // Selects one pane (an index out of range clears all) and marks the
    // layer dirty.
    void SelectOwnedChild(int index);
    int GetSelectedOwnedChild() const;
    const std::vector<QJControlContainer*>& GetOwnedChildren() const { return m_owned; }

    // The edit direction. A value report writes the value of the control's
    // binding: an image switch's press writes its toggled value (and shows
    // it), its release writes only a value the model does not hold yet; slide
    // switches write maximum - position.
    void OnControlValueChanged(CHfcControl* control, int value) override;
    void OnControlTextCommitted(CHfcControl* control, void* payload) override;
    // The committed text (or a graph's edit record) written through the
    // binding and then offered to the binders of the graph's class; true when
    // a binder took it.
    bool CommitControlText(CHfcControl* control, void* payload);
    // The value a typed text gives a non-text parameter: with flag 0x100 a
    // plain number within the range (plus one with 0x200), else the
    // converter's reading; false without a converter.
    static bool TypedTextValue(const ParamInfo& info, const char* text, int& out);

    // The binder lists, filled by whoever builds a graph.
    void AddEnvelopeBinder(EnvelopeGraphBinder* b);
    void AddKeyTrkBinder(KeyTrkGraphBinder* b);
    void AddVeloZoneBinder(VeloZoneGraphBinder* b);
    void AddFxRoutingBinder(FxRoutingGraphBinder* b);
    void AddArpPatternBinder(ArpPatternSwitchBinder* b);
    void AddArpAssignBinder(ArpAssignBinder* b);
    void AddCategoryImageBinder(CategoryImageBinder* b);

    W35807::IRemoteSynth* GetSynth() const { return m_synth; }

protected:
    // A hidden layer is not ticked: its queue folds repeated changes.
    bool HoldsBacklog() const override { return !IsVisible(); }

private:
    // Binding-map changes with the per-section count; the map lock is held.
    void Retain(W35807::ISection* section);
    void Release(W35807::ISection* section);
    void EraseBinding(ControlKey key);
    void Teardown();
    // The value-dependent part of a refresh for a non-text parameter.
    void ShowValue(CHfcControl* control, W35807::ISection* section, int paramId,
                   const ParamInfo& info, bool force);
    std::string SelectorLabel(int kind, int value, const std::string& text);
    void OfferToBinders(CHfcControl* control, int paramId);
    void RefreshBound(W35807::ISection* section, int paramId, bool force);

    W35807::IRemoteSynth* m_synth;
    int m_sectionKind = 255;
    bool m_registered = false;
    std::map<ControlKey, ParamBinding> m_bindings;
    // Bindings per section: the layer stays registered with a section while
    // any of its bindings names it.
    std::map<W35807::ISection*, int> m_sectionRefs;
    std::vector<W35807::ISection*> m_deferredSections;
    std::vector<EnvelopeGraphBinder*> m_envelopeBinders;
    std::vector<QJControlContainer*> m_owned;
    std::vector<KeyTrkGraphBinder*> m_keyTrkBinders;
    std::vector<VeloZoneGraphBinder*> m_veloZoneBinders;
    std::vector<FxRoutingGraphBinder*> m_fxRoutingBinders;
    std::vector<ArpPatternSwitchBinder*> m_arpPatternBinders;
    std::vector<ArpAssignBinder*> m_arpAssignBinders;
    std::vector<CategoryImageBinder*> m_categoryImageBinders;
};
