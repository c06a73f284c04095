/*
 * Gives each test a fresh game: a new temporary data directory, process state reset, the fake
 * platform installed and Form_Load run, all undone by the destructor. Helpers write and read data
 * files there, run timer ticks, and build stage texts and fields from compact descriptions.
 */
#include "fake_platform.h"

#include <fstream>
#include <random>
#include <sstream>

#include "files/pair_codec.h"

namespace sofnar::test {

GameFixture::GameFixture() {
  // Seeded once, the generator gives each fixture another directory name, so tests never share
  // files.
  static std::mt19937_64 names(std::random_device{}());
  dir = std::filesystem::temp_directory_path() / ("sofnar-test-" + std::to_string(names()));
  std::filesystem::create_directories(dir);
  fake.appPath = dir.string();
  // The fake is installed before Form_Load, so the load runs against it and the new directory.
  ResetProcessState();
  SetPlatform(&fake);
  Form_Load();
}

GameFixture::~GameFixture() {
  SetPlatform(nullptr);
  std::error_code ec;
  // Owner permissions come back first so remove_all can enter the directory; the error_code keeps
  // a failed cleanup from throwing in a destructor.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(dir, ec);
}

void GameFixture::WriteDataFile(const std::string& name, const std::string& content) {
  std::ofstream(dir / name, std::ios::binary) << content;
}

std::string GameFixture::ReadDataFile(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void GameFixture::Ticks(int n) {
  for (int i = 0; i < n; ++i)
    Timer1_Timer();
}

std::string StageFileOf(const std::vector<std::string>& items) {
  std::string text;
  // Each item, the last included, ends with CR LF.
  for (const std::string& item : items)
    text += item + "\r\n";
  return text;
}

Grid FieldOf(const std::vector<std::string>& rows) {
  Grid g{};
  // Every cell, the border included, starts covered (1); only rows and columns 1..10 are then set.
  for (auto& row : g)
    row.fill(1);
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      // at() throws when fewer than ten rows or a row shorter than ten characters is given.
      switch (rows.at(r - 1).at(c - 1)) {
        case '.':
          g[r][c] = 0;
          break;
        case 'M':
          g[r][c] = 2;
          break;
        case 'C':
          g[r][c] = 3;
          break;
        case 'B':
          g[r][c] = 4;
          break;
        case 'E':
          g[r][c] = 5;
          break;
        default:
          g[r][c] = 1;
          break;
      }
    }
  }
  return g;
}

}  // namespace sofnar::test
