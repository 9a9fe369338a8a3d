/*
 * Builds four tables of sound records in memory and hands out pointers into them. The first call
 * that needs a table constructs all of them at once; later calls only index them. Programs start
 * as copies of the initial program record and are then named, and the drum kit programs also get
 * their kind, category and kit code. The song block starts as zeros and receives a tempo and its
 * track names. Callers share this read-only data and must not free it.
 */
#include "remote/BuiltInSounds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/DefaultRecords.h"
#include "model/GMBankMap.h"

namespace {

constexpr int kGMCount = 128;
constexpr int kVariationCount = 128;
constexpr int kDrumKitProgramCount = 9;
constexpr std::uint32_t kNameSize = 24;

// Program record fields the stand-ins set.
constexpr std::uint32_t kProgramKindByte = 1288; // low three bits, 2 = drum program
constexpr std::uint32_t kCategoryByte = 1298;    // low five bits
constexpr std::uint32_t kDrumKitField = 1382;    // 16 bits, GM kits coded from 144 on
constexpr std::uint8_t kDrumProgramKind = 2;
constexpr std::uint8_t kDrumCategory = 10;
constexpr int kFirstGMKitCode = 144;

// General MIDI's public instrument names.
const char* const kGMNames[kGMCount] = {
    "Acoustic Grand Piano",
    "Bright Acoustic Piano",
    "Electric Grand Piano",
    "Honky-tonk Piano",
    "Electric Piano 1",
    "Electric Piano 2",
    "Harpsichord",
    "Clavi",
    "Celesta",
    "Glockenspiel",
    "Music Box",
    "Vibraphone",
    "Marimba",
    "Xylophone",
    "Tubular Bells",
    "Dulcimer",
    "Drawbar Organ",
    "Percussive Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",
    "Accordion",
    "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)",
    "Acoustic Guitar (steel)",
    "Electric Guitar (jazz)",
    "Electric Guitar (clean)",
    "Electric Guitar (muted)",
    "Overdriven Guitar",
    "Distortion Guitar",
    "Guitar harmonics",
    "Acoustic Bass",
    "Electric Bass (finger)",
    "Electric Bass (pick)",
    "Fretless Bass",
    "Slap Bass 1",
    "Slap Bass 2",
    "Synth Bass 1",
    "Synth Bass 2",
    "Violin",
    "Viola",
    "Cello",
    "Contrabass",
    "Tremolo Strings",
    "Pizzicato Strings",
    "Orchestral Harp",
    "Timpani",
    "String Ensemble 1",
    "String Ensemble 2",
    "SynthStrings 1",
    "SynthStrings 2",
    "Choir Aahs",
    "Voice Oohs",
    "Synth Voice",
    "Orchestra Hit",
    "Trumpet",
    "Trombone",
    "Tuba",
    "Muted Trumpet",
    "French Horn",
    "Brass Section",
    "SynthBrass 1",
    "SynthBrass 2",
    "Soprano Sax",
    "Alto Sax",
    "Tenor Sax",
    "Baritone Sax",
    "Oboe",
    "English Horn",
    "Bassoon",
    "Clarinet",
    "Piccolo",
    "Flute",
    "Recorder",
    "Pan Flute",
    "Blown Bottle",
    "Shakuhachi",
    "Whistle",
    "Ocarina",
    "Lead 1 (square)",
    "Lead 2 (sawtooth)",
    "Lead 3 (calliope)",
    "Lead 4 (chiff)",
    "Lead 5 (charang)",
    "Lead 6 (voice)",
    "Lead 7 (fifths)",
    "Lead 8 (bass + lead)",
    "Pad 1 (new age)",
    "Pad 2 (warm)",
    "Pad 3 (polysynth)",
    "Pad 4 (choir)",
    "Pad 5 (bowed)",
    "Pad 6 (metallic)",
    "Pad 7 (halo)",
    "Pad 8 (sweep)",
    "FX 1 (rain)",
    "FX 2 (soundtrack)",
    "FX 3 (crystal)",
    "FX 4 (atmosphere)",
    "FX 5 (brightness)",
    "FX 6 (goblins)",
    "FX 7 (echoes)",
    "FX 8 (sci-fi)",
    "Sitar",
    "Banjo",
    "Shamisen",
    "Koto",
    "Kalimba",
    "Bag pipe",
    "Fiddle",
    "Shanai",
    "Tinkle Bell",
    "Agogo",
    "Steel Drums",
    "Woodblock",
    "Taiko Drum",
    "Melodic Tom",
    "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise",
    "Breath Noise",
    "Seashore",
    "Bird Tweet",
    "Telephone Ring",
    "Helicopter",
    "Applause",
    "Gunshot",
};

// Sized by the count, so a missing name would still compile, as a null pointer that SetName passes
// to strlen. The order sets the kit codes: 144 for the first name, 152 for the last.
const char* const kDrumKitNames[kDrumKitProgramCount] = {
    "GM STANDARD Kit", "GM ROOM Kit",  "GM POWER Kit",     "GM ELECTRONIC Kit", "GM ANALOG Kit",
    "GM JAZZ Kit",     "GM BRUSH Kit", "GM ORCHESTRA Kit", "GM SFX Kit",
};

// Pads with spaces and writes no terminator, so the field can't be read as a C string. "GM JAZZ
// Kit" takes 11 characters and 13 spaces; a name over 24 is cut.
void SetName(std::uint8_t* record, const char* name) {
    std::memset(record, ' ', kNameSize);
    const std::size_t n = std::min<std::size_t>(std::strlen(name), kNameSize);
    std::memcpy(record, name, n);
}

// The vectors get their full size here and are not resized later, which keeps the pointers handed
// out valid.
struct Tables {
    std::vector<std::uint8_t> gm = std::vector<std::uint8_t>(kGMCount * kBuiltInProgramSize);
    std::vector<std::uint8_t> variations =
        std::vector<std::uint8_t>(kVariationCount * kBuiltInProgramSize);
    std::vector<std::uint8_t> drumKits =
        std::vector<std::uint8_t>(kDrumKitProgramCount * kBuiltInProgramSize);
    std::vector<std::uint8_t> song = std::vector<std::uint8_t>(kDefaultSongSize, 0);

    Tables() {
        const std::uint8_t* init = GetInitProgRecord();
        for (int p = 0; p < kGMCount; ++p) {
            std::uint8_t* r = gm.data() + p * kBuiltInProgramSize;
            std::memcpy(r, init, kBuiltInProgramSize);
            SetName(r, kGMNames[p]);
        }
        // Variation i is named after the program number and bank it serves.
        const std::uint8_t* map = GetGMVariationMap();
        for (int k = 0; k < kGMVariationBankCount; ++k) {
            for (int p = 0; p < kGMCount; ++p) {
                // The map has a row for each bank and a column for each program. Skipping values
                // with bit 7 set leaves 0 to 127, which fits the 128 records without a further
                // check.
                const std::uint8_t i = map[k * kGMProgramsPerBank + p];
                if (i & 0x80)
                    continue;
                // Should two cells hold the same index, the later bank's name would stand.
                std::uint8_t* r = variations.data() + i * kBuiltInProgramSize;
                std::memcpy(r, init, kBuiltInProgramSize);
                char name[kNameSize + 1];
                // Programs count from 0 and banks from 1: program 0 of the first bank gives "GM
                // Var 000-1".
                std::snprintf(name, sizeof name, "GM Var %03d-%d", p, k + 1);
                SetName(r, name);
            }
        }
        for (int k = 0; k < kDrumKitProgramCount; ++k) {
            std::uint8_t* r = drumKits.data() + k * kBuiltInProgramSize;
            std::memcpy(r, init, kBuiltInProgramSize);
            SetName(r, kDrumKitNames[k]);
            // The mask clears the old field so the OR can't mix two values; the upper bits keep
            // what the initial program has. The category below works the same way.
            r[kProgramKindByte] =
                static_cast<std::uint8_t>((r[kProgramKindByte] & ~7) | kDrumProgramKind);
            r[kCategoryByte] =
                static_cast<std::uint8_t>((r[kCategoryByte] & ~0x1F) | kDrumCategory);
            const int code = kFirstGMKitCode + k;
            // Low byte first. The codes fit in one byte, but the high byte must be written too, to
            // replace what the initial program holds there.
            r[kDrumKitField] = static_cast<std::uint8_t>(code & 0xFF);
            r[kDrumKitField + 1] = static_cast<std::uint8_t>(code >> 8);
        }
        // Song header: tempo 120.00 BPM (12000) in bytes 4 and 5, track 0 in byte 1.
        song[4] = 12000 & 0xFF;
        // 12000 is 0x2EE0, so byte 4 holds 0xE0 and byte 5 holds 0x2E.
        song[5] = 12000 >> 8;
        for (int t = 0; t < 16; ++t) {
            // The last track starts at 12 + 36 x 15 = 552 and ends at 588. The eight bytes after
            // each name are left as the vector's zeros.
            std::uint8_t* track = song.data() + 12 + 36 * t;
            std::memset(track, 0xFF, 4);
            char name[kNameSize + 1];
            std::snprintf(name, sizeof name, "TRACK %02d", t + 1);
            SetName(track + 4, name);
        }
    }
};

// A function-local static is built on the first call, and the language makes other threads calling
// meanwhile wait until the constructor is done.
const Tables& Data() {
    static const Tables tables;
    return tables;
}

} // namespace

const std::uint8_t* GetGMProgram(int p) {
    return p >= 0 && p < kGMCount ? Data().gm.data() + p * kBuiltInProgramSize : nullptr;
}

// Null means an index out of range; a record that no map cell refers to comes back as zeros
// instead.
const std::uint8_t* GetGMVariationProgram(int i) {
    return i >= 0 && i < kVariationCount ? Data().variations.data() + i * kBuiltInProgramSize
                                         : nullptr;
}

const std::uint8_t* GetGMDrumKitProgram(int k) {
    return k >= 0 && k < kDrumKitProgramCount ? Data().drumKits.data() + k * kBuiltInProgramSize
                                              : nullptr;
}

const std::uint8_t* GetDefaultSong() {
    return Data().song.data();
}
