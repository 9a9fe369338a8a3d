// The chain effect types (43 to 61) run two effects in one slot. An effect keeps
// its rows in every chain that holds it, so the same effect must look the same in
// each of them; and the two effects and the routing switch follow each other in the
// block without gaps. These checks catch a row copied wrongly into one chain.

#include "fxtables/EffectParamTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Checks a hand-written map of the chain types against EffectParamTables. kChains gives each
// type's two effects, their starting positions and row ids, and its routing switch. FindRow turns
// a type and id into a table row, FirstBit and LastBit turn that row into bit numbers counted from
// the start of the block, and Span joins them into one effect's extent. The first test compares
// these extents with the written positions. The second measures rows from the same written
// positions, so it relies on what the first one checks.
struct ChainEffect {
    // Key under which the second test gathers an effect's rows across chains, so the spelling must
    // match in every entry. A variant spelling would count as another effect.
    const char* name;
    // With firstBit this gives the bit number 8 * firstByte + firstBit: {3, 5} is bit 29.
    int firstByte;
    int firstBit;
    // Row ids need not be consecutive: the compressor of type 46 has 0 to 2 and 14 to 16.
    std::vector<int> ids;
};

struct Chain {
    int type;
    ChainEffect first;
    ChainEffect second;
    int routingId; // -1: the type has no routing switch
    // Read only when routingId is not negative, so the zeros beside a -1 carry no position.
    int routingByte;
    int routingBit;
};

// clang-format off
const Chain kChains[] = {
    {43, {"Parametric 4-Band EQ", 3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
         {"Exciter", 14, 7, {13, 14}},
         -1, 0, 0},
    {44, {"Parametric 4-Band EQ", 3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
         {"Wah/Auto Wah", 14, 7, {13, 14, 15, 16, 17, 18, 19, 24, 25, 26}},
         20, 22, 2},
    {45, {"Parametric 4-Band EQ", 2, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
         {"Phaser", 14, 0, {13, 14, 15, 16, 17, 18, 19, 23, 24}},
         -1, 0, 0},
    {46, {"Compressor", 3, 5, {0, 1, 2, 14, 15, 16}},
         {"Wah/Auto Wah", 8, 3, {3, 4, 5, 6, 7, 8, 9, 17, 18, 19}},
         10, 15, 6},
    {47, {"Compressor", 3, 5, {0, 1, 2, 8, 9, 10}},
         {"Amp Simulation", 8, 3, {3}},
         4, 8, 5},
    {48, {"Compressor", 3, 5, {0, 1, 2}},
         {"Overdrive/Hi-Gain", 6, 2, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22}},
         14, 17, 6},
    {49, {"Compressor", 3, 5, {0, 1, 2}},
         {"Parametric 4-Band EQ", 6, 2, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
         16, 17, 4},
    {50, {"Compressor", 3, 5, {0, 1, 2, 14, 15, 16}},
         {"Phaser", 8, 3, {3, 4, 5, 6, 7, 8, 9, 17, 18}},
         10, 15, 1},
    {51, {"Limiter", 3, 5, {0, 1, 2, 3, 4}},
         {"Parametric 4-Band EQ", 8, 1, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
         18, 19, 3},
    {52, {"Limiter", 3, 5, {0, 1, 2, 3, 4}},
         {"Phaser", 8, 1, {5, 6, 7, 8, 9, 10, 11, 16, 17}},
         12, 14, 7},
    {53, {"Exciter", 3, 5, {0, 1, 9, 10, 11}},
         {"Compressor", 7, 5, {2, 3, 4}},
         5, 10, 2},
    {54, {"Exciter", 3, 5, {0, 1, 11, 12, 13}},
         {"Limiter", 7, 5, {2, 3, 4, 5, 6}},
         7, 12, 1},
    {55, {"Exciter", 3, 5, {0, 1, 12, 13, 14}},
         {"Phaser", 7, 5, {2, 3, 4, 5, 6, 7, 8, 15, 16}},
         -1, 0, 0},
    {56, {"Overdrive/Hi-Gain", 3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17}},
         {"Amp Simulation", 12, 4, {11}},
         12, 12, 6},
    {57, {"Overdrive/Hi-Gain", 3, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23}},
         {"Phaser", 12, 4, {11, 12, 13, 14, 15, 16, 17, 24, 25}},
         18, 19, 2},
    {58, {"Wah/Auto Wah", 3, 5, {0, 1, 2, 3, 4, 5, 6, 12, 13, 14}},
         {"Amp Simulation", 11, 0, {7}},
         8, 11, 2},
    {59, {"Decimator", 3, 5, {0, 1, 2, 3, 4}},
         {"Amp Simulation", 7, 2, {5}},
         6, 7, 4},
    {60, {"Decimator", 3, 5, {0, 1, 2, 3, 4}},
         {"Compressor", 7, 2, {5, 6, 7}},
         8, 9, 7},
    {61, {"Amp Simulation", 3, 5, {0}},
         {"Tremolo", 3, 7, {1, 2, 3, 4}},
         -1, 0, 0},
};
// clang-format on

const ParamInfo* FindRow(int type, int id) {
    // The type indexes the table directly; callers pass a valid one.
    const ParamTableDesc& t = EffectParamTables[type];
    // The type test keeps layout rows, whose types lie below kParamNumber, out of the search.
    for (std::uint64_t i = 0; i < t.count; ++i)
        if (t.rows[i].type >= kParamNumber && t.rows[i].id == id)
            return &t.rows[i];
    return nullptr;
}

// Bits count upward from the lowest bit of byte 0: offset 3 with lsb 5 is bit 29.
int FirstBit(const ParamInfo& r) {
    return 8 * int(r.offset) + r.lsb;
}
// msb counts from the row's first byte too and may pass 7: offset 9 with msb 18 ends at bit 90.
int LastBit(const ParamInfo& r) {
    return 8 * int(r.offset) + r.msb;
}

// What must agree between two chains for rows at the same distance from the
// effect's first bit. A phaser's own wet/dry rows may carry a "[Phs]" prefix.
std::string Signature(const ParamInfo& r) {
    std::string label = r.label;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (label.rfind("[Phs]", 0) == 0)
        label = label.substr(5);
    // Id, offset and lsb are left out because they depend on the chain; the width stands in for
    // the bit positions, so lsb 5 and msb 14 count as 10 bits.
    return label + "|" + r.unit + "|" + std::to_string(r.type) + "|" + std::to_string(r.kind) +
           "|" + std::to_string(r.minimum) + ".." + std::to_string(r.maximum) + "|" + r.spec + "|" +
           std::to_string(r.msb - r.lsb + 1) + "|" + std::to_string(r.defaultValue);
}

// (first bit, last bit) of an effect's fields in one chain.
std::pair<int, int> Span(int type, const ChainEffect& e) {
    // Start values outside the block on either side, so the first row found replaces both.
    int lo = 1 << 30, hi = -1;
    for (int id : e.ids) {
        const ParamInfo* r = FindRow(type, id);
        if (r == nullptr) {
            // ASSERT macros return void and cannot be used in this function. The failure is
            // recorded and the span goes on with the other ids.
            ADD_FAILURE() << "type " << type << " has no id " << id;
            continue;
        }
        // Both ends are searched for, as the order of the ids is not taken to be the order of the
        // bits.
        lo = std::min(lo, FirstBit(*r));
        hi = std::max(hi, LastBit(*r));
    }
    return {lo, hi};
}

TEST(EffectChainTables, EffectsAndRoutingFollowEachOtherWithoutGaps) {
    for (const Chain& c : kChains) {
        SCOPED_TRACE(c.type);
        const auto first = Span(c.type, c.first);
        const auto second = Span(c.type, c.second);
        EXPECT_EQ(first.first, 8 * c.first.firstByte + c.first.firstBit);
        EXPECT_EQ(second.first, 8 * c.second.firstByte + c.second.firstBit);
        // Both ends are inclusive. In type 43 the exciter starts at 8 * 14 + 7 = 119, so the
        // equalizer must end at 118.
        EXPECT_EQ(second.first, first.second + 1);
        if (c.routingId < 0)
            continue;
        const ParamInfo* routing = FindRow(c.type, c.routingId);
        ASSERT_NE(routing, nullptr);
        EXPECT_STREQ(routing->label, "Routing");
        EXPECT_EQ(routing->type, kParamSelector);
        // Equal ends mean a switch of exactly one bit.
        EXPECT_EQ(routing->lsb, routing->msb);
        EXPECT_EQ(FirstBit(*routing), 8 * c.routingByte + c.routingBit);
        // In type 44 the switch is at 8 * 22 + 2 = 178, so the wah must end at 177.
        EXPECT_EQ(FirstBit(*routing), second.second + 1);
    }
}

TEST(EffectChainTables, AnEffectKeepsItsRowsInEveryChain) {
    // effect name -> distance from its first bit -> (type that set it, signature)
    std::map<std::string, std::map<int, std::pair<int, std::string>>> seen;
    // Counts real comparisons, so that the test cannot pass by merely recording rows.
    int compared = 0;
    for (const Chain& c : kChains) {
        for (const ChainEffect* e : {&c.first, &c.second}) {
            const int base = 8 * e->firstByte + e->firstBit;
            auto& rows = seen[e->name];
            for (int id : e->ids) {
                const ParamInfo* r = FindRow(c.type, id);
                ASSERT_NE(r, nullptr) << c.type << "/" << id;
                // Makes rows comparable across chains: the compressor starts at bit 29 in type 46
                // and at bit 61 in type 53, and a row on either bit has distance 0.
                const int distance = FirstBit(*r) - base;
                const std::string sig = Signature(*r);
                auto it = rows.find(distance);
                // The first chain with a row at this distance sets the reference for the later
                // ones.
                if (it == rows.end()) {
                    rows[distance] = {c.type, sig};
                } else {
                    ++compared;
                    EXPECT_EQ(sig, it->second.second)
                        << e->name << " at +" << distance << ": type " << c.type
                        << " differs from type " << it->second.first;
                }
            }
        }
    }
    EXPECT_GT(compared, 100);
    // One entry per distinct name in kChains; a misspelt name would raise the count.
    EXPECT_EQ(seen.size(), 10u);
}

} // namespace
