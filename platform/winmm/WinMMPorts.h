// Private to the MIDI layer: the devices behind the device ids (loopback and
// system back ends) and the table of open ports that handles are checked against.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "WinMM.h"

namespace winmm_detail {

// Receives the bytes that arrive at an open input device. Called on a thread of
// the back end; must only queue the bytes and return.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnDeviceBytes(const BYTE* data, std::size_t count) = 0;
};

// The instrument's own USB-MIDI ports. The system's class-compliant USB-MIDI
// driver is the instrument's driver, so their capabilities report the maker's
// manufacturer id and the driver's product ids, as the maker's driver does.
constexpr WORD kMakerManufacturerId = 55;
constexpr WORD kInstrumentOutputProductId = 6;
constexpr WORD kInstrumentInputProductId = 5;
// A port of the instrument's device by the name the system lists it under: a
// client, card or port name that holds the maker's name.
bool IsInstrumentPortName(const std::string& name);

class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual std::string Name() const = 0;
    virtual bool IsInstrument() const { return IsInstrumentPortName(Name()); }
    // Starts delivering to sink; false when the device cannot be opened.
    virtual bool Open(InputSink* sink) = 0;
    // No sink call runs or starts once Close has returned.
    virtual void Close() = 0;
};

class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    virtual std::string Name() const = 0;
    virtual bool IsInstrument() const { return IsInstrumentPortName(Name()); }
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Puts bytes on the wire: one short message, or a whole or partial
    // system-exclusive message. Blocks until they have left; gives up early
    // (false) once abort is set.
    virtual bool Send(const BYTE* data, std::size_t count, const std::atomic<bool>& abort) = 0;
};

// The device lists as they are now: loopback devices in creation order, then
// the system's ports.
std::vector<std::shared_ptr<InputDevice>> ListInputDevices();
std::vector<std::shared_ptr<OutputDevice>> ListOutputDevices();

// Provided by the loopback back end.
void AppendLoopbackInputs(std::vector<std::shared_ptr<InputDevice>>& list);
void AppendLoopbackOutputs(std::vector<std::shared_ptr<OutputDevice>>& list);
bool SystemPortsEnabled();
// Provided by the system back end.
void AppendSystemInputs(std::vector<std::shared_ptr<InputDevice>>& list);
void AppendSystemOutputs(std::vector<std::shared_ptr<OutputDevice>>& list);

// Keeps the JACK client library from printing to the console.
void SilenceSystemBackEnd();
// Lets go of what the system back end keeps for its listings (nothing when
// it was never loaded).
void ReleaseSystemListings();
// Unloads the system back end's library, when no device, port or request of
// it is left; true when it is not loaded any more. Only where no user of the
// MIDI ports can come any more (the library of the port layer is itself being
// unloaded); a later listing loads it again.
bool UnloadSystemBackEnd();

// Length of the short message that begins with status; 0 when status begins none.
int ShortMessageLength(BYTE status);

} // namespace winmm_detail
