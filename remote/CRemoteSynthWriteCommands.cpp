// Command 5: the current program, combination or song written into a stored
// slot, on the instrument first and then in the model.
#include <string>

#include "model/SoundReferences.h"
#include "remote/CommandExecutor.h"

namespace W35807 {

namespace {

using namespace MemoryImageLayout;

} // namespace

// The instrument goes first in each mode: the stored slot in the model changes only after the
// store or write request has succeeded, so a failure before that leaves the slot as it was.
bool CommandExecutor::WriteCurrent(std::int32_t mode, std::int32_t bank, std::int32_t number,
                                   RemoteResult* out) {
    auto report = [out](RemoteResult r) {
        if (out)
            *out = r;
        return Ok(r);
    };
    // Unlike the transfer commands, an unknown mode does nothing and reports success.
    if (mode < 0 || mode > 4)
        return report(kRemoteOk);
    RemoteResult r;
    // The casts come before the range checks, but the value is used only after a branch has
    // accepted bank and number.
    const SoundRef written{static_cast<std::uint8_t>(bank), static_cast<std::uint8_t>(number)};

    if (mode <= 1) {
        if (bank < 0 || bank > 2 || number < 0 || number > 127)
            return false;
        // Comes before the read below, so that the bytes sent already include this adjustment.
        if (s.m_combi.GetValue(0x502) == 0)
            s.m_combi.SetValue(0x50A, 0);
        const Bytes current = Read(kCurrentCombiOffset, kCombiSize);
        r = link.SendCurrentCombi(current.data(), kCombiSize);
        if (Ok(r))
            r = link.StoreRequest2(bank, number);
        if (!Ok(r))
            return report(r);
        // The current combination is fetched back and read again, so the slot is filled from the
        // buffer as it stands after the store, not from the bytes sent above.
        link.RequestCurrentCombi();
        const Bytes stored = Read(kCurrentCombiOffset, kCombiSize);
        Write(CombiOffset(bank, number), stored.data(), kCombiSize);
        s.m_rtc.ResetKnobs();
        // Bank 2 is the last of the three combination banks and alone gets the category 11 entry;
        // banks 0 and 1 pass true to the refresh instead.
        if (bank == 2) {
            s.SetCombiCategory(11);
            SoundRef ref{};
            MakeSoundRef(&ref, bank, number, 0);
            SetUserCategoryEntry(0, ref);
        }
        s.RefreshCategories(0, bank != 2);
        s.PostDataChanged(0, written);
        return report(r);
    }

    if (mode <= 3) {
        // Banks A to U only: the instrument has no bank 5, and the GM banks
        // are built in.
        if (bank < 0 || bank > 4 || number < 0 || number > 127)
            return false;
        // Name and value 0x100 are kept aside because the request after the first store reloads
        // the current program.
        const std::string name = s.m_progPlay.GetValueText(static_cast<std::int32_t>(0xFFFF0000u));
        const std::int32_t value100 = s.m_progPlay.GetValue(0x100);
        std::uint8_t knobs[128] = {};
        s.m_rtc.GetKnobState(knobs);
        if (s.m_progPlay.GetValue(0x202) == 0)
            s.m_progPlay.SetValue(0x20A, 0);
        // The first of two stores. The program is then reloaded, given its saved name and value,
        // sent back and stored again.
        r = link.StoreRequest(bank, number);
        if (!Ok(r))
            return report(r);
        link.RequestCurrentProgram();
        s.m_progPlay.SetValueTextEx(static_cast<std::int32_t>(0xFFFF0000u), name.c_str(), 0,
                                    kOriginLocal);
        s.m_progPlay.SetValueEx(0x100, value100, 0, kOriginLocal);
        // Must follow the two setters, or the buffer sent would lack the restored name and value.
        const Bytes current = Read(kCurrentProgramOffset, kProgramSize);
        r = link.SendCurrentProgram(current.data(), kProgramSize);
        if (!Ok(r))
            return report(r);
        // Sending the current buffer resets the knobs, so they are put back before the second
        // store.
        s.m_rtc.SetKnobState(knobs, 0);
        r = link.StoreRequest(bank, number);
        if (!Ok(r))
            return report(r);
        link.RequestCurrentProgram();
        const Bytes stored = Read(kCurrentProgramOffset, kProgramSize);
        s.SetProgramData(bank, number, stored.data());
        s.m_rtc.ResetKnobs();
        // The same step as for combination bank 2, here for the last program bank.
        if (bank == 4) {
            s.SetProgramCategory(11);
            SoundRef ref{};
            MakeSoundRef(&ref, bank, number, 2);
            SetUserCategoryEntry(2, ref);
        }
        s.RefreshCategories(2, bank != 4);
        s.PostDataChanged(2, written);
        return report(r);
    }

    // Sequencer.
    if (bank != 0 || number < 0 || number > 127)
        return false;
    if (s.m_multi.GetValue(0x402) == 0)
        s.m_multi.SetValue(0x40A, 0);
    const Bytes current = Read(kCurrentMultiOffset, kMultiSize);
    r = link.SendCurrentMulti(current.data(), kMultiSize);
    if (Ok(r))
        r = link.WriteRequest02();
    if (!Ok(r))
        return report(r);
    // The slot gets the very bytes that were sent; nothing is requested back as in the other
    // modes.
    Write(SeqOffset(number), current.data(), kMultiSize);
    s.m_rtc.ResetKnobs();
    s.PostDataChanged(4, written);
    s.m_multi.NotifyChanged();
    return report(r);
}

} // namespace W35807
