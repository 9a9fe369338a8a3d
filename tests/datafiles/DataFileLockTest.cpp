// Loads and saves on the UI thread while other threads (the MIDI link's, in
// the running system) write fields of the same memory image under the
// memory-image lock. Under ThreadSanitizer any access of the image outside the
// lock shows as a race; everywhere, a field written whole must never be seen
// torn.
#include "datafiles/DataFileIO.h"
#include "model/MemoryImageLock.h"

#include "ImageFixture.h"
#include "support/JoinedThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sstream>
#include <thread>

using namespace imagefixture;
namespace L = MemoryImageLayout;

namespace {

// Fields the writer keeps whole: two bytes in the global settings and two in
// the current multi (which saving all songs copies into its song entry).
constexpr std::uint32_t kGlobalField = L::kGlobalOffset + 100;
constexpr std::uint32_t kMultiField = L::kCurrentMultiOffset + 30;

bool Whole(const std::vector<std::uint8_t>& image, std::uint32_t at) {
    return image[at] == image[at + 1];
}

// Whether another thread could take the memory-image lock right now.
bool LockIsFree() {
    return std::async(std::launch::async,
                      [] {
                          if (!MemoryImageLock().try_lock())
                              return false;
                          MemoryImageLock().unlock();
                          return true;
                      })
        .get();
}

// A string stream buffer that notes every read and write made while the
// memory-image lock is held: a slow file would then stall every thread that
// writes a field.
class ProbingBuf : public std::stringbuf {
public:
    explicit ProbingBuf(const std::string& s)
        : std::stringbuf(s, std::ios_base::in | std::ios_base::out | std::ios_base::binary) {}
    int calls = 0;
    int underLock = 0;

protected:
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        Probe();
        return std::stringbuf::xsgetn(s, n);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Probe();
        return std::stringbuf::xsputn(s, n);
    }

private:
    void Probe() {
        ++calls;
        if (!LockIsFree())
            ++underLock;
    }
};

} // namespace

TEST(DataFileLock, StreamsAreReadAndWrittenOutsideTheLock) {
    std::vector<std::uint8_t> image = MakeImage(63);
    for (const std::int32_t type : {kDataFileAll, kDataFileProgram}) {
        ProbingBuf out("");
        std::ostream os(&out);
        ASSERT_TRUE(SaveDataFile(os, 0, Target(image, type)));
        EXPECT_GT(out.calls, 0);
        EXPECT_EQ(out.underLock, 0);

        ProbingBuf in(out.str());
        std::istream is(&in);
        DataFileTarget t = Target(image, 0);
        ModifiedFlags flags;
        ASSERT_TRUE(LoadDataFile(is, 0, t, flags));
        EXPECT_GT(in.calls, 0);
        EXPECT_EQ(in.underLock, 0);
    }
}

TEST(DataFileLock, LoadAndSaveWhileFieldsAreWritten) {
    std::vector<std::uint8_t> image = MakeImage(60);
    image[kGlobalField + 1] = image[kGlobalField];
    image[kMultiField + 1] = image[kMultiField];
    std::vector<std::uint8_t> other = MakeImage(61);
    other[kGlobalField + 1] = other[kGlobalField];
    other[kMultiField + 1] = other[kMultiField];
    const std::string allData = Save(Target(other, kDataFileAll));
    const std::string program = Save(Target(other, kDataFileProgram));
    ASSERT_FALSE(allData.empty());
    ASSERT_FALSE(program.empty());

    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    // A failed assertion below stops the writer on its way out.
    druve_test::JoinedThread writer(
        [&] {
            std::uint8_t v = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                {
                    MemoryImageGuard guard(MemoryImageLock());
                    image[kGlobalField] = image[kGlobalField + 1] = v;
                    image[kMultiField] = image[kMultiField + 1] = v;
                }
                ++v;
                // Relaxed: the counter must not order the test's accesses, or it
                // would hide from the race detector what the lock has to order.
                writes.fetch_add(1, std::memory_order_relaxed);
                std::this_thread::yield();
            }
        },
        [&] { stop.store(true, std::memory_order_relaxed); });

    // Each load and save starts only once the writer has written again.
    auto awaitWrites = [&writes] {
        const int from = writes.load(std::memory_order_relaxed);
        while (writes.load(std::memory_order_relaxed) < from + 3)
            std::this_thread::yield();
    };
    for (int round = 0; round < 3; ++round) {
        for (const std::string* file : {&allData, &program}) {
            awaitWrites();
            DataFileTarget t = Target(image, 0);
            ModifiedFlags flags;
            std::istringstream in(*file, std::ios_base::binary);
            EXPECT_TRUE(LoadDataFile(in, 0, t, flags));
        }
        for (const std::int32_t type : {kDataFileAll, kDataFileAllSeq}) {
            awaitWrites();
            const std::string saved = Save(Target(image, type));
            ASSERT_FALSE(saved.empty());
            // What was saved holds each field whole.
            std::vector<std::uint8_t> back = MakeImage(62);
            DataFileTarget t = Target(back, 0);
            ModifiedFlags flags;
            std::istringstream in(saved, std::ios_base::binary);
            ASSERT_TRUE(LoadDataFile(in, 0, t, flags));
            if (type == kDataFileAll) {
                EXPECT_TRUE(Whole(back, kGlobalField));
                EXPECT_TRUE(Whole(back, kMultiField));
            } else {
                EXPECT_TRUE(Whole(back, L::kSeqEntriesOffset + 5 * L::kSeqEntrySize + 30));
            }
        }
    }
    stop.store(true, std::memory_order_relaxed);
    writer.join();
    EXPECT_GT(writes.load(), 0);
    MemoryImageGuard guard(MemoryImageLock());
    EXPECT_TRUE(Whole(image, kGlobalField));
    EXPECT_TRUE(Whole(image, kMultiField));
}
