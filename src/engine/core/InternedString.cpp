/*
 * Keeps one counted entry for each distinct non-empty text in a process-wide table. Constructors
 * raise the count and Release lowers it, both under the table mutex, and at zero the entry is
 * removed and freed. Since equal texts share an entry, comparing pointers compares texts.
 */
#include "engine/core/InternedString.h"

#include <mutex>
#include <unordered_map>

namespace engine {

struct detail::InternedEntry {
  std::string text;
  size_t holders = 0;
};

namespace {

using Entry = detail::InternedEntry;
using Table = std::unordered_map<std::string_view, Entry*>;

// Both live for the whole program: objects may still drop names while statics are destroyed.
std::mutex& TableMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
Table& TheTable() {
  static auto* table = new Table;
  return *table;
}

}  // namespace

InternedString::InternedString(std::string_view text) {
  if (text.empty()) return;
  std::lock_guard lock(TableMutex());
  Table& table = TheTable();
  if (auto it = table.find(text); it != table.end()) {
    entry_ = it->second;
  } else {
    entry_ = new Entry{std::string(text), 0};
    // The key views the entry's own text, not the argument, so it stays valid for as long as the
    // entry exists.
    table.emplace(std::string_view(entry_->text), entry_);
  }
  ++entry_->holders;
}

InternedString::InternedString(const InternedString& other) : entry_(other.entry_) {
  if (entry_ == nullptr) return;
  std::lock_guard lock(TableMutex());
  ++entry_->holders;
}

InternedString& InternedString::operator=(const InternedString& other) {
  if (entry_ == other.entry_) return *this;
  // The copy takes its count before the move assignment gives up the old entry.
  InternedString copy(other);
  return *this = std::move(copy);
}

InternedString& InternedString::operator=(InternedString&& other) noexcept {
  if (this == &other) return *this;
  Release();
  entry_ = other.entry_;
  other.entry_ = nullptr;
  return *this;
}

const std::string& InternedString::str() const {
  static const auto* empty = new std::string;
  return entry_ != nullptr ? entry_->text : *empty;
}

void InternedString::Release() {
  if (entry_ == nullptr) return;
  std::lock_guard lock(TableMutex());
  if (--entry_->holders == 0) {
    // Erase before delete: the key in the table points into the text about to be freed.
    TheTable().erase(std::string_view(entry_->text));
    delete entry_;
  }
  entry_ = nullptr;
}

size_t InternedString::LiveCount() {
  std::lock_guard lock(TableMutex());
  return TheTable().size();
}

}  // namespace engine
