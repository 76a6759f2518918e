#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "functional/F.h"

namespace functional_test {

using melodeck::Functional::EnumeratorImpl;
using melodeck::Functional::EnumeratorPtr;
using melodeck::Functional::Seq;
using melodeck::Functional::SeqSource;

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a counting source saw: enumerations started, advances made, enumerations released.
struct Counts {
  int starts = 0;
  int advances = 0;
  int releases = 0;
  // When set, every release appends `name` here.
  std::vector<std::string>* releaseLog = nullptr;
  std::string name;
  [[nodiscard]] int open() const { return starts - releases; }
};

// A sequence over fixed values (endless when `endless`) that records starts, advances and
// releases, and throws SourceError at the advance numbered `throwAt` (1-based) when set.
class CountingSource final : public SeqSource<int> {
 public:
  CountingSource(std::vector<int> values, std::shared_ptr<Counts> counts, std::optional<int> throwAt, bool endless)
      : values_(std::move(values)), counts_(std::move(counts)), throwAt_(throwAt), endless_(endless) {}

  EnumeratorPtr<int> Start(const std::shared_ptr<const SeqSource<int>>&) const override {
    ++counts_->starts;
    return std::make_unique<Enumeration>(*this);
  }

 private:
  class Enumeration final : public EnumeratorImpl<int> {
   public:
    explicit Enumeration(const CountingSource& s) : s_(s) {}
    ~Enumeration() override {
      ++s_.counts_->releases;
      if (s_.counts_->releaseLog != nullptr) s_.counts_->releaseLog->push_back(s_.counts_->name);
    }
    const int* Next() override {
      ++s_.counts_->advances;
      ++made_;
      if (s_.throwAt_ && made_ == *s_.throwAt_) throw SourceError("source failed");
      if (s_.endless_) {
        value_ = made_;
        return &value_;
      }
      if (index_ >= s_.values_.size()) return nullptr;
      return &s_.values_[index_++];
    }

   private:
    const CountingSource& s_;
    size_t index_ = 0;
    int made_ = 0;
    int value_ = 0;
  };

  std::vector<int> values_;
  std::shared_ptr<Counts> counts_;
  std::optional<int> throwAt_;
  bool endless_;
};

// A counting sequence and its counts.
struct Counted {
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
  Seq<int> seq;
  explicit Counted(std::vector<int> values, std::optional<int> throwAt = std::nullopt, bool endless = false)
      : seq(std::make_shared<CountingSource>(std::move(values), counts, throwAt, endless)) {}
  // 1, 2, 3, ... without end.
  static Counted Endless() { return Counted({}, std::nullopt, true); }
  const Counts& operator*() const { return *counts; }
  const Counts* operator->() const { return counts.get(); }
};

// Takes the first `n` elements through a raw enumerator and then releases it.
template <class S>
auto First(const S& seq, int n) {
  std::vector<melodeck::Functional::SeqElement<S>> out;
  auto e = melodeck::Functional::AsSeq(seq).GetEnumerator();
  while (static_cast<int>(out.size()) < n && e.MoveNext()) out.push_back(e.Current());
  e.Release();
  return out;
}

}  // namespace functional_test
