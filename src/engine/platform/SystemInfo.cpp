/*
 * Builds description strings from what Linux exposes: the firmware entries under /sys,
 * /etc/os-release and uname. Nothing is cached, and a source that cannot be read shortens the text
 * or gives a fixed word instead of an error.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <string_view>

namespace engine {

namespace {

std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  constexpr std::string_view key = "PRETTY_NAME=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    return value;
  }
  return "Linux";
}

}  // namespace

std::string SystemInfo::deviceModel() {
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (product.empty()) return "PC";
  // A product that already starts with its vendor stands alone: "Acme" and "Acme 100" give "Acme
  // 100", not "Acme Acme 100".
  if (vendor.empty() || product.rfind(vendor, 0) == 0) return product;
  return vendor + " " + product;
}

std::string SystemInfo::operatingSystem() {
  std::string os = OsReleaseName();
  utsname u{};
  if (uname(&u) == 0) os += std::string(" (") + u.sysname + " " + u.release + ")";
  // Pointer size gives the word size of this build, not of the kernel.
  os += sizeof(void*) == 8 ? " 64bit" : " 32bit";
  return os;
}

}  // namespace engine
