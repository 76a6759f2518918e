#pragma once

#include <string>

// Small hand-made MusicXML texts for the reader and import tests.
namespace io_test {

inline const std::string kPartList =
    "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>";

inline const std::string kAttributes =
    "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<clef><sign>G</sign><line>2</line></clef></attributes>";

inline std::string Quarter(const std::string& step = "C", int octave = 4, const std::string& extra = "") {
  return "<note><pitch><step>" + step + "</step><octave>" + std::to_string(octave) +
         "</octave></pitch><duration>1</duration><type>quarter</type>" + extra + "</note>";
}

inline std::string MeasureXml(const std::string& content) { return "<measure>" + content + "</measure>"; }

// A part-wise score of one part "P1" with the given measures.
inline std::string PartWise(const std::string& measures, const std::string& header = kPartList) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">" + header +
         "<part id=\"P1\">" + measures + "</part></score-partwise>";
}

// The same, first measure with the usual attributes before `notes`.
inline std::string OneMeasure(const std::string& notes, const std::string& attributes = kAttributes) {
  return PartWise(MeasureXml(attributes + notes));
}

}  // namespace io_test
