/*
 * Saves parts of a memory image to streams and files, loads them back, and compares bytes, types
 * and change marks. Round-trip tests load into an image made from another number, so a matching
 * region shows what the load wrote; failure tests compare with a copy taken beforehand. PCG data
 * passes through process-wide hooks, which are empty unless a test holds a ScopedPcg. Tests that
 * need real files work in a TempDir, which removes its contents at the end of its scope.
 */
#include "datafiles/DataFileIO.h"
#include "datafiles/NativeFile.h"
#include "datafiles/PcgHooks.h"

#include "ImageFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace imagefixture;
namespace L = MemoryImageLayout;
namespace fs = std::filesystem;

namespace {

// Loads from a string with type 0 in the target, leaving the loader to find the type from the
// bytes. The target and flags are copied out even when the load fails, so a caller can look at
// both after either result.
bool LoadBytes(const std::string& bytes, std::vector<std::uint8_t>& image, std::int32_t index,
               DataFileTarget* out = nullptr, ModifiedFlags* flagsOut = nullptr) {
    DataFileTarget t = Target(image, 0, index);
    ModifiedFlags flags;
    std::istringstream in(bytes, std::ios_base::binary);
    const bool ok = LoadDataFile(in, 0, t, flags);
    if (out)
        *out = t;
    if (flagsOut)
        *flagsOut = flags;
    return ok;
}

// Compares seven members one by one; a mark added to ModifiedFlags needs a term here, or the tests
// that use this will pass without looking at it.
bool SameFlags(const ModifiedFlags& a, const ModifiedFlags& b) {
    return a.programBanks == b.programBanks && a.combiBanks == b.combiBanks && a.seq == b.seq &&
           a.drumKits == b.drumKits && a.global == b.global && a.arpPatterns == b.arpPatterns &&
           a.current == b.current;
}

std::string Sniff(const std::string& bytes, std::int32_t& type, std::int32_t& productId) {
    std::istringstream in(bytes, std::ios_base::binary);
    return SniffDataStream(in, &type, &productId) ? "yes" : "no";
}

// Owns a fresh folder under /tmp for the length of a scope. mkdtemp gives each object its own
// name, so a test may hold two at once, as the link test does.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/druve_datafiles_XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        // remove_all deletes a symbolic link itself and leaves its target, so the link to
        // /dev/zero goes and the device stays.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
    }

private:
    fs::path path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios_base::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A stand-in PCG format: a stream starting "PCG?" with the code in byte 4.
// The import copies byte 5 into the first byte of the image.
bool FakeSniff(std::istream& in, int& code) {
    // Six bytes are needed: four for the mark, one for the code and one for the import to use. A
    // shorter stream is refused by gcount before h is examined, since read may have filled just
    // part of it.
    char h[6];
    in.read(h, 6);
    if (in.gcount() != 6 || std::string(h, 4) != "PCG?")
        return false;
    code = h[4];
    return true;
}
// Reads from the first byte again, so the loader has to rewind the stream after sniffing. For
// "PCG?", code 2 and 'Z', h[5] is 'Z' and that goes into image[0].
bool FakeImport(std::istream& in, std::uint8_t* image, ModifiedFlags& flags) {
    char h[6];
    in.read(h, 6);
    // An 'X' makes the import fail before image and flags are touched, so the image comparison
    // after such a load shows that the loader added no changes of its own.
    if (h[5] == 'X')
        return false;
    image[0] = static_cast<std::uint8_t>(h[5]);
    flags.global = 1;
    return true;
}
// The type goes out as decimal digits and the two chars as raw bytes: with 'Z' in image[0] and
// type 22 the stream holds "PCG?", byte 4, 'Z' and "22".
bool FakeExport(std::ostream& out, std::uint8_t* image, std::int32_t type) {
    out << "PCG?" << char(4) << char(image[0]) << type;
    return true;
}
const PcgHooks kFakePcg = {FakeSniff, FakeImport, FakeExport};

// Installs the fake hooks for a scope. The destructor clears them even when an ASSERT returns
// early, which matters because other tests expect PCG input to be refused when no hooks are set.
class ScopedPcg {
public:
    ScopedPcg() { SetPcgHooks(&kFakePcg); }
    ~ScopedPcg() { SetPcgHooks(nullptr); }
};

} // namespace

TEST(DataFileIO, ProgramChunkLayout) {
    std::vector<std::uint8_t> image = MakeImage(40);
    const std::string chunk = Save(Target(image, kDataFileVstProgram));
    // The parts add up to 2244 bytes, of which the first 60 are the wrapper. The big-endian length
    // at byte 4 leaves out the first 8 bytes, giving 2236; the inner one at byte 64 counts from
    // byte 68, giving 2176.
    ASSERT_EQ(chunk.size(), 60u + 32u + 2140u + 8u + 4u);
    EXPECT_EQ(chunk.substr(0, 4), "Ccnk");
    EXPECT_EQ(Be32(chunk, 4), chunk.size() - 8);
    EXPECT_EQ(chunk.substr(8, 4), "FPCh");
    EXPECT_EQ(chunk.substr(16, 4), "PDRV");
    EXPECT_EQ(chunk.substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(chunk.substr(20, 40), std::string(40, '\0'));
    EXPECT_EQ(chunk.substr(60, 4), "trp ");
    EXPECT_EQ(Be32(chunk, 64), chunk.size() - 60 - 8);

    std::vector<std::uint8_t> b = MakeImage(41);
    DataFileTarget t;
    ASSERT_TRUE(LoadBytes(chunk, b, 0, &t));
    EXPECT_EQ(t.type, kDataFileProgram);
    EXPECT_TRUE(Equal(b, image, L::kCurrentProgramOffset, L::kProgramSize));
}

TEST(DataFileIO, ChunkTypesRoundTrip) {
    struct Case {
        std::int32_t type;
        // The type reported on loading, which differs from the saved one because the loader names
        // what it finds inside the wrapper: 17 comes back as 2.
        std::int32_t found;
        std::size_t wrapper;
        std::uint32_t offset;
        std::uint32_t size;
    };
    for (const Case& c : {Case{17, 2, 160, L::kProgramBanksOffset, L::kProgramBanksSize},
                          Case{19, 9, 60, L::kCurrentCombiOffset, L::kCombiSize},
                          Case{20, 10, 60, L::kCurrentMultiOffset, L::kMultiSize},
                          Case{24, 16, 60, L::kFavoritesOffset + 3 * 16, 16}}) {
        SCOPED_TRACE(c.type);
        std::vector<std::uint8_t> image = MakeImage(42);
        DataFileTarget source = Target(image, c.type, 3);
        source.selection = SelectAll();
        const std::string chunk = Save(source);
        ASSERT_FALSE(chunk.empty());
        EXPECT_EQ(chunk.substr(8, 4), c.wrapper == 160 ? "FBCh" : "FPCh");
        EXPECT_EQ(Be32(chunk, 4), chunk.size() - 8);
        EXPECT_EQ(Be32(chunk, c.wrapper + 4), chunk.size() - c.wrapper - 8);
        std::int32_t type = 0, product = 0;
        EXPECT_EQ(Sniff(chunk, type, product), "yes");
        EXPECT_EQ(type, c.found);
        EXPECT_EQ(product, 0x96);

        std::vector<std::uint8_t> b = MakeImage(43);
        DataFileTarget t = Target(b, 0, 3);
        t.selection = SelectAll();
        ModifiedFlags flags;
        std::istringstream in(chunk, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(in, 0, t, flags));
        EXPECT_EQ(t.type, c.found);
        EXPECT_TRUE(Equal(b, image, c.offset, c.size));
    }
}

TEST(DataFileIO, BankLetterDecidesWhereABankFileLoads) {
    std::vector<std::uint8_t> image = MakeImage(44);
    image[L::kCurrentProgramRefOffset] = 1;
    const std::string file = Save(Target(image, kDataFileProgramBank, 1));
    ASSERT_EQ(file[24], 'B');
    const std::uint32_t bankB = L::kProgramBanksOffset + L::kProgramBankSize;
    // Letter B fits indices 1 and 4, which lie three banks apart; 0 and 2 are refused for their
    // letter, and -1 and 9 are refused as well. A refusal must leave the image untouched.
    for (auto [index, ok] : {std::pair{1, true}, std::pair{4, true}, std::pair{0, false},
                             std::pair{2, false}, std::pair{-1, false}, std::pair{9, false}}) {
        SCOPED_TRACE(index);
        std::vector<std::uint8_t> b = MakeImage(45);
        const std::vector<std::uint8_t> before = b;
        ASSERT_EQ(LoadBytes(file, b, index), ok);
        if (ok) {
            EXPECT_TRUE(std::memcmp(b.data() + L::kProgramBanksOffset + index * L::kProgramBankSize,
                                    image.data() + bankB, L::kProgramBankSize) == 0);
        } else {
            EXPECT_TRUE(b == before);
        }
    }
    // The same bank file inside a program chunk has no letter check.
    std::string wrapped(60, '\0');
    // The length fields of this hand-made wrapper stay zero and the load still succeeds, so it
    // does not depend on them. The bank then loads at index 0, which the bare file above refused.
    wrapped.replace(0, 4, "Ccnk");
    wrapped.replace(8, 4, "FPCh");
    wrapped.replace(16, 4, "PDRV");
    wrapped += file;
    std::vector<std::uint8_t> b = MakeImage(45);
    DataFileTarget t;
    ASSERT_TRUE(LoadBytes(wrapped, b, 0, &t));
    EXPECT_EQ(t.type, kDataFileProgramBank);
    EXPECT_TRUE(std::memcmp(b.data() + L::kProgramBanksOffset, image.data() + bankB,
                            L::kProgramBankSize) == 0);
    // A wrapper whose plug-in id is not ours is no data file at all.
    wrapped[19] = 'X';
    std::vector<std::uint8_t> c = MakeImage(45);
    EXPECT_FALSE(LoadBytes(wrapped, c, 0));
    // Starting at -1 shows that a refused sniff writes 0 to both outputs instead of leaving them
    // alone.
    std::int32_t type = -1, product = -1;
    EXPECT_EQ(Sniff(wrapped, type, product), "no");
    EXPECT_EQ(type, 0);
    EXPECT_EQ(product, 0);
}

TEST(DataFileIO, RefusedSaveTypesWriteNothing) {
    std::vector<std::uint8_t> image = MakeImage(46);
    // 22 belongs here because no PCG hooks are set at this point; with them the same type is
    // written, as the hooks test shows.
    for (std::int32_t type : {0, 21, 22, 23, 25, -5, 1000}) {
        std::ostringstream out;
        EXPECT_FALSE(SaveDataFile(out, 0, Target(image, type))) << type;
        EXPECT_TRUE(out.str().empty()) << type;
    }
    DataFileTarget noImage;
    noImage.type = kDataFileProgram;
    std::ostringstream out;
    EXPECT_FALSE(SaveDataFile(out, 0, noImage));
    // A stream that cannot be written.
    std::ofstream closed;
    // The stream was never opened, so its writes fail; the image and type are good, which leaves
    // the stream as the cause of the refusal.
    EXPECT_FALSE(SaveDataFile(closed, 0, Target(image, kDataFileProgram)));
}

TEST(DataFileIO, SniffResults) {
    std::vector<std::uint8_t> image = MakeImage(47);
    struct Case {
        std::string bytes;
        std::string result;
        std::int32_t type;
        std::int32_t product;
    };
    const std::string all = Save(Target(image, kDataFileAll));
    // The cut at 31 bytes is one short of the 32-byte header. In the PCG string the hex escape
    // ends at Z because Z is no hex digit; a letter from A to F there would become part of the
    // number.
    const std::vector<Case> cases = {
        {all, "yes", 1, 0x96},
        {Save(Target(image, kDataFileFavorite, 2)), "yes", 16, 0x96},
        {Save(Target(image, kDataFileVstSeq)), "yes", 10, 0x96},
        {"just some text\n", "no", 0, 0},
        {"", "no", 0, 0},
        {all.substr(0, 31), "no", 0, 0},
        {"PCG?\x04Z", "no", 0, 0}, // no PCG reader installed
    };
    for (const Case& c : cases) {
        std::int32_t type = -1, product = -1;
        EXPECT_EQ(Sniff(c.bytes, type, product), c.result) << c.bytes.substr(0, 8);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(product, c.product);
    }
    {
        // With hooks set, the code picks type and product: 2 gives type 23 and product 0x8D, 4
        // gives type 22 and 0x96. Code 7 is refused by the sniffer although FakeSniff itself
        // accepts it.
        ScopedPcg pcg;
        std::int32_t type = -1, product = -1;
        EXPECT_EQ(Sniff("PCG?\x02Z", type, product), "yes");
        EXPECT_EQ(type, 23);
        EXPECT_EQ(product, 0x8D);
        EXPECT_EQ(Sniff("PCG?\x04Z", type, product), "yes");
        EXPECT_EQ(type, 22);
        EXPECT_EQ(product, 0x96);
        EXPECT_EQ(Sniff("PCG?\x07Z", type, product), "no");
    }

    TempDir dir;
    {
        std::ofstream(dir / "all.DRVall", std::ios_base::binary) << all;
        std::ofstream(dir / "notes.txt") << "hello\n";
    }
    std::int32_t type = -1, product = -1;
    EXPECT_TRUE(SniffDataFile(dir / "all.DRVall", &type, &product));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(product, 0x96);
    EXPECT_FALSE(SniffDataFile(dir / "notes.txt", &type, &product));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(product, 0);
    type = product = -1;
    EXPECT_FALSE(SniffDataFile(dir / "missing", &type, &product));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(product, 0);
    EXPECT_TRUE(SniffDataFile(dir / "all.DRVall", nullptr, nullptr));
}

// Only regular files (or links to them) are opened for reading. A named pipe
// is refused without being opened; should it be opened all the same, a writer
// comes after ten seconds so the test fails instead of hanging.
TEST(DataFileIO, OnlyRegularFilesAreOpenedForReading) {
    TempDir dir;
    const std::string pipe = dir / "pipe.DRVall";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(dir / "all.DRVall", std::ios_base::binary) << "data";
    std::filesystem::create_symlink(dir / "all.DRVall", dir / "link.DRVall");
    std::filesystem::create_symlink("/dev/zero", dir / "device.DRVall");
    std::filesystem::create_directories(dir / "folder.DRVall");
    std::atomic<bool> done{false}, unblocked{false};
    // Opening a pipe for writing with O_NONBLOCK succeeds while some reader has it open and fails
    // otherwise. Hence a descriptor here means that the reading side was opened, and getting it
    // also frees a reader blocked in its own open. The wait is 1000 steps of 10 milliseconds, cut
    // short once done is set.
    std::thread writer([&] {
        for (int i = 0; i < 1000 && !done.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            unblocked = true;
            ::close(fd);
        }
    });
    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"all.DRVall", true},      {"link.DRVall", true},  {"pipe.DRVall", false},
                 {"device.DRVall", false},  {"folder.DRVall", false}, {"missing.DRVall", false}};
    // The checks in this loop are EXPECTs. An ASSERT would return from the test with the thread
    // still joinable, and destroying it in that state ends the whole program.
    for (const auto& c : cases) {
        std::ifstream file;
        EXPECT_EQ(OpenDataFileForReading(dir / c.name, file), c.opens) << c.name;
        EXPECT_EQ(file.is_open(), c.opens) << c.name;
        std::int32_t type = -1;
        EXPECT_FALSE(SniffDataFile(dir / c.name, &type, nullptr)) << c.name;
    }
    // Set before the join, so the writer leaves its wait within about one step instead of holding
    // the test for ten seconds.
    done = true;
    writer.join();
    EXPECT_FALSE(unblocked.load()) << "the pipe was opened for reading";
}

TEST(DataFileIO, PcgGoesThroughItsHooks) {
    std::vector<std::uint8_t> image = MakeImage(48);
    EXPECT_FALSE(LoadBytes("PCG?\x04Z", image, 0));
    ScopedPcg pcg;
    DataFileTarget t;
    ModifiedFlags flags;
    ASSERT_TRUE(LoadBytes("PCG?\x02Z", image, 0, &t, &flags));
    EXPECT_EQ(t.type, 23);
    EXPECT_EQ(image[0], 'Z');
    EXPECT_TRUE(flags.global);
    const std::vector<std::uint8_t> before = image;
    EXPECT_FALSE(LoadBytes("PCG?\x04X", image, 0));
    EXPECT_TRUE(image == before);
    std::ostringstream out;
    ASSERT_TRUE(SaveDataFile(out, 0, Target(image, kDataFilePcg)));
    EXPECT_EQ(out.str(), "PCG?\x04Z22");
}

TEST(DataFileIO, DamagedInputLeavesEverythingUnchanged) {
    std::vector<std::uint8_t> image = MakeImage(49);
    DataFileTarget selection = Target(image, kDataFileVstBank);
    selection.selection = Selection({0x01, 0, 3, 0x80, 2, 0x10, 0, 4, 1, 0, 1, 1});
    const std::vector<std::string> files = {
        Save(selection),
        Save(Target(image, kDataFileProgram)),
        Save(Target(image, kDataFileVstFavorite, 5)),
        Save(Target(image, kDataFileAllFavorites)),
    };
    for (const std::string& file : files) {
        ASSERT_FALSE(file.empty());
        // Every cut before the final 4 zero bytes, which no reader reads.
        const std::size_t end = file.size() - 4;
        // One image serves the whole run of cuts for a file. The ASSERT on it stops at the first
        // cut that changes a byte, so later cuts do not start from a damaged image.
        std::vector<std::uint8_t> b = MakeImage(50);
        const std::vector<std::uint8_t> before = b;
        // Goes byte by byte within about 100 bytes of either end and in steps of 61 between, for
        // example 98, 99, 100, 161, 222, which keeps the number of loads down for long files.
        for (std::size_t n = 0; n < end; n += (n < 100 || n + 100 > end) ? 1 : 61) {
            DataFileTarget t = Target(b, 0);
            t.selection = SelectAll();
            const DataFileTarget tBefore = t;
            ModifiedFlags flags;
            flags.drumKits = 7; // the caller's marks survive a failure
            std::istringstream in(file.substr(0, n), std::ios_base::binary);
            // Running out of data sets eofbit and failbit, not badbit, so this mask does not throw
            // for a short stream. It is there to be compared afterwards: a loader that changes the
            // mask has to put it back.
            in.exceptions(std::ios_base::badbit);
            ASSERT_FALSE(LoadDataFile(in, 0, t, flags)) << n;
            ASSERT_TRUE(b == before) << n;
            ASSERT_EQ(std::memcmp(&t, &tBefore, sizeof t), 0) << n;
            ASSERT_EQ(flags.drumKits, 7);
            ASSERT_FALSE(flags.global || flags.current);
            ASSERT_EQ(in.exceptions(), std::ios_base::badbit);
        }
    }
}

// Loading straight into a working copy gives what the copying load gives,
// file by file; cut short, it leaves the target and the caller's marks as
// they were (the working copy itself is the caller's to throw away).
TEST(DataFileIO, WorkingCopyLoadMatchesTheCopyingLoad) {
    std::vector<std::uint8_t> image = MakeImage(61);
    DataFileTarget selection = Target(image, kDataFileSelection);
    selection.selection = Selection({0x01, 0, 3, 0x80, 2, 0x10, 0, 4, 1, 0, 1, 1});
    const std::vector<std::string> files = {
        Save(Target(image, kDataFileAll)),        Save(selection),
        Save(Target(image, kDataFileProgram)),    Save(Target(image, kDataFileVstFavorite, 5)),
        Save(Target(image, kDataFileAllProgram)),
    };
    auto sameFlags = [](const ModifiedFlags& a, const ModifiedFlags& b) {
        return a.programBanks == b.programBanks && a.combiBanks == b.combiBanks && a.seq == b.seq &&
               a.drumKits == b.drumKits && a.global == b.global && a.arpPatterns == b.arpPatterns &&
               a.current == b.current;
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        ASSERT_FALSE(files[f].empty()) << f;
        std::vector<std::uint8_t> copied = MakeImage(62), direct = copied;
        DataFileTarget a = Target(copied, 0), b = Target(direct, 0);
        a.selection = b.selection = SelectAll();
        ModifiedFlags flagsA, flagsB;
        std::istringstream inA(files[f], std::ios_base::binary),
            inB(files[f], std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(inA, 0, a, flagsA)) << f;
        ASSERT_TRUE(LoadDataFileIntoWorkingCopy(inB, 0, b, flagsB)) << f;
        EXPECT_TRUE(copied == direct) << f;
        EXPECT_EQ(a.type, b.type) << f;
        EXPECT_EQ(std::memcmp(&a.selection, &b.selection, sizeof a.selection), 0) << f;
        EXPECT_EQ(std::memcmp(a.knobState, b.knobState, sizeof a.knobState), 0) << f;
        EXPECT_TRUE(sameFlags(flagsA, flagsB)) << f;
        // The working-copy load leaves the stream usable and back at offset 0; tellg would give -1
        // on a failed stream.
        EXPECT_EQ(inB.tellg(), 0) << f;

        // The cuts are no data at all, 8 bytes past the 32-byte header of an unwrapped file, and
        // half the file.
        for (std::size_t n : {std::size_t{0}, std::size_t{40}, files[f].size() / 2}) {
            std::vector<std::uint8_t> work = MakeImage(63);
            DataFileTarget t = Target(work, 0);
            t.selection = SelectAll();
            const DataFileTarget before = t;
            ModifiedFlags flags;
            flags.drumKits = 7; // the caller's marks survive a failure
            const ModifiedFlags flagsBefore = flags;
            std::istringstream in(files[f].substr(0, n), std::ios_base::binary);
            ASSERT_FALSE(LoadDataFileIntoWorkingCopy(in, 0, t, flags)) << f << " cut at " << n;
            EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0) << f << " cut at " << n;
            EXPECT_TRUE(sameFlags(flags, flagsBefore)) << f << " cut at " << n;
        }
    }
    DataFileTarget none;
    ModifiedFlags flags;
    std::istringstream in(files[0], std::ios_base::binary);
    EXPECT_FALSE(LoadDataFileIntoWorkingCopy(in, 0, none, flags));
}

// An all-data file cut short anywhere, late regions included, leaves the
// caller's image byte for byte, its target and its marks as they were; what a
// failed load read is never committed by the next load, which writes only
// the regions its own file holds.
TEST(DataFileIO, CutAllDataFileLeavesTheImageAsItWas) {
    std::vector<std::uint8_t> source = MakeImage(71);
    const std::string file = Save(Target(source, kDataFileAll));
    ASSERT_FALSE(file.empty());
    // The body ends with the global settings, 2 spare bytes, the mode byte,
    // 3 spare bytes, the knob state and 4 zero bytes.
    const std::size_t knob = file.size() - 4 - kKnobStateSize;
    // The offsets are worked out backwards from the end, so they depend on the order above: the 4
    // taken off here are the mode byte and its 3 spare bytes, and the 2 below are the spare bytes
    // after the settings.
    const std::size_t mode = knob - 4;
    const std::size_t global = mode - 2 - L::kGlobalSize;
    // The cuts fall on and inside region borders: 31 is one byte short of the header, 32 has the
    // header alone, and mode and knob stop just before those fields. The cut at knob + 127 must
    // fail as well, which shows that an incomplete knob state is not accepted.
    const std::size_t cuts[] = {
        0,    31,   32,        32 + L::kCombiBankSize + 1, file.size() / 2, global, global + 3000,
        mode, knob, knob + 127};

    std::vector<std::uint8_t> image = MakeImage(72);
    const std::vector<std::uint8_t> before = image;
    for (const std::size_t n : cuts) {
        DataFileTarget t = Target(image, 0);
        // Flipping the top bit makes a stray commit of the file's knob state visible in the
        // comparison below.
        t.knobState[3] = 0x80 ^ t.knobState[3]; // differs from the file's
        const DataFileTarget tBefore = t;
        ModifiedFlags flags;
        flags.drumKits = 7;
        const ModifiedFlags flagsBefore = flags;
        std::istringstream in(file.substr(0, n), std::ios_base::binary);
        in.exceptions(std::ios_base::badbit);
        ASSERT_FALSE(LoadDataFile(in, 0, t, flags)) << n;
        ASSERT_TRUE(image == before) << n;
        ASSERT_EQ(std::memcmp(&t, &tBefore, sizeof t), 0) << n;
        ASSERT_TRUE(SameFlags(flags, flagsBefore)) << n;
        ASSERT_EQ(in.exceptions(), std::ios_base::badbit) << n;
    }

    // The same from a file on disk, cut inside the global settings.
    TempDir dir;
    const std::string path = dir / "all.DRVall";
    std::ofstream(path, std::ios_base::binary) << file.substr(0, global + 10);
    {
        std::ifstream in(path, std::ios_base::binary);
        DataFileTarget t = Target(image, 0);
        ModifiedFlags flags;
        ASSERT_FALSE(LoadDataFile(in, 0, t, flags));
        ASSERT_TRUE(image == before);
    }

    // A program file after the failures changes the current program and its
    // reference, and nothing else.
    std::vector<std::uint8_t> other = MakeImage(73);
    // This file is loaded into the same image that the failed loads were given, so bytes held over
    // from one of them would show up as a difference from expected.
    const std::string program = Save(Target(other, kDataFileProgram));
    DataFileTarget t = Target(image, 0);
    ModifiedFlags flags;
    std::istringstream in(program, std::ios_base::binary);
    ASSERT_TRUE(LoadDataFile(in, 0, t, flags));
    EXPECT_EQ(t.type, kDataFileProgram);
    EXPECT_TRUE(flags.current);
    std::vector<std::uint8_t> expected = before;
    std::memcpy(expected.data() + L::kCurrentProgramOffset, other.data() + L::kCurrentProgramOffset,
                L::kProgramSize);
    std::memcpy(expected.data() + L::kCurrentProgramRefOffset,
                other.data() + L::kCurrentProgramRefOffset, L::kReferenceSize);
    EXPECT_TRUE(image == expected);
}

// Both loads mark exactly the regions whose bytes differ, wherever in a
// region the difference lies, and leave the image as the file holds it.
TEST(DataFileIO, LoadsMarkOnlyTheRegionsThatDiffer) {
    struct Case {
        const char* name;
        std::uint32_t offset; // the byte the file changes; kSize for none
        void (*mark)(ModifiedFlags&);
    };
    const Case cases[] = {
        {"nothing", L::kSize, [](ModifiedFlags&) {}},
        {"first byte of combination bank A", L::kCombiBanksOffset,
         [](ModifiedFlags& f) { f.MarkCombiBank(0); }},
        {"last byte of program bank C", L::kProgramBanksOffset + 3 * L::kProgramBankSize - 1,
         [](ModifiedFlags& f) { f.MarkProgramBank(2); }},
        {"a song entry past the first run", L::kSeqEntriesOffset + 200000,
         [](ModifiedFlags& f) { f.MarkSeq(0); }},
        {"last drum kit byte", L::kDrumKitsOffset + L::kDrumKitsSize - 1,
         [](ModifiedFlags& f) { f.drumKits = 1; }},
        {"an arpeggio pattern", L::kArpPatternsOffset + 70000,
         [](ModifiedFlags& f) { f.arpPatterns = 1; }},
        {"global settings", L::kGlobalOffset + 100, [](ModifiedFlags& f) { f.global = 1; }},
        {"current multi", L::kCurrentMultiOffset + 1000, [](ModifiedFlags& f) { f.current = 1; }},
        {"mode byte", L::kModeOffset, [](ModifiedFlags& f) { f.current = 1; }},
    };
    const std::vector<std::uint8_t> held = MakeImage(74);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> changed = held;
        // XOR with 0x5A is sure to change the byte whatever its value, for example 0x00 to 0x5A
        // and 0xFF to 0xA5. The offset kSize lies one past the end, so the first case must skip
        // this and expects no marks.
        if (c.offset < L::kSize)
            changed[c.offset] ^= 0x5A;
        const std::string file = Save(Target(changed, kDataFileAll));
        ASSERT_FALSE(file.empty()) << c.name;
        ModifiedFlags expected;
        c.mark(expected);

        // Both loads start from the image before the change, so the file differs from them in at
        // most one byte and a mark on any other region is a wrong one.
        std::vector<std::uint8_t> copied = held, direct = held;
        DataFileTarget a = Target(copied, 0), b = Target(direct, 0);
        ModifiedFlags flagsA, flagsB;
        std::istringstream inA(file, std::ios_base::binary), inB(file, std::ios_base::binary);
        ASSERT_TRUE(LoadDataFile(inA, 0, a, flagsA)) << c.name;
        ASSERT_TRUE(LoadDataFileIntoWorkingCopy(inB, 0, b, flagsB)) << c.name;
        EXPECT_TRUE(SameFlags(flagsA, expected)) << c.name;
        EXPECT_TRUE(SameFlags(flagsB, expected)) << c.name;
        EXPECT_TRUE(copied == changed) << c.name;
        EXPECT_TRUE(direct == changed) << c.name;
    }
}

TEST(DataFileIO, AtomicSaveKeepsTheOldFileOnFailure) {
    TempDir dir;
    const std::string path = dir / "bank.DRVbpr";
    std::vector<std::uint8_t> image = MakeImage(51);
    ASSERT_TRUE(SaveDataFileAtomically(path, 0, Target(image, kDataFileProgramBank, 2)));
    const std::string first = ReadFile(path);
    EXPECT_EQ(first.size(), 32u + L::kProgramBankSize + 4);
    EXPECT_EQ(first, Save(Target(image, kDataFileProgramBank, 2)));

    // The current program is not in a user bank: the save fails and the file
    // that was there stays as it was, with no temporary file left behind.
    image[L::kCurrentProgramRefOffset] = 7;
    EXPECT_FALSE(SaveDataFileAtomically(path, 0, Target(image, kDataFileProgramBank, 2)));
    EXPECT_EQ(ReadFile(path), first);
    EXPECT_EQ(dir.Count(), 1u);

    // A successful save replaces it.
    ASSERT_TRUE(SaveDataFileAtomically(path, 0, Target(image, kDataFileProgram)));
    EXPECT_EQ(ReadFile(path).substr(0, 4), "trp ");
    EXPECT_EQ(dir.Count(), 1u);
    // A folder that does not exist.
    EXPECT_FALSE(SaveDataFileAtomically(dir / "no/such/file", 0, Target(image, kDataFileProgram)));
}

// Saving over what the user keeps: a read-only file is refused and stays as
// it was (content and mode); a symbolic link, direct, relative, or through a
// second link, stays a link and its target file is written, keeping its
// mode, with no temporary file left in either folder.
TEST(DataFileIO, SaveOverReadOnlyFilesAndLinks) {
    std::vector<std::uint8_t> image = MakeImage(52);
    const std::string fresh = Save(Target(image, kDataFileProgram));
    ASSERT_FALSE(fresh.empty());
    struct Case {
        const char* name;
        fs::perms mode;
        int links;          // 0: the file itself; 1: a link to it; 2: a link to a link
        bool relative;      // the first link names its target relative to its folder
        // Also the opposite of what IsFileReadOnly must answer. Mode 0464 gives write permission
        // to the group and not to the owner, and the save must still be refused.
        bool written;
    } cases[] = {
        {"read-only file", fs::perms(0444), 0, false, false},
        {"owner read-only file", fs::perms(0464), 0, false, false},
        {"plain file keeps its mode", fs::perms(0600), 0, false, true},
        {"link to a file", fs::perms(0640), 1, false, true},
        {"relative link", fs::perms(0600), 1, true, true},
        {"link to a link", fs::perms(0604), 2, false, true},
        {"link to a read-only file", fs::perms(0444), 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, real;
        const std::string file = real / "bank.DRVpr";
        {
            std::ofstream out(file, std::ios_base::binary);
            out << "the user's own data";
        }
        fs::permissions(file, c.mode);
        std::string path = file;
        if (c.links >= 1) {
            path = dir / "link.DRVpr";
            // A relative link is resolved from the folder that holds it, so the path is worked out
            // from dir. It goes up one level and then down into the folder of real.
            fs::create_symlink(c.relative ? fs::relative(file, dir / "") : fs::path(file), path);
        }
        if (c.links >= 2) {
            const std::string outer = dir / "outer.DRVpr";
            fs::create_symlink(path, outer);
            path = outer;
        }
        EXPECT_EQ(IsFileReadOnly(path), !c.written);
        EXPECT_EQ(SaveDataFileAtomically(path, 0, Target(image, kDataFileProgram)), c.written);
        // Read through the real path, not the link, so a save that replaced the link with a
        // regular file would show the old content here.
        EXPECT_EQ(ReadFile(file), c.written ? fresh : std::string("the user's own data"));
        EXPECT_EQ(fs::status(file).permissions(), c.mode);
        if (c.links >= 1) {
            // symlink_status looks at the link itself; plain status would follow it and report the
            // target.
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
            EXPECT_EQ(dir.Count(), static_cast<std::size_t>(c.links));
        }
        EXPECT_EQ(real.Count(), 1u);
    }
}
