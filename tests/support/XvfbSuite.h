// A test suite with an Xvfb of its own for all its tests, named in DISPLAY for
// the code under test. The window layer's display connection is closed before
// the server goes. server_ is null when Xvfb is not installed: the tests skip.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/XvfbServer.h"
#include "win32/Win32.h"

namespace druve_test {

class XvfbSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartServer(XvfbServer::Options{}); }
    // A suite that needs another screen calls this from its own SetUpTestSuite.
    static void StartServer(XvfbServer::Options options) {
        server_ = new XvfbServer(options);
        if (!server_->Start()) {
            delete server_;
            server_ = nullptr;
            return;
        }
        setenv("DISPLAY", server_->Name().c_str(), 1);
    }
    static void TearDownTestSuite() {
        Win32Test::CloseDisplay(); // before its server goes
        delete server_;
        server_ = nullptr;
    }

    static inline XvfbServer* server_ = nullptr;
};

} // namespace druve_test
