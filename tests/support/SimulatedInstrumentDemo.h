// The simulated instrument as a musician meets it: memory that an instrument
// could hold (every sound, kit, pattern and global setting valid and in
// range, with readable names) and parameter changes applied to that memory as
// the instrument applies them, so that a later dump returns every edit.
#pragma once

#include <memory>

class SimulatedInstrument;
namespace W35807 {
class CRemoteSynthImpl;
}

namespace druve_test {

// Fills the instrument's memory with the initial records, each program and
// combination named after its place ("InitProg A000" to "InitProg U127",
// "InitCombi A000" to "InitCombi U127"), song 0 in use and the other songs
// empty; the instrument is in program mode on program A000.
void FillDemoMemory(SimulatedInstrument& instrument);

// Parameter changes (41, 53, 54) applied to the instrument's memory through
// the data model's own sections, which know every parameter's place. Made on
// the thread that will run posted messages (the model posts notifications
// nobody listens to); the instrument uses it until it is destroyed, so it
// must outlive the instrument's ports or be detached first.
class DemoEditApplier {
public:
    DemoEditApplier();
    ~DemoEditApplier();
    DemoEditApplier(const DemoEditApplier&) = delete;
    DemoEditApplier& operator=(const DemoEditApplier&) = delete;

    // False when the model could not be made.
    bool Ready() const;
    // Makes the instrument apply its parameter changes through this.
    void Attach(SimulatedInstrument& instrument);
    // The data model that applies them (its notifications come through the
    // message loop of the thread that made this).
    W35807::CRemoteSynthImpl* Synth() const;

private:
    struct Model;
    std::shared_ptr<Model> m_model;
};

} // namespace druve_test
