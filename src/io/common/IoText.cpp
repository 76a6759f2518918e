/*
 * Translates ids through ModelText and builds a failure message from two sentences, the specific
 * reason first and the general import or export sentence after it.
 */
#include "io/common/IoText.h"

#include "score/ModelText.h"

namespace melodeck {

std::string IoText::Get(const std::string& id) { return ModelText::Translate(id); }

std::string IoText::ImportFailed(const std::string& reasonId) { return Get(reasonId) + " " + Get("msg-import-failed"); }

std::string IoText::ExportFailed(const std::string& reasonId) { return Get(reasonId) + " " + Get("msg-export-failed"); }

}  // namespace melodeck
