// A control listener that writes down what a control reports, and can act as
// a page does: answer a default value, consume events, and set the control
// back to each value it reports.
#pragma once

#include <string>
#include <vector>

#include "hfc/CHfcControl.h"
#include "hfc/CHfcControlListener.h"

namespace hfctest {

class RecordingListener : public CHfcControlListener {
public:
    void OnControlValueChanged(CHfcControl* control, int value) override {
        log.push_back("value " + std::to_string(value));
        values.push_back(value);
        if (setBack)
            control->SetValue(value);
    }
    bool GetControlDefaultValue(CHfcControl*, int* value) override {
        log.push_back("default?");
        if (!hasDefault)
            return false;
        *value = defaultValue;
        return true;
    }
    void OnControlBeginEdit(CHfcControl*) override { log.push_back("begin"); }
    void OnControlEndEdit(CHfcControl*) override { log.push_back("end"); }
    bool OnControlClicked(CHfcControl*, int, int, int) override {
        log.push_back("clicked");
        return consumeClick;
    }
    bool OnControlDoubleClicked(CHfcControl*, int, int, int) override {
        log.push_back("double");
        return consumeDouble;
    }
    bool OnControlLButtonUp(CHfcControl*, int, int, int) override {
        log.push_back("up");
        return false;
    }
    bool OnControlRButtonDown(CHfcControl*, int, int, int) override {
        log.push_back("right");
        return true;
    }
    bool OnControlMouseMove(CHfcControl*, int, int, int) override { return consumeMove; }

    // Only the reports of values and edits, without the questions asked.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const std::string& s : log)
            if (s == "begin" || s == "end" || s.rfind("value ", 0) == 0)
                out.push_back(s);
        return out;
    }
    void Clear() {
        log.clear();
        values.clear();
    }

    std::vector<std::string> log;
    std::vector<int> values;
    bool setBack = false;
    bool hasDefault = false;
    int defaultValue = 0;
    bool consumeClick = false;
    bool consumeDouble = false;
    bool consumeMove = false;
};

} // namespace hfctest
