/*
 * Turns the argument list into a CommandLine in one pass from left to right, with no access to
 * files or the engine. Options that take a value pull it from the list through one helper, and
 * numbers must use up their whole text. The first bad option ends the parse with
 * std::invalid_argument, so a caller gets either a complete result or none.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace melodeck {

namespace {

// Moves the caller's index onto the value, so the loop's own increment then steps past it. The
// next argument is taken as it stands, even when it looks like an option.
const std::string& Value(const std::vector<std::string>& args, size_t& i) {
  if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
  return args[++i];
}

// Uses -1 for text that is empty, out of range or followed by anything else, such as "12a". A real
// negative number can come back too, so callers need a lower bound above -1.
int Whole(std::string_view text) {
  int n = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || p != text.data() + text.size()) return -1;
  return n;
}

}  // namespace

std::pair<int, int> CommandLine::ParseWindowSize(std::string_view text) {
  // Splits at the first x: "1280x800x2" leaves "800x2" as the height, which Whole turns into -1
  // and the range check rejects.
  const size_t x = text.find('x');
  const int w = x == std::string_view::npos ? -1 : Whole(text.substr(0, x));
  const int h = x == std::string_view::npos ? -1 : Whole(text.substr(x + 1));
  if (w < 160 || h < 160 || w > 16384 || h > 16384) throw std::invalid_argument("--window needs WIDTHxHEIGHT, each from 160 to 16384 pixels");
  return {w, h};
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir") {
      cl.dataDir = Value(args, i);
    } else if (a == "--frames") {
      const std::string& v = Value(args, i);
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size() || n < 1) throw std::invalid_argument("--frames needs a whole number of at least 1");
      cl.frames = n;
    } else if (a == "--fixed-dt") {
      const std::string& v = Value(args, i);
      size_t used = 0;
      float s = 0;
      try {
        s = std::stof(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // Empty text passes the length test, since both sides are 0, and is caught by s still being
      // 0. Exactly 1 is accepted.
      if (used != v.size() || !std::isfinite(s) || s <= 0.0f || s > 1.0f)
        throw std::invalid_argument("--fixed-dt needs seconds between 0 and 1");
      cl.fixedDeltaTime = s;
    } else if (a == "--screenshot") {
      cl.screenshot = Value(args, i);
    } else if (a == "--record") {
      cl.record = Value(args, i);
    } else if (a == "--replay") {
      cl.replay = Value(args, i);
    } else if (a == "--window") {
      cl.window = ParseWindowSize(Value(args, i));
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  return cl;
}

const char* CommandLine::Usage() {
  return "usage: melodeck [--data-dir DIR] [--frames N] [--fixed-dt SECONDS] [--screenshot FILE.png]\n"
         "                [--window WIDTHxHEIGHT] [--record FRAMES] [--replay FRAMES]\n";
}

}  // namespace melodeck
