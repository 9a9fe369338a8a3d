// The browsers that choose a sample: an oscillator's multisample (or, in
// drum-kit use, its drum kit), a drum kit key's drum sample, and the key a
// drum-track instrument plays. The two sample banks with categories offer a
// category dropdown; the instrument browser filters by its group instead.
#pragma once

#include <cstdint>
#include <string>

#include "browsers/RedBrowserBase.h"

class QJDropdownList;
struct BrowserCategory;

// A browser of numbered samples whose values fall into the categories of a
// table, per sample bank; the bank is the value of the parameter just before
// the browsed one.
class CategorySampleBrowser : public RedBrowserBase {
public:
    int GetSampleBank() const { return m_bank; }
    QJDropdownList* GetCategoryDropdown() const { return m_dropdown; }
    const std::uint8_t* GetEnableFlags() const { return m_enable; }
    void FillList() override;

protected:
    CategorySampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                          const char* title, const BrowserCategory* table, int categoryCount);
    // Builds the label and the dropdown of the given style, when offered.
    void BuildFilterRow(bool offered, int style);

private:
    const BrowserCategory* m_table;
    int m_categoryCount;
    int m_bank;
    // "ALL" and one per category: 0 greys a category without values.
    std::uint8_t m_enable[17] = {};
    QJDropdownList* m_dropdown = nullptr;
};

class MultisampleBrowser : public CategorySampleBrowser {
public:
    MultisampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title,
                       bool drumKit);
    bool OnCreate() override;
    bool IsDrumKit() const { return m_drumKit; }

private:
    bool m_drumKit;
};

class DrumSampleBrowser : public CategorySampleBrowser {
public:
    DrumSampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId, const char* title);
    bool OnCreate() override;
    // The preview saves and restores the current drum kit.
    int GetBrowseType() override { return 3; }
};

// The key of drum-track instrument n (parameter base + 2 n), with the
// instrument's group switch right after it bound to the group dropdown: group
// 0 lists every key, any other group only the keys of the instrument's group
// that carry the flag. A group change is sent at once; Cancel puts the group
// back after the preview was undone.
class DrumInstSampleBrowser : public RedBrowserBase {
public:
    DrumInstSampleBrowser(W35807::IRemoteSynth* synth, int sectionKind, int paramId,
                          const char* title);
    bool OnCreate() override;
    void FillList() override;
    void OnCancel() override;
    void OnControlValueChanged(CHfcControl* control, int value) override;

    // The instrument of a key parameter: (id - base) / 2 with base 2050 for
    // kinds 0 and 1, 1282 for 2 and 3, 1794 for 4; 0 for other kinds.
    static int InstrumentIndex(int sectionKind, int paramId);
    int GetInstrument() const { return m_instrument; }
    int GetInstrumentGroup() const { return m_group; }
    int GetOpeningGroupValue() const { return m_openingGroup; }
    QJDropdownList* GetGroupDropdown() const { return m_dropdown; }

private:
    int m_instrument;
    int m_group = -1;
    std::string m_name;
    int m_openingGroup = 0;
    QJDropdownList* m_dropdown = nullptr;
};
