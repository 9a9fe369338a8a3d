// The static records of the layout-built pages: one PageLayoutRecord per page
// (kind "Layer"), pointing to its ControlDescriptions, one per control. Plain
// data, read-only; text pointers point to constant strings.
#pragma once

#include <cstdint>

struct ControlDescription {
    const char* kind;       // the control kind name ("text", "bmp", "knob", ...)
    const char* caption;    // the label of "text" items; empty or null otherwise
    const char* name;       // the font of "text" items, the image of "bmp" and "push"
    std::int32_t code;      // the class code (1024 to 1032)
    std::int32_t parameter; // the bound parameter id; -1 for none
    std::int32_t x, y;
    std::int32_t w, h;               // 0: the image's size; for "keytrk" w is the graph variant
    std::int32_t itemCount;          // 0
    const ControlDescription* items; // null
};

struct PageLayoutRecord {
    const char* kind;       // "Layer"
    const char* caption;    // empty
    const char* name;       // empty
    std::int32_t key;       // the layout key
    std::int32_t parameter; // -1
    std::int32_t x, y;      // 0, 0
    std::int32_t w, h;      // the page size
    std::int32_t itemCount;
    const ControlDescription* items;
};

static_assert(sizeof(void*) != 8 || sizeof(ControlDescription) == 64, "64-byte records");
static_assert(sizeof(void*) != 8 || sizeof(PageLayoutRecord) == 64, "64-byte records");
