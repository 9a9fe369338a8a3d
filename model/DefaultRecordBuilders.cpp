/*
 * Builds the three initial sound records from zeroed bytes, so only values other than zero need
 * stating. Each builder writes the name, then the loose bytes by offset, then fields by parameter
 * id through a FieldWriter. Blocks inside the record follow with a writer of their own, because
 * their tables count offsets from the block's start: the program's oscillator part, or the 16
 * parts of a combination or multi. The loose bytes must go in before the fields, since a row may
 * cover the same byte.
 */
#include "model/DefaultRecordBuilders.h"

#include <cstring>
#include <map>

#include "model/CCombiPlaySectionImpl.h"
#include "model/CMultiSectionImpl.h"
#include "model/CProgEditOSCSectionImpl.h"
#include "model/CProgPlaySectionImpl.h"
#include "model/CTimbreStdSectionImpl.h"
#include "model/IAccessor.h"
#include "model/MemoryImage.h"

namespace {

using namespace MemoryImageLayout;

constexpr std::uint32_t kOscillatorOffset = 1288;
// The 16 parts of 44 bytes start here and fill the rest of the 1980-byte record: 1276 + 16 * 44 =
// 1980.
constexpr std::uint32_t kPartsOffset = 1276;
constexpr std::uint32_t kPartSize = 44;

// Writes raw field values by parameter id through a table's rows, so the
// records are stated in the ids the pages and the instrument use. Only the
// rows written get an accessor (the one a bound table's row holds for variant
// 0, shared through the accessor cache): binding whole tables with their
// converters would cost far more than the records themselves.
class FieldWriter {
public:
    // Only indexes the rows by id; accessors are looked up later, on the first Set of each id. The
    // map keeps pointers to the rows, so the table must outlive the writer.
    FieldWriter(const ParamTableDesc& table, std::uint8_t* bytes) : m_bytes(bytes) {
        // Of several rows with one id, the last is the one written.
        for (std::uint64_t i = 0; i < table.count; ++i) {
            const ParamInfo& row = table.rows[i];
            // Rows without an id, a type or an accessor kind are left out and can't be reached by
            // Set.
            if (row.id != -1 && row.type != kParamNone && row.kind != kAccessorNone)
                m_ids[row.id] = Field{&row, nullptr, false};
        }
    }

    // Writes into another record of the same table from now on.
    void Retarget(std::uint8_t* bytes) { m_bytes = bytes; }

    // Stores the value in the current record at the row's own offset. The pointer given to the
    // constructor or Retarget must therefore be the start of the block the table describes.
    void Set(std::int32_t id, std::int32_t value) {
        const auto it = m_ids.find(id);
        // An unknown id is skipped without a sign, so a mistyped id shows up only as a field left
        // at its earlier value.
        if (it == m_ids.end())
            return;
        Field& field = it->second;
        // The flag is kept apart from the pointer so that a row whose accessor isn't an IAccessorI
        // is tried once and then passed over, instead of being looked up on every Set.
        if (!field.resolved) {
            field.accessor = dynamic_cast<IAccessorI*>(field.row->BoundAccessor(0));
            field.resolved = true;
        }
        if (field.accessor)
            field.accessor->Set(m_bytes, field.row->offset, value);
    }
    // Both ends are included: 0x0A0A to 0x0A0E writes five ids.
    void Fill(std::int32_t first, std::int32_t last, std::int32_t value) {
        for (std::int32_t id = first; id <= last; ++id)
            Set(id, value);
    }

private:
    struct Field {
        const ParamInfo* row;
        // Borrowed from the shared cache, so the writer must not delete it.
        IAccessorI* accessor;
        bool resolved;
    };
    std::map<std::int32_t, Field> m_ids;
    std::uint8_t* m_bytes;
};

// Pads the name to 24 bytes with blanks and copies it without its NUL. The copy has no limit of
// its own, so a name must have at most 24 characters; an empty one leaves all blanks.
void SetName(std::uint8_t* record, const char* name) {
    std::memset(record, ' ', 24);
    std::memcpy(record, name, std::strlen(name));
}

// Tone keys of the step sequencer; the steps, tone masks and their switches
// share one shape in programs, combinations and multis (firstId: the first key).
const std::int32_t kToneKeys[12] = {48, 50, 52, 54, 58, 61, 63, 53, 59, 76, 75, 107};

// Works on ids relative to the first key, which lets the three record kinds share it. The keys
// take 12 pairs of ids, and the steps follow directly in groups of three.
void WriteStepSequencer(FieldWriter& w, std::int32_t firstKeyId) {
    for (std::int32_t n = 0; n < 12; ++n) {
        w.Set(firstKeyId + 2 * n, kToneKeys[n]);
        w.Set(firstKeyId + 1 + 2 * n, 1);
    }
    // 0x18 is 24, the 12 pairs of ids above. In the program, with first key 0x0502, the steps
    // start at 0x051A.
    const std::int32_t firstStep = firstKeyId + 0x18;
    for (std::int32_t k = 0; k < 64; ++k) {
        w.Set(firstStep + 3 * k, 100);
        // Steps 0, 4, 8 and 12 get 1 here and the other 60 get 0. The third id of each step isn't
        // written and keeps the zero of the fresh record.
        w.Set(firstStep + 1 + 3 * k, (k == 0 || k == 4 || k == 8 || k == 12) ? 1 : 0);
    }
}

// Ids are relative to base, so the combination and the multi can call this twice, for blocks
// 0x0100 apart, while the program calls it once.
void WriteArpeggiator(FieldWriter& w, std::int32_t base) {
    w.Set(base + 0x01, 3);
    w.Set(base + 0x03, 80);
    w.Set(base + 0x04, 128);
    w.Set(base + 0x06, 1);
    w.Set(base + 0x0A, 1);
    w.Set(base + 0x0B, 127);
    w.Set(base + 0x0D, 127);
    w.Set(base + 0x0E, 1);
}

// Bytes that no row covers, shared by the three sound records. Written before
// the fields: where a record's own row covers one of them (the combination's
// and the multi's drum track settings at 661 and 662), the row's value holds.
void WriteLooseBytes(std::uint8_t* r, std::uint8_t b661, std::uint8_t b662, std::uint8_t b672,
                     std::uint8_t b675, std::uint8_t b677) {
    r[318] = 5;
    r[394] = 6;
    r[609] = 16;
    r[612] = 127;
    r[661] = b661;
    r[662] = b662;
    r[672] = b672;
    r[675] = b675;
    r[676] = 80;
    r[677] = b677;
    r[679] = 127;
    r[681] = 127;
    r[682] = 1;
    r[708] = 48;
    // Every eighth byte from 725 to 1229, so the loop ends before the parts at 1276 and the
    // oscillator part at 1288.
    for (std::size_t k = 0; k < 64; ++k)
        r[725 + 8 * k] = 50;
}

// Writes one of the two oscillators, with d added to each id. For d = 0 the ids run from 0x0300 to
// 0x1206 and for d = 0x1000 from 0x1300 to 0x2206, so the two passes never touch the same id.
void WriteOscillator(FieldWriter& w, std::int32_t d) {
    const std::int32_t triple[3] = {41, 60, 84};
    for (std::int32_t i = 0; i < 3; ++i) {
        w.Set(0x1200 + d + i, triple[i]);
        w.Set(0x0B00 + d + i, triple[i]);
        w.Set(0x0E00 + d + i, triple[i]);
    }
    // These two groups take four more values right after their triple; the group at 0x0E00 has the
    // triple alone.
    for (std::int32_t base : {0x1200, 0x0B00}) {
        w.Set(base + d + 3, -50);
        w.Set(base + d + 4, -50);
        w.Set(base + d + 5, 50);
        w.Set(base + d + 6, 50);
    }
    w.Set(0x0300 + d, 1);
    for (std::int32_t id : {0x0303, 0x0309, 0x030F, 0x0315})
        w.Set(id + d, 127);
    for (std::int32_t id : {0x0318, 0x031B, 0x031E})
        w.Set(id + d, 1);
    w.Set(0x0323 + d, 1);
    w.Set(0x0324 + d, 127);
    // The two pages have the same layout and get equal values, so a change here applies to both;
    // the pages at 0x0800 and 0x0900 below work the same way.
    for (std::int32_t page : {0x0400, 0x0500}) {
        w.Set(page + 0x03 + d, 68);
        w.Set(page + 0x0B + d, 13);
        w.Set(page + 0x0F + d, 19);
        w.Set(page + 0x12 + d, 6);
        w.Set(page + 0x13 + d, 1);
    }
    w.Set(0x0605 + d, 10);
    w.Set(0x0607 + d, 14);
    w.Set(0x060E + d, 40);
    w.Set(0x060F + d, 2);
    w.Set(0x0610 + d, -2);
    w.Set(0x0611 + d, 2);
    w.Set(0x0700 + d, 3);
    w.Set(0x0701 + d, 20);
    for (std::int32_t page : {0x0800, 0x0900}) {
        w.Set(page + 0x02 + d, 99);
        w.Set(page + 0x03 + d, 99);
        w.Set(page + 0x04 + d, 14);
        w.Set(page + 0x06 + d, 99);
        w.Set(page + 0x08 + d, 14);
        w.Set(page + 0x0B + d, 18);
    }
    w.Set(0x0A02 + d, 99);
    for (std::int32_t id : {0x0A03, 0x0A05, 0x0A07})
        w.Set(id + d, 70);
    w.Set(0x0A09 + d, 14);
    w.Set(0x0A12 + d, 14);
    for (std::int32_t id : {0x0A1F, 0x0A20, 0x0A21})
        w.Set(id + d, 6);
    w.Set(0x0C00 + d, 127);
    w.Set(0x0C06 + d, 20);
    w.Set(0x0C08 + d, 20);
    w.Set(0x0D02 + d, 99);
    w.Set(0x0D03 + d, 40);
    w.Set(0x0D04 + d, 99);
    w.Set(0x0D05 + d, 40);
    w.Set(0x0D06 + d, 99);
    w.Set(0x0D07 + d, 17);
    w.Set(0x0D08 + d, 14);
    w.Set(0x0D11 + d, 14);
    for (std::int32_t id : {0x0D1E, 0x0D1F, 0x0D20})
        w.Set(id + d, 6);
    w.Set(0x0F00 + d, 64);
    w.Set(0x0F01 + d, 13);
    w.Set(0x0F03 + d, 127);
    w.Set(0x0F04 + d, 127);
    w.Set(0x100B + d, 2);
    w.Set(0x110B + d, 2);
}

// The 16 timbres or tracks: status differs (1 timbre, 2 track), as does one
// relative setting (0x0E).
void WriteParts(std::uint8_t* record, const ParamTableDesc& table, std::int32_t status,
                std::int32_t value0E) {
    // One writer serves all 16 parts: Retarget moves only the byte pointer, so the id map and the
    // accessors found for the first part are used again for the others.
    FieldWriter w(table, record + kPartsOffset);
    for (std::int32_t t = 0; t < 16; ++t) {
        std::uint8_t* part = record + kPartsOffset + kPartSize * static_cast<std::uint32_t>(t);
        w.Retarget(part);
        w.Set(0x0001, 64);
        w.Set(0x0002, 127);
        w.Set(0x0003, status);
        // Each part gets its own number as channel: 0 for the first, 15 for the last.
        w.Set(0x0004, t);
        w.Set(0x000A, -1);
        w.Set(0x000E, value0E);
        w.Set(0x0010, 2);
        w.Set(0x0012, 1);
        // Turns on all 13 controller filter switches, the rows from kFirstFilter to kLastFilter.
        w.Fill(0x0014, 0x0020, 1);
        w.Set(0x0023, 127);
        w.Set(0x0027, 127);
        w.Set(0x002A, 1);
        w.Set(0x002B, 1);
        // The five kit bus rows, 0x2F to 0x33, get 1 to 5 in order.
        for (std::int32_t i = 0; i < 5; ++i)
            w.Set(0x002F + i, i + 1);
        // Written by its offset in the part and not through a row; in the first part this is byte
        // 1302 of the record.
        part[26] = 255;
        // The 16th part plays the drum track, so it gets program 441, that is 3 * 128 + 57: bank
        // 3, number 57. The other parts keep program 0.
        if (t == 15)
            w.Set(0x0000, 441);
    }
}

} // namespace

std::vector<std::uint8_t> BuildInitProg() {
    std::vector<std::uint8_t> r(kProgramSize, 0);
    SetName(r.data(), "InitProg");
    WriteLooseBytes(r.data(), 9, 16, 5, 3, 129);
    FieldWriter w(CProgPlaySectionImpl::kTable, r.data());
    w.Fill(0x0A0A, 0x0A0E, 64);
    w.Fill(0x0A14, 0x0A1D, 127);
    w.Set(0x0A2C, 2);
    w.Set(0x0A2D, 3);
    w.Set(0x0A2E, 4);
    w.Set(0x1008, 127);
    w.Set(0x1300, 127);
    w.Set(0x1400, 127);
    w.Set(0x1402, 40);
    w.Set(0x1406, 64);
    w.Set(0x0201, 1);
    w.Set(0x0206, 127);
    w.Set(0x0208, 127);
    w.Set(0x0303, 32);
    w.Set(0x0400, 3);
    w.Set(0x0501, 16);
    WriteStepSequencer(w, 0x0502);
    w.Set(0x0600, 12000);
    WriteArpeggiator(w, 0x0700);
    // Both groups get the same values, with the five ids from +0x08 counting from 1 to 5.
    for (std::int32_t group : {0x0800, 0x0900}) {
        for (std::int32_t i = 0; i < 5; ++i)
            w.Set(group + 0x08 + i, i + 1);
        w.Set(group + 0x04, 1);
        w.Set(group + 0x00, 441); // bank 3, number 57
        w.Set(group + 0x01, 127);
    }
    w.Set(0x0100, 11);
    w.Set(0x0106, 1);
    w.Set(0x0107, 1);
    w.Set(0x010C, 127);
    w.Set(0x010D, 127);
    w.Set(0x0110, 1);
    w.Set(0x0111, 1);
    w.Set(0x1808, 2);
    w.Set(0x180A, 5);

    // The oscillator part: a single program.
    std::uint8_t* osc = r.data() + kOscillatorOffset;
    osc[0] = 0;
    // This table's offsets count from the oscillator part, so the writer is bound to byte 1288 and
    // not to the record's start.
    FieldWriter o(CProgEditOSCSectionImpl::kTable, osc);
    o.Set(0x0005, 2);
    o.Set(0x0008, 2);
    o.Set(0x000A, 5);
    o.Set(0x000C, 1);
    o.Set(0x000E, 127);
    o.Set(0x0013, 127);
    o.Set(0x0015, 127);
    o.Set(0x0100, -99);
    for (std::int32_t id : {0x0101, 0x0103, 0x0105})
        o.Set(id, 30);
    o.Set(0x0106, 39);
    o.Set(0x0108, 38);
    o.Set(0x010C, 14);
    o.Set(0x0110, 14);
    o.Set(0x020E, 6);
    o.Set(0x020F, 4);
    o.Set(0x0209, 19);
    // The fields common to both oscillators come last, after the single ones above.
    WriteOscillator(o, 0);
    WriteOscillator(o, 0x1000);
    return r;
}

std::vector<std::uint8_t> BuildInitCombi() {
    std::vector<std::uint8_t> r(kCombiSize, 0);
    SetName(r.data(), "InitCombi");
    WriteLooseBytes(r.data(), 0, 16, 0, 17, 128);
    FieldWriter w(CombiParamTable, r.data());
    // From here to 0x192E the ids are the program's plus 0x0F00: 0x0A0A there is 0x190A here.
    w.Fill(0x190A, 0x190E, 64);
    w.Set(0x192C, 2);
    w.Set(0x192D, 3);
    w.Set(0x192E, 4);
    w.Fill(0x192F, 0x1933, 16);
    w.Set(0x1F08, 127);
    w.Set(0x1F09, 16);
    w.Set(0x1F0A, 16);
    w.Set(0x010C, 1);
    w.Set(0x010D, 1);
    w.Set(0x2200, 127);
    w.Set(0x2300, 127);
    w.Set(0x2302, 40);
    w.Set(0x2306, 64);
    w.Set(0x0506, 127);
    w.Set(0x0508, 127);
    w.Set(0x050B, 9);
    w.Set(0x0603, 32);
    w.Set(0x0700, 3);
    w.Set(0x0801, 16);
    WriteStepSequencer(w, 0x0802);
    w.Set(0x0200, 12000);
    WriteArpeggiator(w, 0x0300);
    WriteArpeggiator(w, 0x0400);
    w.Set(0x0100, 11);
    w.Set(0x0106, 1);
    w.Set(0x0107, 1);
    // Timbres differ from tracks in two values only: status 1 against 2, and -25 against 2 in row
    // 0x0E.
    WriteParts(r.data(), TimbreParamTable, 1, -25);
    return r;
}

std::vector<std::uint8_t> BuildDefaultMulti() {
    std::vector<std::uint8_t> r(kMultiSize, 0);
    // The empty name still matters: it fills the 24 name bytes with blanks, which would otherwise
    // stay zero.
    SetName(r.data(), "");
    WriteLooseBytes(r.data(), 0, 0, 0, 17, 128);
    FieldWriter w(MultiParamTable, r.data());
    // From 0x0100 up, the multi's ids are the combination's less 0x0100, so 0x190A there is 0x180A
    // here. The combination's 0x0106 to 0x010D lie 0x0103 lower, at 0x0003 to 0x000A.
    w.Fill(0x180A, 0x180E, 64);
    w.Set(0x182C, 2);
    w.Set(0x182D, 3);
    w.Set(0x182E, 4);
    w.Fill(0x182F, 0x1833, 17);
    w.Set(0x1E08, 127);
    w.Set(0x1E09, 16);
    w.Set(0x1E0A, 16);
    w.Set(0x0009, 1);
    w.Set(0x000A, 1);
    w.Set(0x2100, 127);
    w.Set(0x2200, 127);
    w.Set(0x2202, 40);
    w.Set(0x2206, 64);
    w.Set(0x0406, 127);
    w.Set(0x0408, 127);
    w.Set(0x040B, 9);
    w.Set(0x040C, 16);
    w.Set(0x0503, 32);
    w.Set(0x0600, 3);
    w.Set(0x0701, 16);
    WriteStepSequencer(w, 0x0702);
    w.Set(0x0100, 12000);
    WriteArpeggiator(w, 0x0200);
    WriteArpeggiator(w, 0x0300);
    w.Set(0x0003, 1);
    w.Set(0x0004, 1);
    WriteParts(r.data(), TrackParamTable, 2, 2);
    return r;
}
