#pragma once

#include <map>
#include <string>

namespace melodeck::Functional {

// The registry of a file cache: which file holds each cached id.
struct FileCacheRegistry {
  int Version = 0;
  std::map<std::string, std::string> FileMapping;
};

}  // namespace melodeck::Functional
