#pragma once
// How the stage readers reach packed text: a function from a resource path ("map_9/1",
// "map_11/maps") to its text, or none when nothing is packed under that path. Tests feed text
// directly; the game reads files. What comes back is the file's bytes as they are (binary tables
// come this way too); the table and CSV readers repair the texts they keep that are not UTF-8.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using TextResourceLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

// Text assets are files under the asset folders, named exactly by their resource path with no
// extension added ("map_9/1" is the file <root>/map_9/1). The first root that holds the file wins,
// so the build's generated folder can stand before the committed one. A path that could leave its
// root (absolute, or with a ".." part) is refused.
TextResourceLoader FilesUnder(std::vector<std::filesystem::path> roots);
