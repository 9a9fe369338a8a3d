// What a load changed in the memory image; the caller transmits what is
// marked to the instrument afterwards.
#pragma once

#include <cstdint>
#include <vector>

struct ModifiedFlags {
    std::vector<bool> programBanks = std::vector<bool>(16);
    std::vector<bool> combiBanks = std::vector<bool>(3);
    std::vector<bool> seq = std::vector<bool>(1);
    std::uint8_t drumKits = 0;
    std::uint8_t global = 0; // global settings or favorites
    std::uint8_t arpPatterns = 0;
    std::uint8_t current = 0; // edit buffers, references, mode byte, knob state

    // Each marks one entry; an index outside its vector throws
    // std::out_of_range.
    void MarkProgramBank(int index);
    void MarkCombiBank(int index);
    void MarkSeq(int index);
    // Whether any bank, song, block or the current sounds are marked.
    bool AnyModified() const;
};
