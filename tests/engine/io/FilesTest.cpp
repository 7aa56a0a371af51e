/*
 * Checks the file functions and the Prefs store against real files. Each test begins with a
 * TempFolder, which also becomes the data folder, so InData and prefs.json resolve inside it and
 * are removed with it. The main rule tested is that a write replaces its target whole or leaves it
 * as it was.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Prefs.h"
#include "engine/io/TempFolder.h"

using namespace vt;

TEST(Files, AtomicWriteCutShortLeavesTheOldFileWhole)
{
    test::TempFolder dir;
    std::string target = dir / "saves/Game";
    std::string oldContent(10000, 'o');
    ASSERT_TRUE(Files::AtomicWrite(target, oldContent)); // creates the missing folder too

    // The next write stops after 5000 of its 20000 bytes. The target must then still hold all
    // 10000 old ones, not a mixture.
    Files::Testing::CrashNextWriteAfter(5000);
    auto cut = Files::AtomicWrite(target, std::string(20000, 'n'));
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(Files::ReadFile(target).value(), oldContent);

    // The partial file left by the "crash" does not get in the way of the next write.
    ASSERT_TRUE(Files::AtomicWrite(target, "new"));
    EXPECT_EQ(Files::ReadFile(target).value(), "new");
    EXPECT_EQ(Files::ListFiles(dir / "saves").size(), 1u);
}

TEST(Files, AWriteSweepsAwayWhatKilledCopiesLeftButNotARunningCopysFile)
{
    test::TempFolder dir;
    // A copy of the game that has ended, and one that is still running (this test's parent).
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither runs the rest of the test, nor removes the
    // folder, nor flushes output buffers copied from the parent.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // A partial file carries the process id of its writer. The child has been waited for, so its
    // id no longer names a running process.
    const std::string dead = dir / ("Game.new-" + std::to_string(child));
    const std::string running = dir / ("Game.new-" + std::to_string(::getppid()));
    const std::string other = dir / "Player.new-1x";
    for (const std::string& f : {dead, running, other})
        ASSERT_TRUE(Files::AtomicWrite(f, "left over"));

    ASSERT_TRUE(Files::AtomicWrite(dir / "Game", "saved"));
    EXPECT_FALSE(Files::Exists(dead));
    EXPECT_TRUE(Files::Exists(running));
    EXPECT_TRUE(Files::Exists(other)) << "only the written file's own leftovers are swept";
    EXPECT_EQ(Files::ReadFile(dir / "Game").value(), "saved");
}

TEST(Files, ErrorsAreResults)
{
    test::TempFolder dir;
    std::string error;
    EXPECT_FALSE(Files::ReadFile(dir / "missing", &error));
    EXPECT_NE(error.find("no such file"), std::string::npos);
    // A folder where a file should go: the write fails and says why, the folder stays.
    ASSERT_TRUE(Files::CreateDirectories(dir / "taken"));
    auto r = Files::AtomicWrite(dir / "taken", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    // Removing what is not there counts as success.
    EXPECT_TRUE(Files::Remove(dir / "missing").ok());
    EXPECT_EQ(Files::InData("/Game"), dir / "Game");
}

TEST(Prefs, RoundTripThroughTheFile)
{
    test::TempFolder dir;
    // Prefs live in memory for the whole process, so this drops what an earlier test left there.
    Prefs::Reload();
    Prefs::SetInt("launches", 3);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("name", "Ünïcode pilot");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("launches"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("name"), "Ünïcode pilot");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // A key read as another type than it holds gives the default.
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    // No conversion takes place: the stored whole number 3 is not returned as 3.0.
    EXPECT_EQ(Prefs::GetFloat("launches", 7.5f), 7.5f);
    EXPECT_EQ(Prefs::GetString("launches", "d"), "d");

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("launches"));
}

TEST(Prefs, CorruptFileStartsEmptyAndIsSetAside)
{
    test::TempFolder dir;
    // In turn: JSON cut short, valid JSON that is not an object, and no JSON at all.
    for (const char* bad : {"{\"launches\": 3,", "[1, 2]", "\x01\x02garbage"}) {
        ASSERT_TRUE(Files::AtomicWrite(dir / "prefs.json", bad));
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("launches")) << bad;
        EXPECT_TRUE(Files::Exists(dir / "prefs.json.corrupt"));
        // Setting and saving must work straight after the bad file was moved aside.
        Prefs::SetInt("launches", 1);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("launches"), 1);
    }
    Prefs::Reload();
}
