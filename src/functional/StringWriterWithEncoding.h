#pragma once

#include <sstream>
#include <string>

namespace melodeck {

// A text writer into a string that reports the encoding it was made with (for writers that
// put the encoding into the text they produce).
class StringWriterWithEncoding {
 public:
  explicit StringWriterWithEncoding(std::string encodingName) : encoding(std::move(encodingName)) {}

  [[nodiscard]] const std::string& Encoding() const { return encoding; }
  void Write(std::string_view text) { out_ << text; }
  [[nodiscard]] std::string ToString() const { return out_.str(); }
  [[nodiscard]] std::ostream& stream() { return out_; }

  std::string encoding;

 private:
  std::ostringstream out_;
};

}  // namespace melodeck
