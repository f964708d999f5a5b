// The phone's first start: the package's content copied into the app's own
// folder. On a desktop the same code reads from a source folder instead of
// the package's assets.
#include "engine/platform/ContentUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/SmallDisk.h"
#include "support/TempFolder.h"

namespace Engine::Platform {
namespace {

namespace fs = std::filesystem;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

// Sized by the string's own iterators, so no terminating zero byte ends up in the file.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A packed game: source/ holds the content and its list; target/ is the
// app's folder, under a parent that also holds a file the list must not reach.
class ContentUnpackerTest : public ::testing::Test {
 protected:
  // The package each test starts from. coin.png holds a zero byte, 0xff and a CR LF pair, so a
  // copy that treated content as text would show up as a difference, and empty.txt checks that a
  // file of no bytes still arrives.
  void SetUp() override {
    fs::create_directories(Source() + "/levels");
    Put("levels/Park1.json", Bytes("{\"kind\": \"Level\"}"));
    Put("sprites/coin.png", {0x89, 'P', 'N', 'G', 0, 0xff, 0x0d, 0x0a});
    Put("empty.txt", {});
    // The "" entry becomes a blank line in the list. It is not counted: four entries here give the
    // three files the first test expects.
    List("version 1-100", {"levels/Park1.json", "sprites/coin.png", "", "empty.txt"});
  }
  std::string Source() const { return root_.Path() + "/source"; }
  std::string Target() const { return root_.Path() + "/app/content"; }
  // Writes only into source/ and leaves the list alone, so a new file is unpacked only after List
  // names it too.
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(Source() + "/" + path).parent_path());
    WriteBytes(Source() + "/" + path, bytes);
  }
  // Replaces the whole list. The version line ends in CR LF and the entries in LF alone, so the
  // reader has to drop the CR: the log check for "(version 1-100) into" would not match with a CR
  // left in the version.
  void List(const std::string& version, const std::vector<std::string>& files) {
    std::string text = version + "\r\n";  // written on any system
    for (const std::string& f : files) text += f + "\n";
    WriteBytes(Source() + "/content.list", Bytes(text));
  }
  // Looks only at the files named. Leftovers in the target go unnoticed here, so a test about
  // dropped files has to check for them itself.
  void ExpectUnpackedCopyOf(const std::vector<std::string>& files) {
    for (const std::string& f : files)
      EXPECT_EQ(ReadBytes(Target() + "/" + f), ReadBytes(Source() + "/" + f)) << f;
  }
  // The stamp marks a finished unpack. While it is absent the next start has to copy everything
  // again, even if the version is unchanged.
  bool HasStamp() const { return fs::exists(Target() + "/.unpacked"); }

  TestSupport::TempFolder root_;
  LogCapture log_;
};

TEST_F(ContentUnpackerTest, TheFirstStartCopiesEveryListedFileAndTheNextCopiesNothing) {
  ContentUnpacker::Result first = ContentUnpacker::Unpack(Source(), Target());
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(first.copied);
  EXPECT_EQ(first.files, 3);
  ExpectUnpackedCopyOf({"levels/Park1.json", "sprites/coin.png", "empty.txt"});
  EXPECT_TRUE(log_.Contains("unpacked 3 content files (version 1-100) into " + Target()));

  // The target now differs from the source. A second copy would put the source text back, so
  // finding "changed here" afterwards proves that nothing was written, whatever the copied flag
  // says.
  WriteBytes(Target() + "/levels/Park1.json", Bytes("changed here"));
  ContentUnpacker::Result second = ContentUnpacker::Unpack(Source(), Target());
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_FALSE(second.copied);
  EXPECT_EQ(ReadBytes(Target() + "/levels/Park1.json"), Bytes("changed here"));
}

TEST_F(ContentUnpackerTest, AnUpdateUnpacksAgainAndDropsFilesItNoLongerLists) {
  ASSERT_TRUE(ContentUnpacker::Unpack(Source(), Target()).ok);
  Put("levels/Park1.json", Bytes("{\"kind\": \"Level\", \"new\": true}"));
  // coin.png is still in source/ and only its list entry is gone, so its absence from the target
  // later shows that the list decides what stays, not the source folder.
  List("version 2-200", {"levels/Park1.json", "empty.txt"});
  ContentUnpacker::Result update = ContentUnpacker::Unpack(Source(), Target());
  ASSERT_TRUE(update.ok) << update.error;
  EXPECT_TRUE(update.copied);
  ExpectUnpackedCopyOf({"levels/Park1.json", "empty.txt"});
  EXPECT_FALSE(fs::exists(Target() + "/sprites/coin.png"));
}

TEST_F(ContentUnpackerTest, AnUnpackCutShortIsDoneAgainInFull) {
  ASSERT_TRUE(ContentUnpacker::Unpack(Source(), Target()).ok);
  // What a kill in the middle leaves: no stamp yet, a file half written.
  fs::remove(Target() + "/.unpacked");
  // Two of the eight bytes. The list still says version 1-100, so the missing stamp alone has to
  // bring on the new copy.
  WriteBytes(Target() + "/sprites/coin.png", {0x89, 'P'});
  fs::remove(Target() + "/empty.txt");
  ContentUnpacker::Result again = ContentUnpacker::Unpack(Source(), Target());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_TRUE(again.copied);
  ExpectUnpackedCopyOf({"levels/Park1.json", "sprites/coin.png", "empty.txt"});
}

TEST_F(ContentUnpackerTest, AMissingFileFailsWithoutAStampAndTheNextStartFinishes) {
  // Park2.json is listed but does not exist in source/ yet.
  List("version 1-100", {"levels/Park1.json", "levels/Park2.json"});
  ContentUnpacker::Result failed = ContentUnpacker::Unpack(Source(), Target());
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("levels/Park2.json"), std::string::npos) << failed.error;
  EXPECT_TRUE(log_.Contains("cannot unpack the game's content into " + Target()));
  // With a stamp for 1-100 in place, the next start would take the content as complete and
  // Park2.json would never arrive.
  EXPECT_FALSE(HasStamp());

  // Only the file is added. The version stays 1-100, so this second unpack runs because no stamp
  // was left.
  Put("levels/Park2.json", Bytes("{}"));
  ASSERT_TRUE(ContentUnpacker::Unpack(Source(), Target()).ok);
  ExpectUnpackedCopyOf({"levels/Park1.json", "levels/Park2.json"});
}

TEST_F(ContentUnpackerTest, AListWithoutItsVersionLineOrNoListAtAllIsAnError) {
  WriteBytes(Source() + "/content.list", Bytes("levels/Park1.json\n"));
  ContentUnpacker::Result noVersion = ContentUnpacker::Unpack(Source(), Target());
  EXPECT_FALSE(noVersion.ok);
  EXPECT_NE(noVersion.error.find("content.list:1: the first line is not \"version V\""), std::string::npos)
      << noVersion.error;
  fs::remove(Source() + "/content.list");
  ContentUnpacker::Result noList = ContentUnpacker::Unpack(Source(), Target());
  EXPECT_FALSE(noList.ok);
  EXPECT_NE(noList.error.find("cannot open \"" + Source() + "/content.list\""), std::string::npos) << noList.error;
  // Neither failure may create the target folder, so the list has to be read and accepted before
  // anything is made on the target side.
  EXPECT_FALSE(fs::exists(Target()));
}

TEST(ContentUnpackerEntries, OnlyPathsInsideTheContentFolderAreAccepted) {
  // Dots count only when they make up a whole path segment: "a..b" and "c..d.json" are ordinary
  // names, and a leading dot as in ".hidden" is fine.
  for (const char* safe : {"levels/Park1.json", "a", "fonts/DejaVuSans.ttf", ".hidden/x", "a..b/c..d.json"})
    EXPECT_TRUE(ContentUnpacker::IsSafeEntry(safe)) << safe;
  // Besides absolute paths and "." or ".." segments, empty segments ("levels//x", "levels/"),
  // backslashes and drive letters are refused on every system. ".unpacked" and "content.list" are
  // refused because those names belong to the unpacker's own stamp and list.
  for (const char* unsafe : {"/etc/passwd", "../prefs.db", "levels/../../prefs.db", "levels/..", "./levels/x",
                             "levels//x", "levels/", "levels\\x", "C:/x", ".unpacked", "content.list", ""})
    EXPECT_FALSE(ContentUnpacker::IsSafeEntry(unsafe)) << unsafe;
}

TEST_F(ContentUnpackerTest, EntriesThatLeaveTheFolderAreRefusedAndTheRestUnpacked) {
  fs::create_directories(root_.Path() + "/app");
  WriteBytes(root_.Path() + "/app/secret.txt", Bytes("the app's own file"));
  // Seen from source/, "../outside.txt" names this real file, so an unpacker that followed the
  // entry would find something to copy and leave it at app/outside.txt, which is checked below.
  WriteBytes(root_.Path() + "/outside.txt", Bytes("outside"));
  // From the target app/content, "levels/../../secret.txt" leads to app/secret.txt, the file
  // written above. The third entry starts with a slash whatever the temporary path looks like.
  List("version 1-100", {"levels/Park1.json", "../outside.txt", "/" + root_.Path() + "/outside.txt",
                         "levels/../../secret.txt"});
  ContentUnpacker::Result result = ContentUnpacker::Unpack(Source(), Target());
  // A refused entry is skipped and counted, and does not fail the unpack: of four entries one is
  // copied and three are refused.
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.files, 1);
  EXPECT_EQ(result.refused, 3);
  EXPECT_TRUE(log_.Contains(Source() + "/content.list:3: \"../outside.txt\" is not a path inside the content folder"));
  EXPECT_EQ(ReadBytes(root_.Path() + "/app/secret.txt"), Bytes("the app's own file"));
  EXPECT_FALSE(fs::exists(root_.Path() + "/app/outside.txt"));
  ExpectUnpackedCopyOf({"levels/Park1.json"});
}

TEST_F(ContentUnpackerTest, AFullDiskFailsCleanlyAndTheUnpackSucceedsOnceThereIsRoom) {
  if (!TestSupport::CanMountSmallDisk()) GTEST_SKIP() << TestSupport::kNoSmallDisk;
  Put("big.bin", std::vector<uint8_t>(256 * 1024, 7));
  List("version 1-100", {"levels/Park1.json", "big.bin"});
  // Only root_/app lies on the small disk. source/ stays on the ordinary one, so Put and List
  // still work inside the child while the target runs out of room at 256 KiB and has enough for 16
  // KiB. The parent sees just the exit code, and _Exit runs no destructors, which leaves root_ for
  // the parent to remove.
  EXPECT_EXIT(
      {
        Log::SetStderrEnabled(false);
        fs::create_directories(root_.Path() + "/app");
        CHILD_CHECK(TestSupport::MountSmallDisk(root_.Path() + "/app", 128));
        ContentUnpacker::Result full = ContentUnpacker::Unpack(Source(), Target());
        CHILD_CHECK(!full.ok);
        CHILD_CHECK(full.error.find("big.bin") != std::string::npos);
        CHILD_CHECK(!HasStamp());
        // The next version ships a smaller file: the half-made folder is redone.
        Put("big.bin", std::vector<uint8_t>(16 * 1024, 7));
        List("version 1-101", {"levels/Park1.json", "big.bin"});
        ContentUnpacker::Result fits = ContentUnpacker::Unpack(Source(), Target());
        CHILD_CHECK(fits.ok);
        CHILD_CHECK(ReadBytes(Target() + "/big.bin") == std::vector<uint8_t>(16 * 1024, 7));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine::Platform
