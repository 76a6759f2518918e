#pragma once

#include <string>
#include <typeinfo>

namespace melodeck {

// The unqualified name of a type ("NewSheetCreatedEvent"), for messages.
[[nodiscard]] std::string TypeName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace melodeck
