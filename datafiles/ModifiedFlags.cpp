/*
 * Sets and queries the marks that a load leaves behind; the three marking methods share one bounds
 * check, and AnyModified combines the vectors with the byte flags.
 */
#include "datafiles/ModifiedFlags.h"

#include <stdexcept>

namespace {

void Mark(std::vector<bool>& v, int index) {
    // With the default three combi banks, index 3 throws and leaves the marks unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= v.size())
        throw std::out_of_range("invalid vector<bool> subscript");
    v[static_cast<std::size_t>(index)] = true;
}

} // namespace

void ModifiedFlags::MarkProgramBank(int index) {
    Mark(programBanks, index);
}
void ModifiedFlags::MarkCombiBank(int index) {
    Mark(combiBanks, index);
}
void ModifiedFlags::MarkSeq(int index) {
    Mark(seq, index);
}
bool ModifiedFlags::AnyModified() const {
    for (const std::vector<bool>* v : {&programBanks, &combiBanks, &seq})
        for (bool b : *v)
            if (b)
                return true;
    return drumKits != 0 || global != 0 || arpPatterns != 0 || current != 0;
}
