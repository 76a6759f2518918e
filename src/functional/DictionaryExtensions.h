#pragma once

namespace melodeck::Functional {

// One lookup on dictionaries whose values are references.
class DictionaryExtensions {
 public:
  DictionaryExtensions() = delete;

  // The value under `key`, or an empty reference when the key is absent.
  template <class Map, class K>
  [[nodiscard]] static typename Map::mapped_type GetOrNull(const Map& dict, const K& key) {
    auto it = dict.find(key);
    return it != dict.end() ? it->second : typename Map::mapped_type{};
  }
};

}  // namespace melodeck::Functional
