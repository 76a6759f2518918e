/*
 * Splits the text at line feeds first, then reads each line field by field. A quoted field still
 * open at its line's end pulls in the lines after it, so one row can use up several. Text ending
 * in a line feed yields a last row without fields, and empty text yields just one such row.
 */
#include "framework/CsvReader.h"

namespace melodeck {

std::vector<std::vector<std::string>> CsvReader::Parse(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (true) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(begin));
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }

  std::vector<std::vector<std::string>> rows;
  size_t li = 0;
  while (li < lines.size()) {
    std::vector<std::string> row;
    std::string_view line = lines[li];
    if (line.empty()) {
      rows.push_back(std::move(row));
      ++li;
      continue;
    }
    size_t pos = 0;
    while (true) {
      std::string field;
      if (pos < line.size() && line[pos] == '"') {
        ++pos;
        bool closed = false;
        while (!closed) {
          if (pos >= line.size()) {
            // The quoted field runs on in the next line.
            if (li + 1 >= lines.size()) break;
            field += "\r\n";
            // Moving li along with the line keeps the outer loop from reading the joined line
            // again as a row of its own.
            line = lines[++li];
            pos = 0;
            continue;
          }
          char c = line[pos];
          if (c == '"') {
            // A doubled quote stands for one and leaves the field open: "a""b" reads as a"b.
            if (pos + 1 < line.size() && line[pos + 1] == '"') {
              field += '"';
              pos += 2;
            } else {
              ++pos;
              closed = true;
            }
          } else {
            field += c;
            ++pos;
          }
        }
        size_t comma = line.find(',', pos);
        size_t stop = comma == std::string_view::npos ? line.size() : comma;
        if (pos < stop) field.append(line.substr(pos, stop - pos));
        pos = stop;
      } else {
        size_t comma = line.find(',', pos);
        size_t stop = comma == std::string_view::npos ? line.size() : comma;
        field.assign(line.substr(pos, stop - pos));
        pos = stop;
      }
      row.push_back(std::move(field));
      // A comma at the very end of a line still starts another field, so "a," gives "a" and an
      // empty one.
      if (pos < line.size() && line[pos] == ',') {
        ++pos;
        continue;
      }
      break;
    }
    rows.push_back(std::move(row));
    ++li;
  }
  return rows;
}

}  // namespace melodeck
