// The manifest of the shared sample drawings (MANIFEST.tsv beside them, one row a file, columns
// separated by tabs: the file, its kind, the read it needs, the model-space count, ..., the entity
// types) and the bytes of a sample, for the DXF tests that read every sample.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kvtest {

//! The rows of `root`/MANIFEST.tsv (its heading left out) that name a DXF file, each split into its
//! columns; false when the manifest does not open.
inline bool readDxfSampleRows(const std::string& root, std::vector<std::vector<std::string>>& rows) {
  std::ifstream manifest(root + "/MANIFEST.tsv");
  if (!manifest) {
    return false;
  }
  std::string line;
  std::getline(manifest, line);
  while (std::getline(manifest, line)) {
    std::vector<std::string> cols;
    std::stringstream row(line);
    for (std::string col; std::getline(row, col, '\t');) cols.push_back(col);
    if (!cols.empty() && cols[0].size() >= 4 && cols[0].substr(cols[0].size() - 4) == ".dxf") {
      rows.push_back(std::move(cols));
    }
  }
  return true;
}

//! The whole content of the file `path` (empty when it does not open).
inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kvtest
