// The record that the entry of one of our own VST 2 effect modules answers in
// place of the effect record. The signature tags the module as one of ours;
// the two words after it, combined with exclusive or, give the address of the
// module's effect record.
//
// The signature is an identity tag, not a security check: any library can
// copy it. A module is trusted because the user installed it where the
// adaptor looks, never because of these bytes.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint8_t kVstModuleSignature[8] = {'P', 'E', 'L', 'K', 'v', 's', 't', '2'};

struct VstModuleRecord {
    std::uint8_t reserved[8];
    std::uint8_t signature[8]; // kVstModuleSignature
    std::uintptr_t addressWord1;
    std::uintptr_t addressWord2; // addressWord1 ^ addressWord2 = the AEffect's address
};
static_assert(offsetof(VstModuleRecord, signature) == 8);
static_assert(offsetof(VstModuleRecord, addressWord1) == 16);
static_assert(offsetof(VstModuleRecord, addressWord2) == 24);
static_assert(sizeof(VstModuleRecord) == 32);
