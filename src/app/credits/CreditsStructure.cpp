/*
 * Puts together the credits as a flat list of entries in reading order: the title, the team
 * sections, the thanks, the licences and a closing line with the version. Small local lambdas
 * append to the list, so the order of the calls is the order on screen. Texts are looked up in the
 * current language on each call, while the team name and the licence table are fixed. The list
 * goes on to buildCreditsText, which turns it into rich text.
 */
#include <memory>

#include "app/credits/CreditsController.h"
#include "editing/MessageFormat.h"
#include "framework/Language.h"
#include "framework/startup/Version.h"

namespace melodeck {

namespace {

constexpr float kTitleSize = 40, kHeadingSize = 20, kLineSize = 15;
constexpr const char* kTeam = "The Melodeck team";

// One licence entry, shown as up to three lines. The pointers refer to string literals, which lets
// the table be a compile-time constant.
struct Licence {
  const char* component;
  const char* authors;  // none for the fonts, whose makers are many
  // May hold several addresses in one string, parted by two spaces; they are shown together as one
  // text line.
  const char* address;
};

// Every component this build ships, in eight groups.
constexpr Licence kLicences[] = {
    {"SDL2, SDL2_ttf and SDL2_image", "Sam Lantinga and the SDL contributors", "https://www.libsdl.org/license.php"},
    {"FreeType and Fontconfig", "The FreeType Project; Keith Packard and the Fontconfig contributors",
     "https://freetype.org/license.html  https://gitlab.freedesktop.org/fontconfig/fontconfig/-/blob/main/COPYING"},
    {"FluidSynth", "Peter Hanappe and the FluidSynth contributors", "https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html"},
    {"pugixml, libzip and libjpeg-turbo",
     "Arseny Kapoulkine; Dieter Baron and Thomas Klausner; the libjpeg-turbo Project and the Independent JPEG Group",
     "https://opensource.org/license/mit  https://libzip.org/license/  https://libjpeg-turbo.org/About/License"},
    {"JSON for Modern C++ and {fmt}", "Niels Lohmann; Victor Zverovich and the {fmt} contributors", "https://opensource.org/license/mit"},
    {"TimGM6mb SoundFont", "Tim Brechbill", "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    {"Bravura", "Steinberg Media Technologies GmbH", "https://openfontlicense.org"},
    {"Inter, WenQuanYi Micro Hei, DejaVu Sans and Material Design Icons", nullptr,
     "https://openfontlicense.org  https://www.apache.org/licenses/LICENSE-2.0  https://dejavu-fonts.github.io/License.html"},
};

}  // namespace

CreditsItems CreditsController::getCreditsStructure() {
  CreditsItems items;
  // Gives every line the dark text colour. The template's text component is white on a white
  // background, so a line added without a colour would be invisible.
  auto text = [&items](const std::string& line, float size) { items.push_back(std::make_shared<CreditsText>(line, size, TextColor)); };
  // Takes a language key, whereas text above takes the finished words.
  auto heading = [&text](const char* id) { text(Language::Get(id), kHeadingSize); };
  auto space = [&items](float height) { items.push_back(std::make_shared<CreditsSpace>(height)); };

  text(Language::Get("app-name"), kTitleSize);
  space(30);
  for (const char* section : {"credits-director", "credits-design", "credits-programming", "credits-sound"}) {
    heading(section);
    text(kTeam, kLineSize);
    // The gap closes each section, so the thanks heading after the loop needs none of its own in
    // front.
    space(30);
  }
  heading("credits-thanks");
  space(15);
  // The translated pattern receives the app's name as its argument, so a translation can place the
  // name where its grammar wants it.
  text(std::string(kTeam) + " (" + MessageFormat::Format(Language::Get("credits-logo-animation"), Language::Get("app-name")) + ")",
       kLineSize);
  space(15);
  text(Language::Get("credits-mentor-teachers") + ":", kLineSize);
  space(15);
  text(kTeam, kLineSize);
  space(30);
  heading("credits-licenses");
  space(15);
  for (const Licence& licence : kLicences) {
    text(licence.component, kLineSize);
    // An entry without authors goes straight from the component to the address, since a null
    // pointer cannot become a std::string.
    if (licence.authors != nullptr) text(licence.authors, kLineSize);
    text(licence.address, kLineSize);
    space(15);
  }
  // Adds to the 15 that follows the last licence, which leaves two blank lines of 15 and 30 before
  // the closing words.
  space(30);
  text(Language::Get("credits-closing"), kLineSize);
  text(Language::Get("app-name") + " " + Version::AsString(), kLineSize);
  return items;
}

}  // namespace melodeck
