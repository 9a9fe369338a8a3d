/*
 * Keeps the editor's settings in one 404-byte block, described by a row table and mirrored in the
 * registry. Init binds the caller's buffer, the table and the default block to the base section,
 * and has to run before a value is read or written. Loading and saving walk the rows and move each
 * value between registry and buffer. FillParamInfo derives from the switches which rows are
 * read-only, OnValueChanged passes an edit on to listeners and the synth, and PackMIDIFilter turns
 * the same switches into twelve transfer bytes.
 */
#include "CSetupSectionImpl.h"

#include <cstring>
#include <vector>

#include "base/CHfcPreferences.h"
#include "base/HostQueries.h"
#include "model/remoteapi/IRemoteSynth.h"

namespace {

constexpr const char* kOnOff = "0\tOff\n1\tOn";
// Two lines in the form ContSegment parses: the value -1 shows as All, and 0 to 127 shows as the
// plain number.
constexpr const char* kNumber127 = "-1\tAll\n0~127\t%.0f,v";
constexpr const char* kNumber143 = "-1\tAll\n0~143\t%.0f,v";

// The ids have the top bit set and do not fit std::int32_t as unsigned constants, so without this
// cast the braced initialisers below would be narrowing errors.
constexpr std::int32_t Id(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// lo and hi are the first and last bit of the switch inside its byte, so several can share one:
// byte 2 holds five single-bit switches in bits 0 to 4.
#define SWITCH(id, label, byte, lo, hi, def) \
    {label, "", Id(id), kParamSwitch, 2, byte, lo, hi, def, 0, 1, def, 0, kOnOff, nullptr, nullptr, nullptr}
#define NUMBER(id, label, byte, spec, max) \
    {label, "", Id(id), kParamNumber, 7, byte, 0, 7, -1, -1, max, -1, 0, spec, nullptr, nullptr, nullptr}
// The kind fixes the width used by the registry code, 256 characters for 33 and 32 for 32. The
// offsets follow from it: 18 + 256 = 274 and 274 + 32 = 306.
#define TEXT(id, label, kind, byte) \
    {label, "", Id(id), kParamText, kind, byte, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr}

const ParamInfo kRows[] = {
    {" ", "", 0, kParamNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", nullptr, nullptr, nullptr},
    SWITCH(0x80008100u, "Filter.AllSw", 0, 0, 7, 1),
    SWITCH(0x80008200u, "Filter.ProgSw", 1, 0, 7, 1),
    SWITCH(0x80008300u, "Filter.ProgASw", 2, 0, 0, 1),
    SWITCH(0x80008400u, "Filter.ProgBSw", 2, 1, 1, 1),
    SWITCH(0x80008500u, "Filter.ProgCSw", 2, 2, 2, 1),
    SWITCH(0x80008600u, "Filter.ProgDSw", 2, 3, 3, 1),
    SWITCH(0x80008700u, "Filter.ProgUSw", 2, 4, 4, 1),
    NUMBER(0x80009000u, "Filter.ProgNum", 4, kNumber127, 127),
    SWITCH(0x80009100u, "Filter.CombiSw", 5, 0, 7, 1),
    SWITCH(0x80009200u, "Filter.CombiASw", 6, 0, 0, 1),
    SWITCH(0x80009300u, "Filter.CombiBSw", 6, 1, 1, 1),
    SWITCH(0x80009400u, "Filter.CombiUSw", 6, 2, 2, 1),
    NUMBER(0x8000A000u, "Filter.CombiNum", 8, kNumber127, 127),
    SWITCH(0x8000A100u, "Filter.MultiSw", 9, 0, 7, 1),
    NUMBER(0x8000A200u, "Filter.MultiNum", 10, kNumber127, 127),
    SWITCH(0x8000A300u, "Filter.DrumkitSw", 11, 0, 7, 1),
    NUMBER(0x8000A400u, "Filter.DrumkitNum", 12, kNumber143, 143),
    SWITCH(0x8000A500u, "Filter.ArpPatSw", 13, 0, 7, 1),
    NUMBER(0x8000A600u, "Filter.ArpPatNum", 14, kNumber127, 127),
    SWITCH(0x8000A700u, "Filter.GlobalSw", 15, 0, 7, 0),
    SWITCH(0x8000A800u, "AutoLocalCtrl", 16, 0, 0, 1),
    SWITCH(0x8000AA00u, "AutoLoadData", 17, 0, 0, 0),
    TEXT(0x8000AB00u, "AutoLoadFileName", 33, 18),
    TEXT(0x8000AC00u, "MIDIInName", 32, 274),
    TEXT(0x8000AD00u, "MIDIOutName", 32, 306),
    SWITCH(0x8000B000u, "PlugInMIDIOut", 16, 1, 1, 0),
    SWITCH(0x8000B200u, "PrgChgToGUI", 16, 4, 4, 0),
};

#undef SWITCH
#undef NUMBER
#undef TEXT

std::vector<std::uint8_t> MakeDefaultBlock() {
    // Blanks go in first, so that the text fields come out padded with spaces; the switch and
    // number bytes are overwritten next.
    std::vector<std::uint8_t> block(CSetupSectionImpl::kSize, ' ');
    // These bytes have to agree with the defaults in kRows. Byte 2 is 0x1F, which sets the five
    // switches in bits 0 to 4, and the 0xFF bytes at 4, 8, 10, 12 and 14 are the -1 of the number
    // rows.
    const std::uint8_t head[18] = {0x01, 0x01, 0x1F, 0x00, 0xFF, 0x01, 0x0F, 0x00, 0xFF,
                                   0x01, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x00, 0x01, 0x00};
    std::memcpy(block.data(), head, sizeof head);
    const char* file = "(no file. Do \"Select Auto Load File\" menu)";
    // strlen leaves out the NUL, so the rest of the field stays blank up to byte 273.
    std::memcpy(block.data() + 18, file, std::strlen(file));
    block[402] = 0;
    block[403] = 0;
    return block;
}

// Ids whose change can change which other rows are read-only: the whole
// section is announced as changed.
bool ChangesReadOnlyState(std::uint32_t id) {
    // The low byte test keeps out values that lie between two ids. The set is wider than the
    // switches FillParamInfo consults: 0x80008300, for example, locks no other row but still
    // announces the whole section.
    if (id >= 0x80008100u && id <= 0x80008700u && (id & 0xFF) == 0) return true;
    if (id >= 0x80009100u && id <= 0x80009400u && (id & 0xFF) == 0) return true;
    if (id == 0x8000A100u || id == 0x8000A300u || id == 0x8000A500u) return true;
    return id >= 0x8000AA00u && id <= 0x8000AD00u && (id & 0xFF) == 0;
}

}  // namespace

const ParamTableDesc CSetupSectionImpl::kTable = {kRows, sizeof kRows / sizeof kRows[0]};

const std::uint8_t* CSetupSectionImpl::DefaultBlock() {
    // Built on the first call and kept until the program ends, so the pointer handed to
    // BindSection stays valid.
    static const std::vector<std::uint8_t> block = MakeDefaultBlock();
    return block.data();
}

// Neither host nor plugin is owned here, and buffer must have room for kSize bytes. A null plugin
// is allowed: FillParamInfo then skips the standalone check.
void CSetupSectionImpl::Init(IHostProxy* host, std::uint8_t* buffer, void* plugin) {
    m_synthHost = host;
    m_plugin = plugin;
    BindSection(host, &kTable, 0, 255, buffer, kSize, DefaultBlock());
}

bool CSetupSectionImpl::FillParamInfo(std::int32_t index, ParamInfo& out) {
    if (!CSectionImplBaseT::FillParamInfo(index, out)) return false;
    const std::uint32_t id = static_cast<std::uint32_t>(out.id);
    const bool all = Switch(Id(0x80008100u));
    bool readOnly = false;
    // A row is locked when a broader switch already decides for it. With 0x80008100 on, all the
    // rows named in the first six groups are locked; with it off and 0x80008200 off, 0x80008200
    // itself can be edited but 0x80008300 to 0x80008700 and 0x80009000 cannot.
    switch (id) {
    case 0x80008200u: case 0x80009100u: case 0x8000A100u: case 0x8000A300u: case 0x8000A500u:
    case 0x8000AA00u:
        readOnly = all;
        break;
    case 0x80008300u: case 0x80008400u: case 0x80008500u: case 0x80008600u: case 0x80008700u:
    case 0x80009000u:
        readOnly = all || !Switch(Id(0x80008200u));
        break;
    case 0x80009200u: case 0x80009300u: case 0x80009400u: case 0x8000A000u:
        readOnly = all || !Switch(Id(0x80009100u));
        break;
    case 0x8000A200u: readOnly = all || !Switch(Id(0x8000A100u)); break;
    case 0x8000A400u: readOnly = all || !Switch(Id(0x8000A300u)); break;
    case 0x8000A600u: readOnly = all || !Switch(Id(0x8000A500u)); break;
    case 0x8000B000u: readOnly = m_plugin != nullptr && HostQueries::IsStandaloneHost(); break;
    default: break;
    }
    // Added to the flags the base filled in, so those are kept.
    if (readOnly) out.flags |= kParamReadOnly | kParamReadOnly2;
    return true;
}

void CSetupSectionImpl::OnValueChanged(std::int32_t id, std::int32_t) {
    const std::uint32_t u = static_cast<std::uint32_t>(id);
    // One section notice replaces the single-value notice here, because rows other than the edited
    // one may need to be drawn again.
    if (ChangesReadOnlyState(u)) {
        Post(kSectionChanged, 0);
        return;
    }
    // The cast gives null when the host is null or is no IRemoteSynth; the change is then still
    // posted, just not forwarded. The value is read back with GetValue, so it must be stored
    // before this runs.
    auto* synth = dynamic_cast<W35807::IRemoteSynth*>(m_synthHost);
    if (u == 0x8000B000u && synth) synth->SetMidiOutToHost(GetValue(id) != 0);
    if (u == 0x8000B200u && synth) synth->SetIgnoreTrackProgramChanges(GetValue(id) != 0);
    Post(kParamValueChanged, u);
}

// Values go straight into the buffer through the accessors, without a call to OnValueChanged from
// here, and the single notice at the end covers all rows.
bool CSetupSectionImpl::LoadFromRegistry() {
    CHfcPreferences prefs;
    if (!prefs.Open(kRegistryKey)) return false;
    const std::uint8_t* defaults = DefaultBlock();
    for (std::int32_t i = 0; i < GetParamCount(); ++i) {
        ParamInfo row{};
        if (!GetParamInfoByIndex(i, row)) continue;
        if (row.type >= kParamNumber && row.type <= kParamNumber2) {
            auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
            if (!accessor) continue;
            const std::int32_t value = prefs.GetInt(row.label, accessor->Get(defaults, row.offset));
            // Taken only after the registry has answered, so the lock is not held during registry
            // access.
            MemoryImageGuard lock(MemoryImageLock());
            accessor->Set(Buffer(), row.offset, value);
        } else if (row.type == kParamText && (row.kind == 32 || row.kind == 33)) {
            auto* accessor = dynamic_cast<IAccessorS*>(row.accessor);
            if (!accessor) continue;
            // The field width plus one for the terminating NUL.
            const DWORD size = row.kind == 33 ? 257 : 33;
            std::vector<char> text(size, 0);
            // The default text may be a temporary; it lives until the end of this full expression,
            // so the pointer holds for the whole call.
            prefs.GetString(row.label, text.data(), size, accessor->Get(defaults, row.offset).c_str());
            MemoryImageGuard lock(MemoryImageLock());
            accessor->Set(Buffer(), row.offset, text.data());
        }
    }
    Post(kSectionChanged, 0);
    return true;
}

// Rows with nothing to store, such as the blank first row, answer true so that they do not make
// SaveToRegistry report a failure.
bool CSetupSectionImpl::StoreRow(CHfcPreferences& prefs, const ParamInfo& row) {
    if (row.type >= kParamNumber && row.type <= kParamNumber2) {
        auto* accessor = dynamic_cast<IAccessorI*>(row.accessor);
        if (!accessor) return true;
        std::int32_t value;
        {
            // The inner block releases the lock before the registry is written.
            MemoryImageGuard lock(MemoryImageLock());
            value = accessor->Get(Buffer(), row.offset);
        }
        return prefs.SetInt(row.label, value);
    }
    if (row.type != kParamText || (row.kind != 32 && row.kind != 33)) return true;
    const std::size_t width = row.kind == 33 ? 256 : 32;
    const std::string text = ReadText(row);
    // One byte more than the field and zero-filled, so buffer[end] exists even when the text fills
    // the whole width. A port name of three letters and 29 blanks ends with end at 3.
    std::vector<char> buffer(width + 1, 0);
    std::memcpy(buffer.data(), text.data(), std::min(width, text.size()));
    // Trailing blanks go: the long text keeps them unless it fills every
    // position (a NUL counts as not blank there); the port names always lose them.
    std::size_t end = width;
    if (row.kind == 33) {
        while (end > 0 && buffer[end - 1] == ' ') --end;
    } else {
        while (end > 0 && (buffer[end - 1] == ' ' || buffer[end - 1] == '\0')) --end;
    }
    buffer[end] = '\0';
    return prefs.SetString(row.label, buffer.data());
}

bool CSetupSectionImpl::SaveToRegistry() {
    CHfcPreferences prefs;
    if (!prefs.Open(kRegistryKey)) return false;
    bool ok = true;
    for (std::int32_t i = 0; i < GetParamCount(); ++i) {
        ParamInfo row{};
        // StoreRow stands before ok in the expression so that it runs even after a failure; the
        // other way round, the first failed row would stop the rest from being stored.
        if (GetParamInfoByIndex(i, row)) ok = StoreRow(prefs, row) && ok;
    }
    return ok;
}

bool CSetupSectionImpl::SaveOneToRegistry(std::int32_t id) {
    CHfcPreferences prefs;
    if (!prefs.Open(kRegistryKey)) return false;
    ParamInfo row{};
    if (!GetParamInfo(id, row)) return false;
    return StoreRow(prefs, row);
}

// Each group has its own byte, and the switch 0x80008100 forces the group marks on whatever the
// group switches say. The bank bits in bytes 0 and 5 are copied even when their group is off. With
// the default block, byte 0 is 0x07 | 0x80 = 0x87, byte 5 is 0x1F | 0x80 = 0x9F, and byte 8 is
// 0x30. The number rows take no part.
bool CSetupSectionImpl::PackMIDIFilter(TransferFilter& out) {
    const bool all = Switch(Id(0x80008100u));
    auto bit = [&](std::uint32_t id, int shift) {
        return static_cast<std::uint8_t>((Switch(Id(id)) ? 1 : 0) << shift);
    };
    std::uint8_t* b = out.bytes;
    b[0] = bit(0x80009200u, 0) | bit(0x80009300u, 1) | bit(0x80009400u, 2);
    if (all) b[0] |= 0x80;
    b[1] = all ? 0x80 : 0;
    b[2] = (all || Switch(Id(0x80009100u))) ? 0x80 : 0;
    b[3] = 0xFF;
    b[4] = (all || Switch(Id(0x8000A100u))) ? 0x80 : 0;
    b[5] = bit(0x80008300u, 0) | bit(0x80008400u, 1) | bit(0x80008500u, 2) | bit(0x80008600u, 3) |
           bit(0x80008700u, 4);
    if (all) b[5] |= 0x80;
    b[6] = all ? 0x80 : 0;
    b[7] = (all || Switch(Id(0x80008200u))) ? 0x80 : 0;
    b[8] = (all || Switch(Id(0x8000A300u))) ? 0x30 : 0;
    b[9] = (all || Switch(Id(0x8000A500u))) ? 0xFF : 0;
    b[10] = 0;
    b[11] = 0;
    return true;
}
