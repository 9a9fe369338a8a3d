// What the remote synthesizer offers the sections and the model's helpers. The
// remote synthesizer object implements it and hands itself to every section
// when it binds it.
#pragma once

#include <cstdint>

class IAsyncDispatch;
namespace W35807 {
class IRemoteMIDI;
}

class IHostProxy {
public:
    virtual ~IHostProxy() = default;
    // The synthesizer's dispatcher (created on the UI thread); sections post
    // their notifications through it.
    virtual IAsyncDispatch* GetAsyncDispatch() = 0;
    // The instrument variant byte handed to parameter tables, accessors and converters.
    virtual std::uint8_t GetVariant() = 0;
    // The instrument's current mode byte (6 while in global mode).
    virtual std::uint8_t GetSynthMode() = 0;
    // The last sound mode other than global (0 or 1 combination, 2 program, 3 program edit, 4
    // sequencer).
    virtual std::uint8_t GetPlayMode() = 0;
    // The editor mode (0 combination, 2 program, 4 sequencer, 8 favorite).
    virtual std::uint8_t GetMode() = 0;
    // The tempo of the current mode in hundredths of a beat per minute; 12000 without one.
    virtual std::int32_t GetTempo() = 0;
    virtual W35807::IRemoteMIDI* GetRemoteMIDI() = 0;
    // The first byte of the memory image.
    virtual std::uint8_t* GetMemoryImage() = 0;
    // The start of the built-in GM program banks.
    virtual std::uint8_t* GetGMProgramData() = 0;
    // The status bytes become {0, 0, value}.
    virtual void SetStatusByte(std::uint8_t value) = 0;
    // Passes the GM bank-map state to the MIDI link.
    virtual void SetGMBankMap(std::int32_t state) = 0;
    // The global channel the combination's MIDI channel converter marks (low four bits).
    virtual void SetConverterGlobalChannel(std::int32_t channel) = 0;
    // True when the connection was made from the standalone host.
    virtual bool IsStandalone() = 0;
    // The program data address of number 0 of a bank.
    virtual std::uint8_t* GetProgramBank(std::int32_t bank) = 0;
    // A stored 2140-byte program: banks 0 to 4 the user programs, 6 to 16 the GM
    // banks; null for bank 5, below 0 or above 16. The number is taken modulo 128.
    virtual std::uint8_t* GetProgramData(std::int32_t bank, std::int32_t number) = 0;
    // Copies 2140 bytes into a user program (banks 0 to 4); false otherwise.
    virtual bool SetProgramData(std::int32_t bank, std::int32_t number,
                                const std::uint8_t* source) = 0;
    // The same address inside another memory image of this layout, banks 0 to 4 only.
    virtual std::uint8_t* GetProgramDataIn(std::uint8_t* image, std::int32_t bank,
                                           std::int32_t number) = 0;
    // Copy a program (repairing its drum references), a combination or a multi.
    virtual void CopyProgram(std::uint8_t* destination, const std::uint8_t* source) = 0;
    virtual void CopyCombi(std::uint8_t* destination, const std::uint8_t* source) = 0;
    virtual void CopyMulti(std::uint8_t* destination, const std::uint8_t* source) = 0;
};
