// A bound parameter table: the rows of a constant table copied and bound for
// one variant byte, with an id map. Built once by ParamTableCache and never
// changed afterwards, so any thread may read it.
#pragma once

#include "model/ParamInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

class ParamTable {
public:
    // Copies and binds the descriptor's rows (the constant rows are never
    // written) and maps every row with an id, a type and a kind to its index;
    // of several rows with one id, the last is the one found by id.
    ParamTable(const ParamTableDesc& descriptor, std::uint8_t variant);
    ~ParamTable();
    ParamTable(const ParamTable&) = delete;
    ParamTable& operator=(const ParamTable&) = delete;

    // The row index of a table-relative id; -1 when the id is not mapped.
    std::int32_t FindIndex(std::int32_t id) const;

    std::size_t Count() const { return rows.size(); }
    const ParamInfo& Row(std::size_t index) const { return rows[index]; }

    std::vector<ParamInfo> rows;
    // (id, row index), sorted by id, one entry per id: a large table (a drum
    // kit's thousands of rows) is mapped without a node per row.
    std::vector<std::pair<std::int32_t, std::int32_t>> idMap;
};
