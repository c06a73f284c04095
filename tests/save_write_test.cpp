// What a save does to the file that stands under the name STAGE.SAV: its mode, a link to it, a
// read-only save and anything that is not a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fake_platform.h"
#include "files/save_file.h"

namespace sofnar {
namespace {

namespace fs = std::filesystem;
using test::GameFixture;

// The bytes every prepared save starts with; a case counts as saved exactly when the file
// afterwards holds something else.
constexpr const char* kOldSave = "the old save\r\n";

// The chmod after writing sets the exact mode, since the ofstream creates the file with the umask
// applied; an ASSERT failure here returns only from this helper.
void WriteFile(const fs::path& path, const std::string& content, mode_t mode) {
  std::ofstream(path, std::ios::binary) << content;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// A missing or unreadable file reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// stat follows links, so a link reports its target's mode; masking with 07777 drops the file type
// bits. A failed stat gives 07777, which no case expects, so a missing file fails the mode check.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 07777;
  return st.st_mode & 07777;
}

// The umask of the test process, for the length of one case.
class Umask {
 public:
  // Keeps the previous mask so the destructor can put it back when the case's iteration ends;
  // copying is deleted so it is restored once only.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

TEST(SaveWrite, ModesLinksAndKindsOfTheSaveFile) {
  const std::string readOnly =
      "STAGE.SAV: the game could not be saved (it is read-only). The previous save is kept.";
  // A new save gets 0666 less the umask (022 gives 0644, 077 gives 0600, 002 gives 0664); a
  // replaced save keeps its old mode whatever the umask, as 0606 under 077 shows.
  const struct Case {
    const char* what;
    mode_t umask;
    // Makes what stands under the name STAGE.SAV in the directory.
    std::function<void(const fs::path& dir)> make;
    const char* file;  // where the save ends up, or the file that must stay as it was
    bool saved;
    mode_t mode;  // of `file` afterwards
    std::string message;
  } cases[] = {
      {"new save, umask 022", 022, [](const fs::path&) {}, "STAGE.SAV", true, 0644, ""},
      {"new save, umask 077", 077, [](const fs::path&) {}, "STAGE.SAV", true, 0600, ""},
      {"new save, umask 002", 002, [](const fs::path&) {}, "STAGE.SAV", true, 0664, ""},
      {"replacing a 0640 save", 022,
       [](const fs::path& d) { WriteFile(d / "STAGE.SAV", kOldSave, 0640); }, "STAGE.SAV", true,
       0640, ""},
      {"replacing a 0606 save, umask 077", 077,
       [](const fs::path& d) { WriteFile(d / "STAGE.SAV", kOldSave, 0606); }, "STAGE.SAV", true,
       0606, ""},
      {"a read-only save", 022,
       [](const fs::path& d) { WriteFile(d / "STAGE.SAV", kOldSave, 0444); }, "STAGE.SAV", false,
       0444, readOnly},
      {"a save only its owner may read", 022,
       [](const fs::path& d) { WriteFile(d / "STAGE.SAV", kOldSave, 0400); }, "STAGE.SAV", false,
       0400, readOnly},
      {"a link to a save elsewhere", 022,
       [](const fs::path& d) {
         fs::create_directory(d / "saves");
         WriteFile(d / "saves" / "mine.sav", kOldSave, 0640);
         // A relative link target is resolved from the link's own directory, so this points into
         // d/saves.
         fs::create_symlink("saves/mine.sav", d / "STAGE.SAV");
       },
       "saves/mine.sav", true, 0640, ""},
      {"a link to a link", 022,
       [](const fs::path& d) {
         fs::create_directory(d / "saves");
         WriteFile(d / "saves" / "mine.sav", kOldSave, 0600);
         // Relative to saves, so link.sav points at its neighbour mine.sav, while STAGE.SAV links
         // to link.sav by absolute path.
         fs::create_symlink("mine.sav", d / "saves" / "link.sav");
         fs::create_symlink(d / "saves" / "link.sav", d / "STAGE.SAV");
       },
       "saves/mine.sav", true, 0600, ""},
      {"a link to a save not yet written", 022,
       [](const fs::path& d) {
         fs::create_directory(d / "saves");
         // A dangling link: the save must create the target, with 0666 less umask 022, 0644.
         fs::create_symlink("saves/mine.sav", d / "STAGE.SAV");
       },
       "saves/mine.sav", true, 0644, ""},
      {"a link to a read-only save", 022,
       [](const fs::path& d) {
         fs::create_directory(d / "saves");
         WriteFile(d / "saves" / "mine.sav", kOldSave, 0444);
         fs::create_symlink("saves/mine.sav", d / "STAGE.SAV");
       },
       "saves/mine.sav", false, 0444, readOnly},
      {"a directory", 022, [](const fs::path& d) { fs::create_directory(d / "STAGE.SAV"); },
       "STAGE.SAV", false, 0755,
       "STAGE.SAV: the game could not be saved (it is a directory, not a regular file)."},
      {"a named pipe", 022,
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "STAGE.SAV").c_str(), 0644), 0); },
       "STAGE.SAV", false, 0644,
       "STAGE.SAV: the game could not be saved (it is a named pipe, not a regular file)."},
  };
  // Each case gets its own directory from a fresh fixture and its own umask.
  for (const Case& c : cases) {
    GameFixture fixture;
    const Umask mask(c.umask);
    c.make(fixture.dir);
    // Taken before the save so the check below catches a link replaced by a regular file or the
    // reverse.
    const bool wasLink = fs::is_symlink(fixture.dir / "STAGE.SAV");
    SaveGame();
    const fs::path file = fixture.dir / c.file;
    // The directory's 0755 and the pipe's 0644 are what creation under umask 022 leaves them.
    EXPECT_EQ(ModeOf(file), c.mode) << c.what;
    // Content is checked only for regular files; a directory cannot be read and reading a named
    // pipe would block.
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadFile(file) != kOldSave, c.saved) << c.what;
      if (c.saved) {
        // A save must also write something, not leave the file empty.
        EXPECT_NE(ReadFile(file), "") << c.what;
      }
    }
    EXPECT_EQ(fs::is_symlink(fixture.dir / "STAGE.SAV"), wasLink) << c.what;
    // The message names the save by its full path.
    EXPECT_EQ(fixture.fake.messages,
              c.message.empty() ? std::vector<std::string>{}
                                : std::vector<std::string>{fixture.dir.string() + "/" + c.message})
        << c.what;
    // No temporary file is left beside the save.
    for (const fs::path& d : {fixture.dir, fixture.dir / "saves"}) {
      // Cases without a saves directory skip it.
      if (!fs::is_directory(d)) continue;
      for (const auto& e : fs::directory_iterator(d)) {
        const std::string name = e.path().filename().string();
        // Any name beyond the ones the cases create is a file the save left behind.
        EXPECT_TRUE(name == "STAGE.SAV" || name == "saves" || name == "mine.sav" ||
                    name == "link.sav")
            << c.what << ": " << name;
      }
    }
  }
}

}  // namespace
}  // namespace sofnar
