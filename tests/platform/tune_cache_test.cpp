// The files of the cache of rendered tunes, written and cleared without a synth.
#include "platform/tune_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace sofnar {
namespace {

namespace fs = std::filesystem;

class TuneCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::mt19937_64 names(std::random_device{}());
    dir = fs::temp_directory_path() / ("sofnar-tunes-" + std::to_string(names()));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "sofnar", ec))
      names.insert(entry.path().filename().string());
    return names;
  }
  // A made-up tune: a pass of 3000 frames and a ring-out of 500.
  static std::unique_ptr<RenderedTune> Tune(std::uint64_t key, const std::string& name = "T.MID") {
    auto tune =
        std::make_unique<RenderedTune>(std::vector<std::uint8_t>{1, 2, 3}, 3000, 4000, name);
    for (int i = 0; i < 2 * 3500; ++i)
      tune->pcm[i] = static_cast<std::int16_t>(i * 37 + static_cast<int>(key));
    tune->total = 3500;
    tune->ready = 3500;
    tune->finished = true;
    return tune;
  }
  static TuneId Id(std::uint64_t key, const std::string& name = "T.MID") {
    return {name, key, 44100, 3000, 4000};
  }
  fs::path dir;
};

// Streamed in pieces of any size, a tune reads back whole; the folder is made for the player
// alone; a newer rendering of the same name replaces the older, and other tunes stay.
TEST_F(TuneCacheTest, WrittenInPiecesReadBackWholeOneFilePerTune) {
  TuneCache cache((dir / "sofnar").string());
  const auto tune = Tune(7);
  ASSERT_TRUE(cache.Store(*Tune(5, "OTHER.MID"), Id(5, "OTHER.MID")));
  ASSERT_TRUE(cache.Store(*Tune(6), Id(6)));
  auto writer = cache.Begin(Id(7));
  ASSERT_NE(writer, nullptr);
  for (std::uint64_t at = 0, n = 1; at < 3500; at += n, n = n * 3 + 1)
    ASSERT_TRUE(writer->Append(tune->pcm.get() + 2 * at, std::min<std::uint64_t>(n, 3500 - at)));
  ASSERT_TRUE(writer->Commit());

  RenderedTune back({1, 2, 3}, 3000, 4000, "T.MID");
  ASSERT_TRUE(cache.Load(back, Id(7)));
  EXPECT_TRUE(back.finished);
  EXPECT_EQ(back.ready.load(), 3500u);
  EXPECT_TRUE(std::equal(tune->pcm.get(), tune->pcm.get() + 2 * 3500, back.pcm.get()));
  EXPECT_FALSE(cache.Load(back, Id(6))) << "the older rendering is still there";
  EXPECT_EQ(Files(),
            (std::set<std::string>{fs::path(cache.PathOf(Id(7))).filename(),
                                   fs::path(cache.PathOf(Id(5, "OTHER.MID"))).filename()}));
  struct stat st {};
  ASSERT_EQ(stat((dir / "sofnar").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A render stopped halfway (the game ended) leaves no file; one a crashed game left an hour ago
// goes with the next file of its tune, a newer one (another game may be writing it) stays.
TEST_F(TuneCacheTest, TemporaryFilesNeverOutliveTheirWriters) {
  TuneCache cache((dir / "sofnar").string());
  const auto tune = Tune(1);
  {
    auto writer = cache.Begin(Id(1));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Append(tune->pcm.get(), 1000));
  }
  EXPECT_TRUE(Files().empty());
  const std::string stale = fs::path(cache.PathOf(Id(2))).filename().string() + ".abcdef";
  const std::string fresh = fs::path(cache.PathOf(Id(3))).filename().string() + ".ghijkl";
  std::ofstream(dir / "sofnar" / stale) << "half";
  std::ofstream(dir / "sofnar" / fresh) << "half";
  const utimbuf old{std::time(nullptr) - 7200, std::time(nullptr) - 7200};
  ASSERT_EQ(utime((dir / "sofnar" / stale).c_str(), &old), 0);
  ASSERT_TRUE(cache.Store(*tune, Id(1)));
  EXPECT_EQ(Files(), (std::set<std::string>{fs::path(cache.PathOf(Id(1))).filename(), fresh}));
}

TEST_F(TuneCacheTest, NoFolderNoCacheAndOneLine) {
  std::ofstream(dir.string() + "-file") << "x";  // a file where the folder's parent would be
  TuneCache cache(dir.string() + "-file/sofnar");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(cache.Store(*Tune(1), Id(1)));
  EXPECT_FALSE(cache.Store(*Tune(2), Id(2)));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  RenderedTune back({1, 2, 3}, 3000, 4000, "T.MID");
  EXPECT_FALSE(cache.Load(back, Id(1)));
  EXPECT_FALSE(TuneCache("").Store(*Tune(1), Id(1)));
  fs::remove(dir.string() + "-file");
}

}  // namespace
}  // namespace sofnar
