#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace melodeck {

// Writes JSON text to a stream as it goes, laid out exactly as the JSON library's two-space
// dump is, so a large document is never held in memory. Malformed UTF-8 in a string is written
// as U+FFFD.
class JsonStream {
 public:
  explicit JsonStream(std::ostream& out) : out_(out) { buffer_.reserve(kBlock + 256); }
  ~JsonStream() { Flush(); }
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;
  // Hands what is written so far to the stream.
  void Flush();

  void BeginObject() { Open('{', true); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('[', false); }
  void EndArray() { Close(']'); }
  // The key of the next value in the open object: a name of the program's, written as it is.
  void Key(std::string_view key);

  void String(std::string_view text);
  void OptionalString(const std::optional<std::string>& text);
  void Null();
  void Bool(bool value);
  void Int(long long value);
  // A float as the JSON library writes it: the shortest text that reads back, "null" when not finite.
  void Double(double value);

  // A member of the open object: its key and value in one call.
  void BeginObject(std::string_view key) {
    Key(key);
    BeginObject();
  }
  void BeginArray(std::string_view key) {
    Key(key);
    BeginArray();
  }
  void StringMember(std::string_view key, std::string_view text) {
    Key(key);
    String(text);
  }
  void OptionalStringMember(std::string_view key, const std::optional<std::string>& text) {
    Key(key);
    OptionalString(text);
  }
  void IntMember(std::string_view key, long long value) {
    Key(key);
    Int(value);
  }
  void BoolMember(std::string_view key, bool value) {
    Key(key);
    Bool(value);
  }
  void NullMember(std::string_view key) {
    Key(key);
    Null();
  }
  void DoubleMember(std::string_view key, double value) {
    Key(key);
    Double(value);
  }

 private:
  struct Level {
    bool object;
    bool empty = true;
  };

  void Open(char bracket, bool object);
  void Close(char bracket);
  // Starts a value: the comma and line of an array element, nothing after a key.
  void BeginValue();
  void NewLine();
  void WriteEscaped(std::string_view text);
  void Put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) Flush();
  }

  static constexpr size_t kBlock = 64 * 1024;
  std::ostream& out_;
  std::string buffer_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace melodeck
