// Runs the game headless from a script of keys and clicks at given ticks and writes PNGs of the
// canvas at chosen ticks. Usage: sofnar-shot [--data DIR] [--seed N] [--out DIR] SCRIPT
//
// Script lines, '#' starts a comment; each command runs before the tick of its number (counted
// from 0, the first tick after the window's load):
//   TICK key CODE|NAME   a key press (NAME: space left up right down r f1 f2 f4 f5 f9)
//   TICK click X Y       a mouse press on the canvas
//   TICK shot FILE.png   the canvas as the previous tick left it
//   TICK end             stop
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/events.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "gfx/canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using namespace sofnar;

// A machine with no window and no sound; messages go to stderr.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(std::string dataDir, unsigned seed)
      : dataDir_(std::move(dataDir)), seed_(seed) {}
  void MaximizeWindow() override {}
  void RestoreWindow() override {}
  void CloseWindow() override {
    int cancel = 0;
    Form_Unload(cancel);
  }
  void EndProgram() override { ended = true; }
  int mciSendStringA(const std::string&, char*, int) override { return 1; }
  void mciExecute(const std::string&) override {}
  void sndPlaySoundA(const std::string&, unsigned) override {}
  void MessageBox(const std::string& text) override { std::cerr << "message: " << text << "\n"; }
  void Randomize() override { random_.seed(seed_); }
  double Rnd() override { return std::uniform_real_distribution<double>(0, 1)(random_); }
  std::string DataDir() override { return dataDir_; }
  bool ended = false;

 private:
  std::string dataDir_;
  unsigned seed_;
  std::mt19937 random_;
};

struct Command {
  long tick;
  std::string verb;
  std::vector<std::string> args;
};

int KeyCode(const std::string& name) {
  static const std::map<std::string, int> names = {
      {"space", vbKeySpace}, {"left", vbKeyLeft}, {"up", vbKeyUp}, {"right", vbKeyRight},
      {"down", vbKeyDown},   {"r", vbKeyR},       {"f1", vbKeyF1}, {"f2", vbKeyF2},
      {"f4", vbKeyF4},       {"f5", vbKeyF5},     {"f9", vbKeyF9}};
  const auto it = names.find(name);
  return it != names.end() ? it->second : std::atoi(name.c_str());
}

bool WritePng(const std::string& path) {
  std::vector<unsigned char> rgb(Pic.pixels.size() * 3);
  for (std::size_t i = 0; i < Pic.pixels.size(); ++i) {
    rgb[3 * i] = Pic.pixels[i] >> 16 & 0xFF;
    rgb[3 * i + 1] = Pic.pixels[i] >> 8 & 0xFF;
    rgb[3 * i + 2] = Pic.pixels[i] & 0xFF;
  }
  return stbi_write_png(path.c_str(), kCanvasWidth, kCanvasHeight, 3, rgb.data(),
                        kCanvasWidth * 3) != 0;
}

std::vector<Command> ReadScript(std::istream& in) {
  std::vector<Command> commands;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Command c;
    if (!(words >> c.tick >> c.verb)) continue;
    for (std::string w; words >> w;)
      c.args.push_back(w);
    commands.push_back(c);
  }
  return commands;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = ".", out = ".", scriptPath;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      scriptPath = a;
    }
  }
  std::ifstream file(scriptPath);
  if (scriptPath.empty() || !file) {
    std::cerr << "usage: sofnar-shot [--data DIR] [--seed N] [--out DIR] SCRIPT\n";
    return 2;
  }
  const std::vector<Command> script = ReadScript(file);
  HeadlessPlatform machine(data, seed);
  SetPlatform(&machine);
  ResetProcessState();
  Form_Load();
  std::size_t next = 0;
  for (long tick = 0; !machine.ended; ++tick) {
    for (; next < script.size() && script[next].tick <= tick; ++next) {
      const Command& c = script[next];
      if (c.verb == "end") return 0;
      if (c.verb == "key" && !c.args.empty()) Form_KeyDown(KeyCode(c.args[0]), 0);
      if (c.verb == "click" && c.args.size() >= 2) {
        Pic_MouseDown(1, 0, std::atoi(c.args[0].c_str()), std::atoi(c.args[1].c_str()));
      }
      if (c.verb == "shot" && !c.args.empty()) {
        const std::string path = out + "/" + c.args[0];
        if (!WritePng(path)) {
          std::cerr << "cannot write " << path << "\n";
          return 1;
        }
        std::cout << path << " at tick " << tick << " (" << game.screen << ")\n";
      }
    }
    if (next >= script.size()) return 0;
    Timer1_Timer();
  }
  return 0;
}
