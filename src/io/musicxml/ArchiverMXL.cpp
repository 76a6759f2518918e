/*
 * Reads and writes compressed MusicXML with libzip. Reading goes in two steps: the container entry
 * names the score entry, which is then unpacked; a leading UTF-8 signature is removed from both.
 * Writing builds the archive in a memory buffer with both entries and saves it to the file only
 * once it is complete. Errors found here leave as MusicXmlFormatException through Fail, while
 * owning pointers free the libzip handles; where libzip takes over a handle, the pointer must be
 * released.
 */
#include "io/musicxml/ArchiverMXL.h"

#include <zip.h>

#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "engine/text/Utf8.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlScoreExporter.h"

namespace melodeck::MusicXml {

namespace {

constexpr const char* ContainerEntry = "META-INF/container.xml";
constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

// Discarding frees the archive without writing it, as a failed build needs; a successful zip_close
// frees it as well, so the pointer is released then.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// The libzip text is copied into the exception before unwinding frees the object it belongs to.
[[noreturn]] void Fail(const std::string& what, zip_error_t* error = nullptr) {
  throw MusicXmlFormatException("compressed MusicXML: " + what + (error ? std::string(": ") + zip_error_strerror(error) : ""));
}

// A libzip error of our own, released with the object.
class LocalError {
 public:
  LocalError() { zip_error_init(&error_); }
  ~LocalError() { zip_error_fini(&error_); }
  // A copy would end the same error twice.
  LocalError(const LocalError&) = delete;
  LocalError& operator=(const LocalError&) = delete;
  [[nodiscard]] zip_error_t* get() { return &error_; }

 private:
  zip_error_t error_;
};

std::string WithoutSignature(std::string text) {
  if (std::string_view(text).substr(0, Utf8Signature.size()) == Utf8Signature) text.erase(0, Utf8Signature.size());
  return text;
}

std::string TooLarge(const char* name) {
  return std::string("the entry \"") + name + "\" unpacks to more than " +
         std::to_string(ArchiverMXL::MaxEntrySize / (1024 * 1024)) + " MiB";
}

// The whole entry of that exact name, refused beyond the size limit, declared or read.
std::string ReadEntry(zip_t* archive, const char* name) {
  const zip_int64_t index = zip_name_locate(archive, name, 0);
  if (index < 0) Fail(std::string("no entry \"") + name + "\"");
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) Fail("unreadable entry", zip_get_error(archive));
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    Fail(std::string("the entry \"") + name + "\" is encrypted");
  }
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > ArchiverMXL::MaxEntrySize) Fail(TooLarge(name));
  const Entry entry(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  if (!entry) Fail("unreadable entry", zip_get_error(archive));
  std::string text;
  std::vector<char> chunk(64 * 1024);
  while (true) {
    const zip_int64_t read = zip_fread(entry.get(), chunk.data(), chunk.size());
    if (read < 0) Fail("unreadable entry", zip_file_get_error(entry.get()));
    if (read == 0) break;
    // The declared size may be missing or too small, so the bytes really unpacked are counted too,
    // before each append.
    if (text.size() + static_cast<size_t>(read) > ArchiverMXL::MaxEntrySize) Fail(TooLarge(name));
    text.append(chunk.data(), static_cast<size_t>(read));
  }
  return WithoutSignature(std::move(text));
}

// The score entry's name, as the container's full-path reads back: UTF-8 repaired, and without
// control characters, which XML drops (most) or turns into spaces (tab, line feed) in an attribute.
std::string ScoreEntryName(const std::string& fileName) {
  std::u32string name;
  for (const char32_t c : engine::DecodeUtf8(engine::RepairUtf8(fileName))) {
    // The ranges are the characters XML 1.0 allows, less tab and line breaks; surrogates, U+FFFE
    // and U+FFFF fall out. A name of a, tab, b becomes ab.
    const bool xmlChar = (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (xmlChar && c != 0x7F) name += c;
  }
  return engine::EncodeUtf8(name);
}

void AddEntry(zip_t* archive, const std::string& name, const std::string& text) {
  // The archive copies nothing: the text lives until zip_close, in the caller.
  zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
  if (!source) Fail("cannot add an entry", zip_get_error(archive));
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // libzip owns the source only after a successful add, so on failure it is freed here.
    zip_source_free(source);
    Fail("cannot add an entry", zip_get_error(archive));
  }
  // Level 0 asks libzip for deflate's default level, not for no compression.
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
    Fail("cannot compress an entry", zip_get_error(archive));
  }
}

}  // namespace

std::string ArchiverMXL::ContainerText(const std::string& scoreEntry) {
  std::string path = MusicXmlScoreExporter::ReplaceUnsupportedCharacters(scoreEntry).value_or("");
  // A quote would end the attribute early. The replacement holds no quote character, so searching
  // on from the same place still comes to an end.
  for (size_t at = path.find('"'); at != std::string::npos; at = path.find('"', at)) path.replace(at, 1, "&quot;");
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<container>\r\n"
         "\t<rootfiles>\r\n"
         "\t\t<rootfile full-path=\"" + path + "\" />\r\n"
         "\t</rootfiles>\r\n"
         "</container>";
}

std::string ArchiverMXL::DecompressXML(const FileSystemPathWrapper& filePath) {
  // The source reads this buffer in place, so it must outlive the archive; being declared first,
  // it is destroyed last.
  const std::string bytes = filePath.ReadAllText();
  LocalError error;
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
  if (!source) Fail("cannot read the archive", error.get());
  // Takes over the source only on success; on failure the pointer still frees it.
  Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY, error.get()));
  if (!archive) Fail("not a zip archive", error.get());
  (void)source.release();  // the archive owns it now

  const std::string container = ReadEntry(archive.get(), ContainerEntry);
  pugi::xml_document document;
  if (!document.load_buffer(container.data(), container.size())) Fail("a container that is no XML");
  // Missing nodes yield null nodes in pugixml, so the attribute check below covers every level;
  // with several rootfiles the first is used.
  const pugi::xml_node rootfile = document.document_element().child("rootfiles").child("rootfile");
  const pugi::xml_attribute fullPath = rootfile.attribute("full-path");
  if (!fullPath) Fail("a container without rootfile");
  return ReadEntry(archive.get(), fullPath.value());
}

void ArchiverMXL::CompressXML(const FileSystemPathWrapper& filePath, std::string_view xmlScore) {
  // The entry and the container's path agree, so the archive reads back.
  const std::string scoreEntry = ScoreEntryName(filePath.GetFileNameWithoutExtension() + ".xml");
  const std::string container = std::string(Utf8Signature) + ContainerText(scoreEntry);
  const std::string score = std::string(Utf8Signature) + std::string(xmlScore);

  // The archive is made in memory and written over the file in one atomic write.
  LocalError error;
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, error.get()));
  if (!buffer) Fail("cannot make the archive", error.get());
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, error.get()));
  if (!archive) Fail("cannot make the archive", error.get());
  // The archive holds one reference and zip_close gives it up; this second one keeps the buffer
  // readable afterwards, and is the one the Source pointer frees.
  zip_source_keep(buffer.get());
  AddEntry(archive.get(), ContainerEntry, container);
  AddEntry(archive.get(), scoreEntry, score);
  // A failed close leaves the archive open, so its error can be read and its owner still discards
  // it.
  if (zip_close(archive.get()) != 0) Fail("cannot write the archive", zip_get_error(archive.get()));
  (void)archive.release();

  std::vector<uint8_t> bytes;
  if (zip_source_open(buffer.get()) != 0) Fail("cannot read the archive made", zip_source_error(buffer.get()));
  zip_source_seek(buffer.get(), 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer.get());
  zip_source_seek(buffer.get(), 0, SEEK_SET);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    // A shorter read counts as failure, so no truncated archive reaches the file.
    if (zip_source_read(buffer.get(), bytes.data(), bytes.size()) != size) {
      zip_source_close(buffer.get());
      Fail("cannot read the archive made", zip_source_error(buffer.get()));
    }
  }
  zip_source_close(buffer.get());
  // The file is first touched here, so a failure above leaves what was there before.
  filePath.WriteAllBytes(bytes);
}

}  // namespace melodeck::MusicXml
