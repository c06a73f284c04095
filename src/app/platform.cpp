/*
 * One file-local pointer holds the installed platform; platform() asserts it is set, and the path
 * helpers append a slash and a name.
 */
#include "app/platform.h"

#include <cassert>

namespace sofnar {

namespace {
Platform* current = nullptr;
}

void SetPlatform(Platform* p) {
  current = p;
}

Platform& platform() {
  assert(current != nullptr);
  return *current;
}

std::string DataPath(const std::string& name) {
  return platform().DataDir() + "/" + name;
}

std::string SavePath() {
  return platform().SaveDir() + "/STAGE.SAV";
}

}  // namespace sofnar
