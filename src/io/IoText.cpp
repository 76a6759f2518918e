/*
 * Looks up translated texts by id and builds failure messages as the reason, a space, then the
 * general import or export text.
 */
#include "io/IoText.h"

#include "framework/Language.h"

namespace melodeck {

std::string IoText::Get(const std::string& id) { return Language::Get(id); }

std::string IoText::ImportFailed(const std::string& reasonId) { return Get(reasonId) + " " + Get("msg-import-failed"); }

std::string IoText::ExportFailed(const std::string& reasonId) { return Get(reasonId) + " " + Get("msg-export-failed"); }

}  // namespace melodeck
