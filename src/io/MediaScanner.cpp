/*
 * Writes the path of an exported file to the log.
 */
#include "io/MediaScanner.h"

#include "engine/log/Debug.h"

namespace melodeck {

void MediaScanner::ScanFile(const std::string& path) { engine::Debug::Log("Exported " + path); }

}  // namespace melodeck
