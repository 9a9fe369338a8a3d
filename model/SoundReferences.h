// Free functions that address stored programs and combinations by bank and
// number, find them in the category lists and make their display texts. They
// hold no state; each reads the synthesizer's bank lists, category lists,
// sections or stored bytes.
//
// Numbering: a SoundRef holds a bank *position* in the mode's bank list
// (programs A, B, C, D, U, GM, g(1)-g(9), g(d) = 0-15; combinations A, B, U =
// 0-2). The instrument numbers program banks 0-4 and 6-16 (no bank 5); the
// functions that take an "instrument bank" in program mode (2, or 2 and 3
// where said) turn a bank above 5 into position bank - 1. Modes: 0 and 1
// combination, 2 and 3 program, 4 sequencer, 8 favorite.
//
// They fail softly: a missing synthesizer, list, bank or sound gives -1,
// {255, 255} or a placeholder text ("-", "---", "-----", four blanks or 24
// dashes, as each says).
#pragma once

#include <cstdint>
#include <string>

#include "model/SoundRef.h"

namespace W35807 {
class IRemoteSynth;
class ISection;
class ISound;
} // namespace W35807

// Twenty-four dashes: the text of a missing sound name.
extern const char* const kNoSoundName;

// ---- reference arithmetic ----------------------------------------------------
// {n / 128, n % 128}, each kept to its low 8 bits.
void IndexToSoundRef(SoundRef* out, std::int32_t n);
// The instrument's bank number of program bank position 0-15; -1 otherwise.
std::int32_t ProgramBankIndexToNumber(std::int32_t position);
// {bank, number}; in modes 2 and 3 a bank above 5 is stored one lower.
void MakeSoundRef(SoundRef* out, std::int32_t bank, std::int32_t number, std::int32_t mode);
// The instrument's bank and the number of a reference; in modes 2 and 3 a
// position of 5 or more gives bank position + 1. False (outs = the stored
// fields) when a field is 255.
bool SplitSoundRef(const SoundRef& ref, std::int32_t* bank, std::int32_t* number,
                   std::int32_t mode);
// A linear index (position x 128 + number) as instrument bank and number:
// modes 0 and 1 take positions 0-2, modes 2 and 3 0-15 (out bank through the
// program bank map), mode 4 only 0, other modes any; false otherwise and for
// a negative index.
bool IndexToBankAndNumber(std::int32_t n, std::int32_t* bank, std::int32_t* number,
                          std::int32_t mode);
// 1 in mode 8; otherwise the number of banks of the mode's bank list.
std::int32_t GetBankCount(W35807::IRemoteSynth* synth, std::int32_t mode);
// True for a slot of g(1)-g(9) (positions 6-14) that holds a copy of the GM
// program rather than a variation of its own; never for other banks.
bool IsGMPlaceholderProgram(const SoundRef& ref);

// ---- categories ----------------------------------------------------------------
// The current combination's (mode 0) or program's (mode 2) category or
// sub-category (parameters 256 and 257); -1 in other modes or without the
// section; 0 without a synthesizer.
std::int32_t GetCurrentSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode);
std::int32_t GetCurrentSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode);
// Sets them (sent and notified) in modes 0 and 2; false only without a synthesizer.
bool SetCurrentSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t value);
bool SetCurrentSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t value);
// A stored sound's category (bits 0-4 of its category byte) and
// sub-category (bits 5-7, to subCategory when not null). -1 without a
// synthesizer, for a field of 255, a position above 15 or no such sound;
// modes other than 0 and 2 give 0 (and sub-category 0).
std::int32_t GetSoundCategory(W35807::IRemoteSynth* synth, std::int32_t mode, const SoundRef& ref,
                              std::int32_t* subCategory);
// The same from an instrument bank number (-1 for a bank below 0, of 255 or
// above 16, or a number of 255).
std::int32_t GetSoundCategoryByBank(W35807::IRemoteSynth* synth, std::int32_t mode,
                                    std::int32_t bank, std::int32_t number,
                                    std::int32_t* subCategory);
// Bits 5-7 of a stored sound's category byte; 255 in modes other than 0 and
// 2; -1 for a field of 255, no synthesizer or no such sound.
std::int32_t GetSoundSubCategory(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 std::int32_t position, std::int32_t number);
// The sound's position in the category lists, searched from its own
// category's list on, cyclically; the list found goes to category when not
// null. 0 without a holder or lists; -1 when the sound is in no list or its
// category cannot be read.
std::int32_t FindSoundInCategory(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 const SoundRef& ref, std::int32_t* category);
// The reference of entry min(n, count - 1) of a category list; {255, 255}
// when the holder or list is missing or the list is empty.
void GetSoundRefInCategory(SoundRef* out, W35807::IRemoteSynth* synth, std::int32_t mode,
                           std::int32_t category, std::int32_t n);
// The sound's position in the category lists with three digits ("007"); "---"
// when it is not found.
std::string GetCategoryIndexText(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                                 std::int32_t number);
// "PIANO" ... "USER" for 0-11; "-----" otherwise.
std::string GetCategoryName(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t index);
// The global section's name of a sub-category (modes 0 and 2, category 0-11,
// sub-category 0-7) without trailing blanks; "-----" otherwise.
std::string GetSubCategoryName(W35807::IRemoteSynth* synth, std::int32_t mode,
                               std::int32_t category, std::int32_t subCategory);
// The name of sound n of a category list; 24 dashes when missing.
std::string GetCategorySoundName(W35807::IRemoteSynth* synth, std::int32_t mode,
                                 std::int32_t category, std::int32_t n);

// ---- drum programs -------------------------------------------------------------
// The first program (bank-list order, then number) that is a drum program;
// {255, 255} when there is none.
void FindFirstDrumProgram(SoundRef* out, W35807::IRemoteSynth* synth);
// The first program of category DRUM/SFX; {255, 255} when there is none.
void FindFirstDrumCategoryProgram(SoundRef* out, W35807::IRemoteSynth* synth);
// When the program that the parameter names (linear index) exists and is not
// a drum program, points the parameter at the first drum program (notified,
// not sent).
void EnsureDrumProgram(W35807::IRemoteSynth* synth, W35807::ISection* section, std::int32_t id);
// The name of the sample of layer 1 of a key of the drum track's kit, without
// its number; 24 dashes when there is none. type and keySwitch get the key's
// instrument type and assign switch only when a kit is found.
std::string GetDrumKitKeyWaveName(W35807::IRemoteSynth* synth, std::int32_t key, std::int32_t* type,
                                  std::int32_t* keySwitch);

// ---- names and numbers ---------------------------------------------------------
// The name of program bank position bank - 1 (bank of 6 or more) or bank;
// "" beyond position 15.
std::string GetProgramBankName(std::int32_t bank);
// "A", "B", "U" for 0-2; "" otherwise.
std::string GetCombiBankName(std::int32_t bank);
// The name of the mode's bank (mode 2: instrument bank numbers); "-" when
// there is none.
std::string GetBankLabel(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank);
// Mode 2 only: whether the bank is one of the GM banks (shown one-based).
bool IsGMBankName(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank);
// The number typed in a text (0 when there is none), one lower in a GM bank.
std::int32_t ParseSoundNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                              const char* text);
// The number with at least three digits, one higher in a GM bank; "---" for 255.
std::string FormatSoundNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                              std::int32_t number);
// The bank label and the number: "A000", "GM001", "g(d)128".
std::string FormatBankAndNumber(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                                std::int32_t number);
// "A01" to "D16" for 0-63.
std::string FormatSlotName(std::int32_t n);
// With number: the bank's name, the number, ": " and the sound's name (the
// name left out when the bank has no such sound). Without: the sound's name.
// 24 dashes when the bank (or, without number, the sound) is missing.
// stripStar drops a leading '*' of a variation bank's placeholder name.
std::string FormatSoundLabel(W35807::IRemoteSynth* synth, std::int32_t mode, std::int32_t bank,
                             std::int32_t number, bool withNumber, bool stripStar);
// The name of arpeggio pattern 0-1032 (the five presets, then the user
// patterns) from the arpeggio pattern section's list; empty below 0, above
// 1032 or without the section.
std::string GetArpPatternName(W35807::IRemoteSynth* synth, std::int32_t pattern);
// The name of the sound favorite 0-63 names; four blanks otherwise.
std::string GetFavoriteName(W35807::IRemoteSynth* synth, std::int32_t index);
// The name of the current favorite's sound; 24 dashes when there is none.
std::string GetCurrentFavoriteName(W35807::IRemoteSynth* synth);

// ---- shared lookups --------------------------------------------------------------
// The stored sound at a bank position and number of the mode's bank list; null if none.
W35807::ISound* FindStoredSound(W35807::IRemoteSynth* synth, std::int32_t mode,
                                std::int32_t position, std::int32_t number);
// A drum kit by its number in a program: 0-47 a user kit of the memory image,
// 144-152 a built-in GM kit; null for any other number or without the data.
const std::uint8_t* FindDrumKit(W35807::IRemoteSynth* synth, std::int32_t kitNumber);
// The kit a stored program plays (bank position and number in the program
// bank list); null when there is no such program, it is not a drum program or
// its kit number names no kit.
const std::uint8_t* FindProgramDrumKit(W35807::IRemoteSynth* synth, std::int32_t position,
                                       std::int32_t number);
// The sound that a favorite entry names: byte 1 chooses the combination (0)
// or program bank list, byte 2 the bank position, byte 3 the number.
// clampCombiBank reads a combination bank above 2 as 2.
W35807::ISound* FindFavoriteSound(W35807::IRemoteSynth* synth, const std::uint8_t* entry,
                                  bool clampCombiBank);
