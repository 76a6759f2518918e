/*
 * Keeps score projects on disk as folders under one root, from building an empty score in memory
 * to saving, listing, renaming, copying and deleting. New folder names come from
 * ConvertToValidProjectFolderName, while ProjectFolder checks names before a folder is moved,
 * copied or deleted. Saving prepares all contents in memory and hands them over as one set.
 * Listing reads the small description file and falls back to loading the score. The root path and
 * ScoreSettings::Active are shared state, so a project's settings must be the active ones when it
 * is saved.
 */
#include "score/projects/ScoreProjectManager.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/io/FileSystem.h"
#include "engine/io/IOException.h"
#include "engine/io/Paths.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/text/Utf8.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/SaveLoad.h"
#include "score/projects/ProjectFolderName.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// An absent text is written as null, so the key is still present; ReadProjectMeta turns null back
// into an absent text.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// Texts from outside (a typed title, an old disk's file name) become valid UTF-8 before use.
void RepairTexts(std::optional<std::string>& text) {
  if (text) *text = engine::RepairUtf8(*text);
}

// Returns a view without copying, so the vector must outlive it unchanged.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The file clock may count from another epoch than the system clock, so the time is carried over
// as its distance from now. The two clocks are read one after the other, so repeated conversions
// of one file time can differ slightly.
std::chrono::system_clock::time_point ToSystemTime(fs::file_time_type t) {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
}

}  // namespace

// An empty path clears the root, and the next RootPath call then sets the default again.
void ScoreProjectManager::SetRootPath(const fs::path& path) {
  rootPath() = path;
  if (!path.empty()) engine::FileSystem::CreateDirectories(path);
}

// Asking for the root can create the default folder on disk. The reference is to the shared path,
// so a later SetRootPath changes what it shows.
const fs::path& ScoreProjectManager::RootPath() {
  if (rootPath().empty()) SetRootPath(engine::Paths::persistentDataPath() / "Projects");
  return rootPath();
}

// Makes one part per instrument and one staff per entry of its staves info, each filled with
// copies of a template bar. Nothing is written to disk. With zero measures the staves are still
// made, but empty.
ScorePtr ScoreProjectManager::CreateEmptyScore(const ScoreConfigData& newScoreData) {
  std::vector<PartPtr> parts;
  for (PartInstrumentType instrument : newScoreData.Instruments) {
    auto part = std::make_shared<Part>();
    for (const StaffInfo& info : PartInstrumentTypeExtensions::ToStavesInfo(instrument)) {
      // Built anew for each staff, because key signature and clef come from the staff's info while
      // tempo and time signature are common to the score.
      Measure measureTemplate;
      measureTemplate.Bpm = static_cast<float>(newScoreData.Tempo);
      measureTemplate.KeySignature = info.KeySignature;
      measureTemplate.Clef = info.Clef;
      measureTemplate.TimeSignature = newScoreData.TimeSignature;
      auto rest = std::make_shared<Note>();
      // One rest as long as the time signature fills the whole bar.
      rest->Length = Length(newScoreData.TimeSignature.Length());
      rest->IsRest = true;
      measureTemplate.Notes = {rest};
      measureTemplate.FixRests(0, -1);
      auto staff = std::make_shared<Staff>();
      // The template holds its rest through a shared pointer, so plainly copied bars would all
      // share one note and editing one would change the others.
      for (int i = 0; i < newScoreData.NumOfMeasures; ++i) staff->Measures.push_back(Measure::Copy(measureTemplate));
      part->Staves.push_back(std::move(staff));
    }
    part->Instrument = instrument;
    part->Name = PartInstrumentTypeExtensions::ToLocalizedName(instrument);
    part->AbbreviatedName = part->Name;
    part->IsVisible = true;
    part->IsUnmuted = true;
    parts.push_back(std::move(part));
  }
  auto score = std::make_shared<Score>(std::move(parts));
  score->Title = newScoreData.Title;
  score->Author = newScoreData.PieceAuthor;
  score->HexColor = newScoreData.HexColor;
  return score;
}

bool ScoreProjectManager::IsValidScoreTitle(const std::optional<std::string>& title) { return title && !title->empty(); }

void ScoreProjectManager::LoadScoreSettings(const fs::path& projectPath) {
  const fs::path file = projectPath / SCORE_USER_FILE;
  // Without a file the defaults hold until the project is saved; loading writes nothing.
  if (!ScoreSettings::Exists(file)) {
    ScoreSettings::LoadDefault();
    return;
  }
  ScoreSettings::Load(file);
}

// The active settings must belong to this project, because whatever is active now goes into its
// folder.
bool ScoreProjectManager::SaveScoreSettings(const fs::path& projectPath) {
  return ScoreSettings::Active->Save(projectPath / SCORE_USER_FILE);
}

std::string ScoreProjectManager::CreateProjectScorePath(const std::string& projectName) {
  return (RootPath() / projectName / SCORE_FILE_NAME).string();
}

std::string ScoreProjectManager::CreateProjectMetaPath(const std::string& projectName) {
  return (RootPath() / projectName / META_FILE_NAME).string();
}

// The name is found but not reserved, since nothing is created here. With "Waltz" present, the
// title "Waltz" gives "Waltz (2)".
std::string ScoreProjectManager::ConvertToValidProjectFolderName(const std::string& projectFolderName) {
  std::string base = ProjectFolderName::ToValidFileName(projectFolderName);
#ifdef _WIN32
  base = ProjectFolderName::ApplyWindowsRules(base);
#endif
  const fs::path& root = RootPath();
  return ProjectFolderName::FirstFreeName(base, root, [&](const std::string& name) { return fs::exists(root / name); });
}

fs::path ScoreProjectManager::ProjectFolder(const std::string& projectName) {
  const fs::path folder = RootPath() / projectName;
  // Only a single path component passes. "a/b" has a parent path; an empty name and "." would mean
  // the root itself, and ".." the folder above it, so these are refused by name.
  if (projectName.empty() || fs::path(projectName).has_parent_path() || projectName == "." || projectName == "..") {
    throw engine::IOException("Not a project folder name: '" + projectName + "'");
  }
  return folder;
}

ProjectMeta ScoreProjectManager::DescriptionOf(const Score& score) {
  ProjectMeta meta;
  meta.Title = score.Title;
  meta.Author = score.Author;
  meta.HexColor = score.HexColor;
  return meta;
}

ProjectMeta ScoreProjectManager::GenerateProjectMeta(const Score& score, const fs::path& scoreFilePath) {
  ProjectMeta meta = DescriptionOf(score);
  FillDates(meta, scoreFilePath);
  return meta;
}

// The score file must exist, because last_write_time throws otherwise. The creation date starts as
// the modification date and keeps that value where no birth time can be had.
void ScoreProjectManager::FillDates(ProjectMeta& meta, const fs::path& scoreFilePath) {
  meta.ModificationDate = ToSystemTime(fs::last_write_time(scoreFilePath));
  meta.CreationDate = meta.ModificationDate;
#ifdef STATX_BTIME
  struct statx sx {};
  // The call can succeed on a file system that records no birth time, so the returned mask must be
  // tested as well.
  if (::statx(AT_FDCWD, scoreFilePath.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    meta.CreationDate = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(sx.stx_btime.tv_sec) +
                                                                        std::chrono::nanoseconds(sx.stx_btime.tv_nsec)));
  }
#endif
}

std::string ScoreProjectManager::ProjectMetaToJson(const ProjectMeta& projectMeta) {
  Json j;
  j["Title"] = TextOrNull(projectMeta.Title);
  j["Author"] = TextOrNull(projectMeta.Author);
  j["HexColor"] = TextOrNull(projectMeta.HexColor);
  return engine::JsonText::Compact(j);
}

void ScoreProjectManager::SaveProjectMeta(const ProjectMeta& projectMeta, const fs::path& metaFilePath) {
  engine::FileSystem::WriteAllTextAtomic(metaFilePath, ProjectMetaToJson(projectMeta));
}

// A missing or null field stays absent, and other keys are ignored. A text that is no object, or a
// field of another type such as {"Title":5}, gives nullopt, which makes ListProject rebuild the
// description.
std::optional<ProjectMeta> ScoreProjectManager::ReadProjectMeta(const fs::path& metaFilePath) {
  const Json j = engine::JsonText::ParseFile(metaFilePath);
  if (!j.is_object()) return std::nullopt;
  ProjectMeta meta;
  for (auto [key, target] : {std::pair{"Title", &meta.Title}, {"Author", &meta.Author}, {"HexColor", &meta.HexColor}}) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) continue;
    if (!it->is_string()) return std::nullopt;
    *target = it->get<std::string>();
  }
  return meta;
}

// The order matters: texts are repaired, the folder is chosen from the title, an empty title is
// filled from the folder, and only then is the score serialised, so score and description agree.
// The caller's score and the active settings' ProgramVersion are changed on the way.
ProjectMeta ScoreProjectManager::SaveProject(Score& score, const std::optional<fs::path>& projectFolderPath) {
  RepairTexts(score.Title);
  RepairTexts(score.Author);
  RepairTexts(score.HexColor);
  const fs::path folder =
      projectFolderPath ? *projectFolderPath : RootPath() / ConvertToValidProjectFolderName(score.Title.value_or(""));
  // An untitled score takes its folder's name, including any number that was added to make the
  // name free.
  if (!IsValidScoreTitle(score.Title)) score.Title = folder.filename().string();
  ScoreSettings& settings = *ScoreSettings::Active;
  settings.ProgramVersion = ScoreSettings::PROGRAM_VERSION;
  const std::string settingsText = settings.ToJsonText();
  // Must stay a named local until the files are written, because AsText only points into it.
  const std::vector<uint8_t> scoreBytes = SaveLoad::ToBytes(score);
  ProjectMeta meta = DescriptionOf(score);
  const std::string metaText = ProjectMetaToJson(meta);
  // All three files are written before any replaces its old one: a failure leaves the project as
  // it was, and a new project appears whole or not at all.
  const std::vector<engine::PendingFile> files{
      {SCORE_USER_FILE, settingsText},
      {SCORE_FILE_NAME, AsText(scoreBytes)},
      {META_FILE_NAME, metaText}};
  // A save that a kill interrupted is finished first, so the folder is where it belongs.
  engine::FileSystem::CompleteFolderReplacements(folder.parent_path());
  // Decided by what is on disk, since a caller may pass a folder that does not exist yet.
  if (engine::FileSystem::IsDirectory(folder)) {
    engine::FileSystem::ReplaceFolderAtomic(folder, files);
  } else {
    engine::FileSystem::CreateFolderAtomic(folder, files);
  }
  meta.ProjectFolderPath = folder.string();
  meta.ScoreFilePath = (folder / SCORE_FILE_NAME).string();
  meta.MetaFilePath = (folder / META_FILE_NAME).string();
  // Read after the write, so the dates are those of the score file just put in place.
  FillDates(meta, meta.ScoreFilePath);
  return meta;
}

std::vector<ProjectMeta> ScoreProjectManager::LoadAllProjectMetas() {
  std::vector<ProjectMeta> result;
  // Done before the scan, so that a folder left midway through a replacement is back in place to
  // be found.
  engine::FileSystem::CompleteFolderReplacements(RootPath());
  std::error_code ec;
  // The increment overwrites ec before the condition tests it. An error from is_directory
  // therefore skips just that entry, while an error of the iteration itself ends the loop, is
  // logged below, and leaves the projects found so far in the result.
  for (fs::directory_iterator it(RootPath(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    if (!fs::is_directory(folder, ec) || engine::FileSystem::IsTemporaryName(folder.filename().string())) continue;
    // One project that cannot be read never hides the others.
    try {
      if (auto meta = ListProject(folder)) result.push_back(std::move(*meta));
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(e.what());
    }
  }
  if (ec) engine::Debug::LogWarning("Cannot list the projects in '" + RootPath().string() + "': " + ec.message());
  return result;
}

// The score file alone decides whether a folder is a project; the description can be rebuilt from
// it.
std::optional<ProjectMeta> ScoreProjectManager::ListProject(const fs::path& folder) {
  const fs::path scorePath = folder / SCORE_FILE_NAME;
  const fs::path metaPath = folder / META_FILE_NAME;
  if (!fs::exists(scorePath)) return std::nullopt;
  std::optional<ProjectMeta> meta;
  if (fs::exists(metaPath)) {
    try {
      meta = ReadProjectMeta(metaPath);
      if (!meta) engine::Debug::LogWarning("The project description '" + metaPath.string() + "' holds no object");
      else FillDates(*meta, scorePath);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(e.what());
      // FillDates can throw after the description was read, so the half-filled result is dropped
      // and the rebuild below runs.
      meta.reset();
    }
  }
  // Loads the full score, which is the costlier way, and stores the new description so that later
  // listings can read it directly.
  if (!meta) {
    try {
      auto score = SaveLoad::LoadScore(scorePath);
      meta = GenerateProjectMeta(*score, scorePath);
      SaveProjectMeta(*meta, metaPath);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(e.what());
      return std::nullopt;
    }
  }
  meta->ProjectFolderPath = folder.string();
  meta->ScoreFilePath = scorePath.string();
  meta->MetaFilePath = metaPath.string();
  return meta;
}

// Goes through the list in order and throws at a refused entry: projects before it are already
// deleted, those after it are untouched. A folder that no longer exists is skipped.
void ScoreProjectManager::DeleteProjects(const std::vector<ProjectMeta>& projectMetas) {
  for (const auto& meta : projectMetas) {
    const fs::path folder = ProjectFolder(fs::path(meta.ProjectFolderPath).filename().string());
    // The recorded path must itself be that folder directly under the root.
    if (fs::weakly_canonical(meta.ProjectFolderPath) != fs::weakly_canonical(folder)) {
      throw engine::IOException("Not a project folder: '" + meta.ProjectFolderPath + "'");
    }
    if (fs::is_directory(folder)) engine::FileSystem::DeleteRecursive(folder, RootPath());
  }
}

// Returns the folder name really used, which callers need for building paths. The project's own
// folder counts as taken, so renaming "A_" to "A?" gives "A_ (2)".
std::string ScoreProjectManager::RenameProject(const std::string& projectName, const std::string& newProjectName) {
  const std::string newName = ConvertToValidProjectFolderName(newProjectName);
  if (newName == projectName) return projectName;
  const fs::path source = ProjectFolder(projectName);
  // NoReplace covers a folder that took the name between the search for a free one and this move.
  if (fs::exists(source)) engine::FileSystem::Move(source, ProjectFolder(newName), engine::RenameMode::NoReplace);
  return newName;
}

// Compares the new texts with the loaded score, moves the folder if the title changed, and then
// writes score and description together. The caller's projectMeta is updated along the way to
// match.
void ScoreProjectManager::RenameProjectAuthorAndTitleAndChangeColor(ProjectMeta& projectMeta, const std::string& newTitleText,
                                                                    const std::string& newAuthorText,
                                                                    const std::optional<std::string>& hexColorText) {
  auto score = SaveLoad::LoadScore(projectMeta.ScoreFilePath);
  // Repaired before the comparison, because SaveProject stores repaired texts and a raw one could
  // look like a change.
  const std::string newTitle = engine::RepairUtf8(newTitleText), newAuthor = engine::RepairUtf8(newAuthorText);
  std::optional<std::string> hexColor = hexColorText;
  RepairTexts(hexColor);
  // The stored title is optional, and an absent one counts as different from an empty text.
  const bool titleChanged = score->Title != newTitle;
  const bool authorChanged = score->Author != newAuthor;
  const bool colorChanged = score->HexColor != hexColor;
  if (!titleChanged && !authorChanged && !colorChanged) return;
  if (titleChanged) {
    score->Title = newTitle;
    projectMeta.Title = newTitle;
    const std::string newName = RenameProject(fs::path(projectMeta.ProjectFolderPath).filename().string(), newTitle);
    // All three paths must follow the move, since the write below goes to
    // projectMeta.ProjectFolderPath.
    projectMeta.ProjectFolderPath = (RootPath() / newName).string();
    projectMeta.ScoreFilePath = CreateProjectScorePath(newName);
    projectMeta.MetaFilePath = CreateProjectMetaPath(newName);
  }
  if (authorChanged) {
    score->Author = newAuthor;
    projectMeta.Author = newAuthor;
  }
  if (colorChanged) {
    score->HexColor = hexColor;
    projectMeta.HexColor = hexColor;
  }
  const std::vector<uint8_t> scoreBytes = SaveLoad::ToBytes(*score);
  const std::string metaText = ProjectMetaToJson(projectMeta);
  engine::FileSystem::ReplaceFolderAtomic(projectMeta.ProjectFolderPath,
                                         {{SCORE_FILE_NAME, AsText(scoreBytes)}, {META_FILE_NAME, metaText}});
}

void ScoreProjectManager::DuplicateProjects(const std::vector<ProjectMeta>& projectMetas) {
  for (const auto& meta : projectMetas) {
    const std::string name = fs::path(meta.ProjectFolderPath).filename().string();
    // Passing the project's own name makes the search for a free one add a number: "Waltz" is
    // copied to "Waltz (2)". The title stored inside the copy stays the same.
    if (fs::is_directory(ProjectFolder(name))) CopyProject(name, name);
  }
}

void ScoreProjectManager::CopyProject(const std::string& projectName, const std::string& newProjectName) {
  const fs::path source = ProjectFolder(projectName);
  const fs::path target = ProjectFolder(ConvertToValidProjectFolderName(newProjectName));
  std::vector<std::pair<const char*, std::string>> contents;
  for (const char* file : {SCORE_FILE_NAME, META_FILE_NAME, SCORE_USER_FILE}) {
    // A file the source lacks is left out, so a project without settings gives a copy without
    // settings.
    if (fs::exists(source / file)) contents.emplace_back(file, engine::FileSystem::ReadAllText(source / file));
  }
  std::vector<engine::PendingFile> files;
  // Filled only once contents is complete, because growing that vector can move its strings and
  // leave views into them dangling.
  for (const auto& [name, text] : contents) files.push_back({name, text});
  // The copy is built beside its place and moved in whole.
  engine::FileSystem::CreateFolderAtomic(target, files);
}

}  // namespace melodeck
