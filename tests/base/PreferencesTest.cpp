// Registry preferences over the registry store, in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "base/CHfcPreferences.h"
#include "win32/Win32.h"

namespace {

constexpr const char* kKey = "Software\\PELK\\DRUVE Editor";

// Each test gets its own empty registry root, so it sees only values it wrote itself and does not
// depend on the order of the tests.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry folder lies one level inside a fresh temporary folder, so
        // that a name escaping it would land in a folder no one else uses.
        char dir[] = "/tmp/druve-reg-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        outer_ = dir;
        root_ = outer_ + "/registry";
        ASSERT_EQ(mkdir(root_.c_str(), 0700), 0);
        Win32SetRegistryRoot(root_.c_str());
    }
    void TearDown() override {
        // The store is turned away from the folder before the folder is deleted.
        Win32SetRegistryRoot(nullptr);
        std::system(("rm -rf '" + outer_ + "'").c_str());
    }
    // Each backslash-separated part of kKey becomes one nested folder under the root; the key's
    // values lie in a file named "values" inside the last one.
    std::string KeyFolder() const { return root_ + "/Software/PELK/DRUVE Editor"; }
    std::string outer_;
    std::string root_;
};

TEST_F(Preferences, OpeningAMissingKeyCreatesIt) {
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    struct stat st{};
    EXPECT_EQ(stat((KeyFolder() + "/values").c_str(), &st), 0);  // exists though nothing was written
    HKEY key = nullptr;
    // RegOpenKeyExA never creates a key, so success here means that Open did.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(Preferences, ValuesSurviveAcrossInstances) {
    {
        // This instance is gone at the end of the block, so the reads below have to come from the
        // store and not from anything it remembered.
        CHfcPreferences prefs;
        ASSERT_TRUE(prefs.Open(kKey));
        EXPECT_TRUE(prefs.SetInt("MIDIChannel", -7));
        // The tab, quotes, hash and line break must come back unchanged although the values are
        // kept in a text file.
        EXPECT_TRUE(prefs.SetString("MIDIInName", "USB-MIDI #1\tin \"port\"\n"));
        EXPECT_TRUE(prefs.SetString("Empty", ""));
    }
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    // The default differs from the stored value, so a silent fallback would show up as 3.
    EXPECT_EQ(prefs.GetInt("MIDIChannel", 3), -7);
    char text[64] = "untouched";
    prefs.GetString("MIDIInName", text, sizeof text, "default");
    EXPECT_STREQ(text, "USB-MIDI #1\tin \"port\"\n");
    prefs.GetString("Empty", text, sizeof text, "default");
    EXPECT_STREQ(text, "");

    // An empty string is stored as one byte, its NUL.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With a null data pointer the call reports only the type and the size.
    EXPECT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 1u);
    RegCloseKey(key);
}

TEST_F(Preferences, TypedReadsAndFallbacks) {
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetValueExA(key, "Eight", 0, REG_BINARY, eight, 8), ERROR_SUCCESS);
    RegCloseKey(key);
    prefs.SetString("Abc", "abc");
    prefs.SetString("Long", std::string(40, 'x').c_str());

    EXPECT_EQ(prefs.GetInt("Missing", 42), 42);
    // "abc" with its NUL is exactly 4 bytes, 61 62 63 00, which read as a little-endian integer
    // give 0x00636261.
    EXPECT_EQ(prefs.GetInt("Abc", 42), 0x00636261);  // the first 4 bytes, whatever the type
    EXPECT_EQ(prefs.GetInt("Eight", 42), 42);          // does not fit in 4 bytes
    char text[33];
    prefs.GetString("Long", text, 33, "fallback");  // 41 bytes do not fit in 33
    EXPECT_STREQ(text, "fallback");
    prefs.GetString("Missing", text, 33, "fallback");
    EXPECT_STREQ(text, "fallback");
    prefs.GetString("Abc", text, 33, "fallback");
    EXPECT_STREQ(text, "abc");
    // A default longer than the destination is cut, never overrun.
    char small[4];
    prefs.GetString("Missing", small, sizeof small, "toolong");
    EXPECT_STREQ(small, "too");
}

// The two getters differ when no key is open: GetInt returns the default, but GetString leaves the
// buffer as it was instead of copying the default. A caller has to fill the buffer beforehand.
TEST_F(Preferences, NoOpenKeyReadsDefaultsAndRefusesWrites) {
    CHfcPreferences prefs;
    EXPECT_EQ(prefs.GetInt("Any", 9), 9);
    char text[8] = "keep";
    prefs.GetString("Any", text, sizeof text, "default");
    EXPECT_STREQ(text, "keep");
    EXPECT_FALSE(prefs.SetInt("Any", 1));
    EXPECT_FALSE(prefs.SetString("Any", "x"));
}

TEST_F(Preferences, FailedWriteIsReportedAndLosesNothing) {
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    ASSERT_TRUE(prefs.SetInt("Kept", 5));
    // Replace the key's values file with a folder: no write can land there now.
    const std::string values = KeyFolder() + "/values";
    const std::string saved = KeyFolder() + "/saved";
    // The real file is moved aside and not deleted, so its contents can be checked after the
    // failed write.
    ASSERT_EQ(std::rename(values.c_str(), saved.c_str()), 0);
    ASSERT_EQ(mkdir(values.c_str(), 0700), 0);
    EXPECT_FALSE(prefs.SetInt("New", 1));
    // rmdir removes only an empty folder; if the failed write had left something inside, the
    // rename below would fail and end the test.
    rmdir(values.c_str());
    ASSERT_EQ(std::rename(saved.c_str(), values.c_str()), 0);
    EXPECT_EQ(prefs.GetInt("Kept", 0), 5);
    // The refused value is not remembered by the instance that is still open either.
    EXPECT_EQ(prefs.GetInt("New", -1), -1);
    // No temporary file is left behind.
    DIR* d = opendir(KeyFolder().c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) EXPECT_EQ(std::strstr(e->d_name, ".tmp"), nullptr) << e->d_name;
    closedir(d);
}

TEST_F(Preferences, KeyNamesCannotLeaveTheRegistryFolder) {
    CHfcPreferences prefs;
    // The name mixes both separators with parent steps. Open is expected to accept it and keep the
    // key inside the root, not to refuse it.
    ASSERT_TRUE(prefs.Open("..\\..\\escape/../x"));
    ASSERT_TRUE(prefs.SetInt("v", 1));
    struct stat st{};
    // The parent of root_ is this test's own fresh folder, so an entry found there could only come
    // from the calls above.
    EXPECT_NE(stat((root_ + "/../escape").c_str(), &st), 0);
    EXPECT_NE(stat((root_ + "/../x").c_str(), &st), 0);
}

TEST_F(Preferences, DamagedLinesAreSkipped) {
    {
        CHfcPreferences prefs;
        ASSERT_TRUE(prefs.Open(kKey));
        ASSERT_TRUE(prefs.SetInt("Good", 11));
    }
    // The bad lines are appended after the valid entry, and the temporary stream closes here,
    // before a new instance opens the key and has to read the damaged file.
    std::ofstream(KeyFolder() + "/values", std::ios::app) << "garbage line\n4 zz 00\n";
    CHfcPreferences prefs;
    ASSERT_TRUE(prefs.Open(kKey));
    EXPECT_EQ(prefs.GetInt("Good", 0), 11);
}

}  // namespace
