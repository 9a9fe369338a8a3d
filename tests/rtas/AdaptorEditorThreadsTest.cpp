// A module that asks for a new window size from a thread of its own while the
// host's main thread opens, moves, redraws and closes the editor: every use of
// the view and the child window is serialised by the editor's UI lock.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "AdaptorTestModule.h"
#include "CVellocRTASProcess.h"
#include "TestKitHost.h"
#include "TestVstProbe.h"

namespace {

TEST(AdaptorEditorThreads, ResizesFromAModuleThreadAreSerialisedWithTheHostsCalls) {
    TestVstProbe::ResetConfig();
    TestKitHost host;
    host.Attach();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "rtas_threads_host_window";
    RegisterClassA(&wc);
    HWND hostWindow = CreateWindowExA(0, "rtas_threads_host_window", "host", WS_OVERLAPPED, 0, 0,
                                      800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hostWindow, nullptr);
    const VstAdaptorConfig config = adaptor_test::MakeConfig();
    {
        CVellocRTASProcess process(config);
        process.InitializeVstEffect();
        ASSERT_TRUE(process.HasModule());
        std::unique_ptr<CCustomView> view(process.CreateEditorView());
        KitPort port{hostWindow, 0, 0};
        process.AttachEditor(&port);

        constexpr int kResizes = 300;
        std::atomic<bool> done{false};
        std::thread module([&] {
            for (int k = 0; k < kResizes; ++k)
                adaptor_test::ModuleCallsHost(audioMasterSizeWindow, 300 + k % 50, 200 + k % 30);
            done = true;
        });
        for (int k = 0; k < kResizes || !done.load(); ++k) {
            KitPort moved{hostWindow, static_cast<std::int16_t>(k % 7), 0};
            process.AttachEditor(&moved);
            view->InvalidateRect(0, 0, 10, 10);
            process.IdleEditor();
            if (k % 10 == 0) {
                process.AttachEditor(nullptr);
                process.AttachEditor(&port);
            }
        }
        module.join();
        EXPECT_EQ(host.tokens.size(), static_cast<std::size_t>(kResizes));
        process.AttachEditor(nullptr);
        EXPECT_EQ(process.ChildWindow().GetHandle(), nullptr);
    }
    DestroyWindow(hostWindow);
    UnregisterClassA("rtas_threads_host_window", nullptr);
    host.Detach();
}

} // namespace
