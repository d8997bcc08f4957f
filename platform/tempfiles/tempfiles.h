// Temporary folder and temporary files: the stand-in for the system's
// temporary-file calls.
#pragma once

#include <optional>
#include <string>

namespace tempfiles {

// The temporary folder: $TMPDIR when it is set and not empty, else /tmp.
// Nothing when that folder does not exist.
std::optional<std::string> tempPath();

// Creates a new, empty file in `folder` whose name is `prefix`, a unique part
// and ".tmp", and returns its path; nothing when no file can be created.
// The file is the caller's to delete.
std::optional<std::string> createTempFile(const std::string &folder, const std::string &prefix);

// Deletes a file; false when it could not be deleted.
bool deleteFile(const std::string &path);

} // namespace tempfiles
