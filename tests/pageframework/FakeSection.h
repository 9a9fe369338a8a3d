// A section with parameters whose rows a test writes itself, recording the
// writes it is asked for and the sinks it holds. Notifies its sinks of every
// accepted write, on the calling thread.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "model/ISection.h"
#include "model/IStringConverter.h"
#include "model/ParamInfo.h"

namespace pftest {

// Key names as "C4" (60), anything else 0; list texts "item\0short\0".
class FakeConverter : public IStringConverter {
public:
    // Builds two NUL-terminated texts inside one string: 5 gives "Item5\0I5\0", ten characters
    // with both terminators counted. The NULs are pushed as characters because appending the
    // literal "\0" would stop at its terminator and add nothing.
    std::string ToString(int value) const override {
        std::string s = "Item" + std::to_string(value);
        s.push_back('\0');
        s += "I" + std::to_string(value);
        s.push_back('\0');
        return s;
    }
    // Counts the call before answering, so a test can tell whether a text was parsed at all. "C4"
    // gives 60, "C-1" gives 0 and any other text gives 99, including the list texts that ToString
    // builds. The text must not be null, since a std::string is made from it.
    int FromString(const char* text) const override {
        ++fromStringCalls;
        return std::string(text) == "C4" ? 60 : std::string(text) == "C-1" ? 0 : 99;
    }
    ConverterRange GetRange() const override { return ConverterRange{}; }
    mutable int fromStringCalls = 0;
};

// Parameter ids double as indices here, and writes, sink changes and notifications share one
// recursive lock.
class FakeSection : public W35807::ISection {
public:
    // A row for id with range, flags and type (5 number, 4 text).
    void AddParam(int id, int minimum, int maximum, std::uint32_t flags = 0, int type = 5) {
        ParamInfo info{};
        info.label = "";
        info.spec = "";
        info.id = id;
        info.type = type;
        info.minimum = minimum;
        info.maximum = maximum;
        info.flags = flags;
        // Each row points at this section's own converter, so a copy handed out by GetParamInfo
        // must not be used after the section is gone.
        info.converter = &converter;
        // A second call with the same id replaces the earlier row.
        rows[id] = info;
    }
    bool AddSink(W35807::ISectionSink* sink) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        // Null and repeated sinks are refused, so a sink is told once per write and one RemoveSink
        // takes it off completely.
        if (!sink || std::find(sinks.begin(), sinks.end(), sink) != sinks.end())
            return false;
        sinks.push_back(sink);
        return true;
    }
    bool RemoveSink(W35807::ISectionSink* sink) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        auto it = std::find(sinks.begin(), sinks.end(), sink);
        if (it == sinks.end())
            return false;
        sinks.erase(it);
        return true;
    }
    bool Holds(W35807::ISectionSink* sink) {
        std::lock_guard<std::recursive_mutex> l(lock);
        return std::find(sinks.begin(), sinks.end(), sink) != sinks.end();
    }
    std::int32_t GetParamCount() override { return static_cast<std::int32_t>(rows.size()); }
    std::int32_t GetParamId(std::int32_t) override { return -1; }
    // A known id is returned as its own index, which is why GetParamInfoByIndex can hand its index
    // straight to GetParamInfo.
    std::int32_t GetParamIndex(std::int32_t id) override { return rows.count(id) ? id : -1; }
    bool GetParamInfoByIndex(std::int32_t index, ParamInfo& out) override {
        return GetParamInfo(index, out);
    }
    bool GetParamInfo(std::int32_t id, ParamInfo& out) override {
        auto it = rows.find(id);
        if (it == rows.end())
            return false;
        out = it->second;
        return true;
    }
    std::int32_t GetValue(std::int32_t id) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        // The subscript inserts a zero for an id never written, so even this read can change the
        // map and needs the lock.
        return values[id];
    }
    std::int32_t GetValueUnclamped(std::int32_t id) override { return GetValue(id); }
    std::int32_t SetValue(std::int32_t id, std::int32_t value) override {
        return SetValueEx(id, value, 0xFF, 0);
    }
    // Returns 0 for an id without a row, and then records nothing and tells no sink. Otherwise it
    // returns 1 and notifies, even when the value did not change.
    std::int32_t SetValueEx(std::int32_t id, std::int32_t value, std::uint32_t,
                            std::int32_t) override {
        std::vector<W35807::ISectionSink*> targets;
        {
            std::lock_guard<std::recursive_mutex> l(lock);
            auto it = rows.find(id);
            if (it == rows.end())
                return 0;
            // The record and the stored value both hold the clamped number: 200 on a row of 0 to
            // 127 is kept as 127. The row's minimum must not exceed its maximum.
            value = std::clamp(value, it->second.minimum, it->second.maximum);
            writes.push_back({id, value});
            values[id] = value;
            // The loop below runs over this copy, so a sink may add or remove sinks from its
            // callback without invalidating the iteration.
            targets = sinks;
        }
        // Held while the sinks are told. Being recursive, it lets a sink call GetValue or SetValue
        // from its callback on this thread, while other threads wait until the round is over.
        std::lock_guard<std::recursive_mutex> l(lock);
        for (W35807::ISectionSink* s : targets)
            s->OnParamValueChanged(this, id);
        return 1;
    }
    std::string GetValueText(std::int32_t id) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        auto it = valueTexts.find(id);
        return it == valueTexts.end() ? std::string() : it->second;
    }
    std::string SetValueText(std::int32_t id, const char* text) override {
        std::lock_guard<std::recursive_mutex> l(lock);
        // The text is only recorded. GetValueText keeps answering from valueTexts, which the test
        // fills, and no sink is notified.
        texts.push_back({id, text});
        return text;
    }
    std::string SetValueTextEx(std::int32_t id, const char* text, std::uint32_t,
                               std::int32_t) override {
        return SetValueText(id, text);
    }
    std::uint32_t GetSize() override { return 0; }
    std::uint32_t Read(void*, std::uint32_t, std::uint32_t) override { return 0; }
    std::uint32_t Write(const void*, std::uint32_t, std::uint32_t) override { return 0; }

    FakeConverter converter;
    std::map<int, ParamInfo> rows;
    std::map<int, int> values;
    std::map<int, std::string> valueTexts; // what GetValueText answers
    std::vector<std::pair<int, int>> writes;
    std::vector<std::pair<int, std::string>> texts;
    std::vector<W35807::ISectionSink*> sinks;
    std::recursive_mutex lock;
};

} // namespace pftest
