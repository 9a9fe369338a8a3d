// In-process loopback devices: the test back end of the MIDI layer. A test
// creates devices with names of its choice; they are listed before the system's
// ports. Like real devices, each takes one open port at a time. What an output port sends reaches
// the device's receiver; what a test injects into an input device arrives at the port opened on it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "win32/Win32Types.h"

namespace WinMMLoopback {

// Bytes that left an output port: one short message, or a whole or partial
// system-exclusive message, exactly as the port was asked to send it. Called on
// the port's thread (or the caller's, for short messages), one call at a time.
using Receiver = std::function<void(const BYTE* data, std::size_t count)>;

// Devices are named by a token; 0 is never a token.
int CreateOutput(const std::string& name, Receiver receiver);
int CreateInput(const std::string& name);

// Removes the device from the lists; a port open on it stays usable until
// closed, but an input no longer receives and an output's bytes go nowhere.
void Remove(int token);
// Gives the device a new name (as when a driver reports another product name).
void Rename(int token, const std::string& name);

// Delivers bytes to the input port open on the device, in any cutting (a
// message may span calls). False when the device does not exist or no port is
// open and started on it.
bool Inject(int inputToken, const BYTE* data, std::size_t count);

// Makes an output device as slow as a wire of this many bytes per second
// (0: no limit). A send then blocks for its bytes' wire time.
void SetByteRate(int outputToken, unsigned bytesPerSecond);

// Makes an output device take nothing (as a driver that has stopped taking
// bytes): a send blocks, and none of its bytes arrive, until the stall is
// lifted or the send is aborted. Bytes already on their way still arrive.
void SetStalled(int outputToken, bool stalled);
// Lets this many more complete messages (short messages, or system-exclusive
// messages up to their closing F7, in whatever pieces) through the output
// device, then stalls it as SetStalled(outputToken, true) does; SetStalled
// lifts it (or cancels the count). The device takes the messages at once
// until then, whatever a stall set before.
void SetStalledAfter(int outputToken, int messages);

// Makes the output device refuse to be opened (as a device taken by another program).
void SetOpenRefused(int token, bool refused);

// Makes the output device refuse every message sent to it (as a driver that
// fails): the port reports the buffer done but failed.
void SetSendRefused(int outputToken, bool refused);

// Whether the system's ports (ALSA sequencer, JACK) are listed after the
// loopback devices. Unit tests turn them off so device ids do not depend on the machine.
void SetSystemPortsEnabled(bool enabled);

// Removes every loopback device.
void RemoveAll();

} // namespace WinMMLoopback
