/*
 * Tests where data and save files are looked for, and the home and tune cache folder lookups. The
 * fixture builds a temporary tree with an installed prefix holding bin/ and
 * share/sofnar/STAGE.STG, and a portable folder with STAGE.STG directly inside. The cases show
 * these rules. A STAGE.STG in the executable folder makes that folder both data and save folder,
 * ignoring XDG_DATA_HOME. Otherwise data is the relative data path resolved against the executable
 * folder, and saves go to XDG_DATA_HOME/sofnar when it is absolute, else HOME/.local/share/sofnar.
 * Trailing slashes are dropped throughout.
 */
#include "platform/file_locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace sofnar {
namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and share/sofnar/, and a portable copy whose stage file stands beside it.
class FileLocationsTest : public ::testing::Test {
 protected:
  FileLocationsTest() {
    // Seeded once per process; each fixture gets a fresh random folder name so concurrent or
    // leftover runs do not collide.
    static std::mt19937_64 names(std::random_device{}());
    root = fs::temp_directory_path() / ("sofnar-locations-" + std::to_string(names()));
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/sofnar");
    std::ofstream(root / "prefix/share/sofnar/STAGE.STG") << "stages\n";
    fs::create_directories(root / "portable");
    std::ofstream(root / "portable/STAGE.STG") << "stages\n";
  }
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  ~FileLocationsTest() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

TEST_F(FileLocationsTest, PortableOrInstalled) {
  const std::string bin = (root / "prefix/bin").string();
  const std::string portable = (root / "portable").string();
  const std::string data = (root / "prefix/share/sofnar").string();
  struct Case {
    const char* what;
    std::string exeDir;
    const char* xdg;
    std::string home;
    FileLocations expected;
  } cases[] = {
      {"portable", portable + "/", nullptr, "/home/ann", {portable, portable, true}},
      {"portable ignores XDG_DATA_HOME", portable, "/xdg", "/home/ann", {portable, portable, true}},
      {"installed, no XDG_DATA_HOME",
       bin + "/",
       nullptr,
       "/home/ann",
       {data, "/home/ann/.local/share/sofnar", false}},
      {"installed, empty XDG_DATA_HOME",
       bin,
       "",
       "/home/ann/",
       {data, "/home/ann/.local/share/sofnar", false}},
      {"installed, relative XDG_DATA_HOME",
       bin,
       "data",
       "/home/ann",
       {data, "/home/ann/.local/share/sofnar", false}},
      {"installed, XDG_DATA_HOME", bin, "/var/xdg/", "/home/ann", {data, "/var/xdg/sofnar", false}},
      {"a folder with neither",
       (root / "elsewhere").string(),
       nullptr,
       "/home/ann",
       {(root / "share/sofnar").string(), "/home/ann/.local/share/sofnar", false}},
  };
  for (const Case& c : cases) {
    // The "../share/sofnar" path is joined to exeDir and collapsed lexically. The "elsewhere" case
    // shows the result need not exist.
    const FileLocations got = LocateFiles(c.exeDir, "../share/sofnar", c.xdg, c.home);
    EXPECT_EQ(got.dataDir, c.expected.dataDir) << c.what;
    EXPECT_EQ(got.saveDir, c.expected.saveDir) << c.what;
    EXPECT_EQ(got.portable, c.expected.portable) << c.what;
  }
  // A data folder given as an absolute path is taken as it is.
  EXPECT_EQ(LocateFiles(bin, "/usr/share/sofnar", nullptr, "/h").dataDir, "/usr/share/sofnar");
}

TEST(HomeFolder, FromTheEnvironmentOrTheUserDatabase) {
  // HOME is copied so it can be restored after the test changes it.
  const char* saved = std::getenv("HOME");
  const std::string old = saved != nullptr ? saved : "";
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(HomeFolder(), "/home/someone");
  // A relative HOME is not used; the result is still an absolute path, from the user database
  // going by the test name.
  setenv("HOME", "relative", 1);
  EXPECT_EQ(HomeFolder().front(), '/');
  unsetenv("HOME");
  EXPECT_EQ(HomeFolder().front(), '/');
  // If HOME was unset at the start, it is left unset.
  if (saved != nullptr) setenv("HOME", old.c_str(), 1);
}

TEST(TuneCacheFolder, TheXdgCacheFolderOrTheHomeFoldersOrNone) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/cache", "/home/p", "/x/cache/sofnar"},
      {"/x/cache/", "/home/p", "/x/cache/sofnar"},
      {"relative", "/home/p", "/home/p/.cache/sofnar"},
      {"", "/home/p", "/home/p/.cache/sofnar"},
      {nullptr, "/home/p/", "/home/p/.cache/sofnar"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  // XDG_CACHE_HOME counts only when absolute. Otherwise HOME/.cache/sofnar is used when HOME is
  // absolute, and an empty string means no cache folder.
  for (const Case& c : cases) {
    EXPECT_EQ(TuneCacheFolder(c.xdg, c.home), c.folder)
        << (c.xdg ? c.xdg : "null") << ", " << (c.home ? c.home : "null");
  }
}

}  // namespace
}  // namespace sofnar
