// The DWG reader (AC1012 to AC1032): every sample drawing with a DXF twin reads to the dump its twin reads to, apart
// from a reviewed allow-list of what the two files do not carry alike; hostile files fail with an error
// naming the section and offset, never a crash or an allocation beyond the file.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdResBuf.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdThumbnailImage.h"
#include "kit/dwg/DwgBits_p.h"
#include "kit/dwg/DwgContainer_p.h"
#include "kit/testing/KitDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DwgReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    odrxInitialize(&system);
    odSetTraceFunc([](const OdChar*) {});
  }
  void TearDown() override {
    odSetTraceFunc(nullptr);
    odrxUninitialize();
  }

  OdDbDatabasePtr read(const std::string& data, bool recover = false) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return host.readFile(stream.get(), false, recover);
  }
  //! The description of the error a strict read throws ("" when the data reads).
  std::string strictError(const std::string& data) {
    try {
      read(data);
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eDwgObjectImproperlyRead) << error.description().toUtf8().view();
      return std::string(error.description().toUtf8().view());
    }
    return std::string();
  }

  //! The values tools/kit/make_dwg_corpus.py puts into its small drawing.
  void expectOurOwnValues(const std::string& data, bool recover = false);

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string sampleFolder() {
  const std::string root = KV_SHARED_TEST_DATA;
  return root.empty() ? root : root + "/dwg";
}

// ---- the twin comparison ----

//! Lines of a dump keyed by what they describe: header variables by name, everything else by the kind
//! of line and the handle it names ("entity OdDbLine #90").
struct Line {
  std::string key, text;
  std::size_t indent;
};

//! Names the two formats cannot carry alike, made equal before lines are compared.
std::string normalised(const std::string& line) {
  // DWG files store anonymous blocks as "*D", "*U", ... and further paper-space blocks as "*Paper_Space";
  // the numbers are handed out when a drawing is read or a DXF file written.
  static const std::regex kAnonymous(R"re("\*(Paper_Space|[A-Z])[0-9]*")re");
  // DXF writers repeat a block's name as its external-reference path (group 1); DWG files leave it empty.
  std::string out = std::regex_replace(line, kAnonymous, "\"*$1\"");
  if (out.find(" xref=0 ") != std::string::npos)
    out = std::regex_replace(out, std::regex(R"re( path="[^"]*")re"), " path=\"\"");
  return out;
}

std::vector<Line> keyedLines(const std::string& dump) {
  std::vector<Line> lines;
  std::istringstream in(dump);
  static const std::regex kKey(
      R"(^\s*((header \$?[A-Za-z0-9_]+)|((table|record|entity|object|dictionary) [A-Za-z0-9]+( "[^"]*")? #[0-9A-F]+)|(entry "[^"]*" -> #[0-9A-F]+)|(summary)))");
  std::string parent;
  int child = 0;
  for (std::string line; std::getline(in, line);) {
    line = normalised(line);
    std::smatch m;
    const std::size_t indent = line.find_first_not_of(' ');
    if (std::regex_search(line, m, kKey)) {
      parent = m[1].str();
      child = 0;
      lines.push_back({parent, line, indent});
    } else {
      // Extended data and xrecord items: by their object and place.
      lines.push_back({parent + " item " + std::to_string(++child), line, indent});
    }
  }
  return lines;
}

//! Two lines are alike when they differ only in numbers within 1e-9 relative.
bool alike(const std::string& a, const std::string& b) {
  static const std::regex kNumber(R"(-?\d+\.?\d*(e[-+]?\d+)?)");
  auto split = [](const std::string& s, std::vector<std::string>& text, std::vector<double>& numbers) {
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kNumber); it != std::sregex_iterator(); ++it) {
      text.push_back(s.substr(at, static_cast<std::size_t>(it->position()) - at));
      numbers.push_back(std::strtod(it->str().c_str(), nullptr));
      at = static_cast<std::size_t>(it->position() + it->length());
    }
    text.push_back(s.substr(at));
  };
  std::vector<std::string> ta, tb;
  std::vector<double> na, nb;
  split(a, ta, na);
  split(b, tb, nb);
  if (ta != tb || na.size() != nb.size()) return false;
  for (std::size_t i = 0; i < na.size(); ++i) {
    if (std::fabs(na[i] - nb[i]) > 1e-9 * std::max({1.0, std::fabs(na[i]), std::fabs(nb[i])})) return false;
  }
  return true;
}

//! What the DWG and its DXF twin do not carry alike, each with its reason. A line (of either dump) whose
//! key matches a pattern is not compared.
struct Allowed {
  const char* pattern;
  const char* reason;
};
const Allowed kAllowed[] = {
    // The twins were saved separately from the same drawing: the saving program's own objects and values.
    {R"(^header handseed)", "each save hands out its own next handle"},
    {R"(^header \$(EXTMIN|EXTMAX))", "each save recomputes the extents (the DXF save rounds them differently)"},
    {R"(^header \$(TDCREATE|TDUCREATE|TDUPDATE|TDUUPDATE|TDINDWG|TDUSRTIMER))",
     "dates: DWG stores local dates only; the DXF save adds universal ones and was made at another time"},
    {R"(^header \$(FINGERPRINTGUID|VERSIONGUID|HANDSEED))", "new per save"},
    {R"(^record OdDbViewportTableRecord "\*Active")",
     "the active view: each save records the view of its moment under a handle of its own"},
    {R"(^dictionary OdDbDictionary #[0-9A-F]+ owner=#[0-9A-F]+:(OdDbViewport|OdDbLayout|OdDb3dSolid) )",
     "each save writes its own round-trip dictionary of a viewport, layout or solid, under new handles (the owner's "
     "line is compared without it, see roundTripDictionary)"},
    {R"(^entity OdDbShape )",
     "DWG files name a shape by its number in its style's shape file, DXF files by its name (the reader does "
     "not open shape files)"},
    // Objects of classes the model keeps as raw data (with their class; written back verbatim).
    {R"(^(entity|object) (OdDbUnsupportedEntity|OdDbUnsupportedObject|OdDbProxyEntity))", "kept as raw data"},
    {R"(^entity (OdDbRadialDimensionLarge|OdDbMLeader|OdDbTable) )",
     "classes of later releases: a DWG file holds them as objects of its classes, kept as raw data"},
    {R"(^summary)",
     "each save records its own saver (the DWG twin's DWGPROPS xrecord and the DXF header's $LASTSAVEDBY differ)"},
    {R"(^table )", "table heads: the DXF reader keeps no extension dictionary of a table head"},
    {R"(^entry ")",
     "dictionary entries: each save adds its own (round-trip and recompose data, layout thumbnails, the "
     "later release's style and scale dictionaries), under new handles"},
};

//! What one twin pair does not carry alike because the DXF file was saved by another release.
struct AllowedInFile {
  const char* file;
  const char* pattern;
  const char* reason;
};
const AllowedInFile kAllowedInFile[] = {
    {"sample_2000.dwg",
     R"re(^(record OdDbLayerTableRecord|record OdDbRegAppTableRecord "ACAD_(NAV_VCDISPLAY|MLEADERVER)"|entity OdDbPolyline #8F item))re",
     "the DXF twin was saved by a later release: it adds layer reconciliation dictionaries and two applications "
     "and drops a material's extended data"},
    {"example_2000.dwg", R"(^entity OdDbPolyline #8F item)", "the DXF save drops a material's extended data"},
    {"example_2010.dwg", R"re(^record OdDbRegAppTableRecord "ACAD_OBJECT_CHANGE_GUID")re",
     "the DXF save registers an application anew (another handle)"},
    {"example_2018.dwg",
     R"re(^(record OdDbLayerTableRecord "\*ADSK_SYSTEM_LIGHTS" #75D item|record OdDbRegAppTableRecord "(ACAD_MLEADERVER|ACAD_OBJECT_CHANGE_GUID|AcAecLayerStandard)"))re",
     "the DXF save registers three applications anew (other handles) and drops the system-lights layer's "
     "extended data"},
    {"2018_Leader.dwg",
     R"re(^(record OdDbLayerTableRecord "0 @ 1"|record OdDbRegAppTableRecord "AcadAnnotativeDecomposition"|dictionary OdDbDictionary #9ED)|AcadAnnotativeDecomposition|AnnotativeData)re",
     "the DXF save decomposes annotative objects: it adds a layer, its dictionary, an application and "
     "extended data that the DWG does not hold"},
    {"example_2004.dwg",
     R"re(^(entity OdDbPolyline #8F item|record OdDbRegAppTableRecord "(ACAD_MLEADERVER|ACAD_OBJECT_CHANGE_GUID|AcAecLayerStandard)"|header \$XCLIPFRAME))re",
     "the DXF save drops a material's extended data, registers three applications anew (other handles) and "
     "rewrites the clip-frame setting (its dictionary variable has another handle too)"},
    {"2000_entities-2d.dwg", R"(^entity OdDbAlignedDimension #45$)",
     "the DXF twin's writer leaves out the dimension's user text (a space: the text suppressed)"},
    {"2000_entities-3d.dwg", R"(^entity OdDbAlignedDimension #45$)",
     "the DXF twin's writer leaves out the dimension's user text (a space: the text suppressed)"},
    {"example_2007.dwg",
     R"re(^(record OdDbRegAppTableRecord "(ACAD_MLEADERVER|ACAD_OBJECT_CHANGE_GUID)"|header \$XCLIPFRAME))re",
     "the DXF save registers two applications anew (other handles) and rewrites the clip-frame setting"},
    {"2007_Line.dwg", R"re(^(object OdDbXrecord #1A5|header \$XCLIPFRAME))re",
     "the DXF twin was saved by a later release: it records another previous product in its xrecord and "
     "rewrites the clip-frame setting"},
    {"2018_Leader.dwg", R"(^entity OdDbLeader #72E)",
     "the DXF save decomposes the annotative leader onto its own layer (\"0 @ 1\") with a dimension scale of 1 "
     "(the DWG keeps 0, annotative); its vertices agree"},
    // Paged files: modeller data the reader does not decode keeps the region's or solid's raw data.
    {"example_2004.dwg", R"(^entity (OdDbRegion|OdDb3dSolid) )", "AC1018 files hold binary modeller data"},
    {"example_2007.dwg", R"(^entity (OdDbRegion|OdDb3dSolid) )", "AC1021 files hold binary modeller data"},
    {"example_2010.dwg", R"(^entity (OdDbRegion|OdDb3dSolid) )", "AC1024 files hold binary modeller data"},
    {"example_2013.dwg", R"(^entity (OdDbRegion|OdDb3dSolid) )",
     "AC1027 files keep modeller data in a data-storage section of its own"},
    {"example_2018.dwg", R"(^entity (OdDbRegion|OdDb3dSolid) )",
     "AC1032 files keep modeller data in a data-storage section of its own"},
    {"example_r14.dwg", R"(^(?!header ))",
     "the R14 DXF twin has no block records: its reader numbers and names the blocks of the spaces itself (every "
     "entity's owner differs), its save made the anonymous blocks of dimensions and tables anew, and it leaves out "
     "the round-trip objects of later releases the DWG keeps; the header is compared here, the entities with the "
     "independent reader (SamplesAgreeWithTheIndependentReader) and its counts"},
    {"2000_PolyLine2D.dwg", R"(.)",
     "the DXF twin was written by another program with six significant digits, its own layer dictionaries "
     "and dimension-style applications; compared by hand: entities agree to its precision"},
};

std::string g_file;  //!< the sample being compared

//! The versions the reader reads.
bool readable(const std::string& bytes) {
  for (const char* tag : {"AC1012", "AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"}) {
    if (bytes.compare(0, 6, tag) == 0) return true;
  }
  return false;
}

//! Viewports, layouts and solids whose lines differ only in the handle of their round-trip dictionary
//! (each save writes its own; the DXF save of a solid leaves it out).
bool roundTripDictionary(const std::string& a, const std::string& b) {
  static const std::regex kOwner(R"(^\s*(entity OdDbViewport|object OdDbLayout|entity OdDb3dSolid) )");
  static const std::regex kXdict(R"( xdict=#[0-9A-F]+:OdDbDictionary)");
  return std::regex_search(a, kOwner) && !b.empty() &&
         alike(std::regex_replace(a, kXdict, ""), std::regex_replace(b, kXdict, ""));
}

//! Regions and solids whose lines differ only in the size and sum of their SAT text: each save writes its
//! own date into the text's header line, and DXF files drop the spaces that end its lines (compared by
//! hand: the rest of the text is the same).
bool satLineEnds(const std::string& a, const std::string& b) {
  static const std::regex kAcis(R"( acis=[0-9]+(:[0-9a-f]+)?)");
  static const std::regex kXdict(R"( xdict=#[0-9A-F]+:OdDbDictionary)");
  auto plain = [&](const std::string& s) { return std::regex_replace(std::regex_replace(s, kAcis, ""), kXdict, ""); };
  return a.find(" acis=") != std::string::npos && !b.empty() && alike(plain(a), plain(b));
}

//! Whether a line is not compared, and with it what it holds (the lines indented below it).
enum class Allowance { kNone, kLineOnly, kWithContents };

Allowance allowance(const std::string& key, const std::string& a, const std::string& b) {
  if (roundTripDictionary(a, b) || satLineEnds(a, b)) return Allowance::kWithContents;
  for (const AllowedInFile& rule : kAllowedInFile) {
    if (g_file == rule.file && std::regex_search(key, std::regex(rule.pattern))) return Allowance::kWithContents;
  }
  for (const Allowed& rule : kAllowed) {
    const std::regex re(rule.pattern);
    if (std::regex_search(key, re)) return Allowance::kWithContents;
    // Class names are in the line after the key's handle for objects the two files class differently.
    if (std::regex_search(a.substr(a.find_first_not_of(' ')), re) ||
        (!b.empty() && std::regex_search(b.substr(b.find_first_not_of(' ')), re)))
      return Allowance::kWithContents;
  }
  // A line naming an object kept as raw data (as owner, reactor or entry) differs in that class name; what
  // it holds (a block's entities, for one) is still compared.
  static const std::regex kRaw(R"(:(OdDbUnsupportedEntity|OdDbUnsupportedObject|OdDbProxyEntity)\b)");
  if (std::regex_search(a, kRaw) || std::regex_search(b, kRaw)) return Allowance::kLineOnly;
  return Allowance::kNone;
}

TEST_F(DwgReadTest, SamplesReadToTheDumpOfTheirDxfTwins) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::filesystem::path dwg = entry.path();
    if (dwg.extension() != ".dwg") continue;
    std::filesystem::path dxf = dwg;
    dxf.replace_extension(".dxf");
    const std::string bytes = fileBytes(dwg);
    if (!std::filesystem::exists(dxf) || !readable(bytes)) continue;
    SCOPED_TRACE(dwg.filename().string());
    g_file = dwg.filename().string();
    OdDbDatabasePtr fromDwg, fromDxf;
    ASSERT_NO_THROW(fromDwg = read(bytes));
    ASSERT_NO_THROW(fromDxf = read(fileBytes(dxf)));
    const std::vector<Line> a = keyedLines(kitDump(fromDxf.get()));
    const std::vector<Line> b = keyedLines(kitDump(fromDwg.get()));
    std::map<std::string, const Line*> byKey;
    for (const Line& line : b) byKey.emplace(line.key, &line);
    std::map<std::string, bool> seen;
    int differences = 0;
    int alikeLines = 0;
    std::size_t allowedBelow = std::string::npos;  // what an allowed line holds is allowed with it
    for (const Line& line : a) {
      seen[line.key] = true;
      if (allowedBelow != std::string::npos && line.indent > allowedBelow) continue;
      allowedBelow = std::string::npos;
      auto it = byKey.find(line.key);
      const std::string other = it == byKey.end() ? std::string() : it->second->text;
      if (it != byKey.end() && alike(line.text, other)) {
        ++alikeLines;
        continue;
      }
      if (const Allowance allow = allowance(line.key, line.text, other); allow != Allowance::kNone) {
        if (allow == Allowance::kWithContents) allowedBelow = line.indent;
        continue;
      }
      if (++differences <= 60) ADD_FAILURE() << "DXF: " << line.text << "\nDWG: " << (other.empty() ? "(none)" : other);
    }
    allowedBelow = std::string::npos;
    for (const Line& line : b) {
      if (allowedBelow != std::string::npos && line.indent > allowedBelow) continue;
      allowedBelow = std::string::npos;
      if (seen.count(line.key)) continue;
      if (const Allowance allow = allowance(line.key, line.text, std::string()); allow != Allowance::kNone) {
        if (allow == Allowance::kWithContents) allowedBelow = line.indent;
        continue;
      }
      if (++differences <= 60) ADD_FAILURE() << "only in the DWG: " << line.key << ": " << line.text;
    }
    EXPECT_EQ(differences, 0);
    // The share of the twin's dump compared alike (the rest is allowed above); shown for the record.
    std::printf("%s: %d of %zu lines of the DXF twin's dump alike\n", dwg.filename().string().c_str(), alikeLines,
                a.size());
    EXPECT_GT(alikeLines, 0);
    ++compared;
  }
  EXPECT_GE(compared, 5);
}

// The independent reader (LibreDWG) sees every AC1015 sample's entities as the kit does: type, handle,
// layer, colour, main point and text (tools/kit/validate_dwg.mjs; native builds, where Node runs).
TEST_F(DwgReadTest, SamplesAgreeWithTheIndependentReader) {
#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DWG_VALIDATOR)
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  const std::string command =
      std::string("node '") + KIT_DWG_VALIDATOR + "' '" + KIT_DUMP_PROGRAM + "' '" + root + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  std::printf("%s", output.c_str());
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("all samples agree"), std::string::npos);
#else
  GTEST_SKIP() << "the validation runs in native builds";
#endif
}

// ---- the entity counts of the independent reader ----

//! The name the independent reader gives an entity's type.
std::string manifestTypeName(const OdDbEntity* e) {
  if (OdDb2dPolyline::cast(e)) return "POLYLINE2D";
  if (OdDb3dPolyline::cast(e)) return "POLYLINE3D";
  if (OdDbPolyFaceMesh::cast(e)) return "POLYLINE_PFACE";
  if (OdDbPolygonMesh::cast(e)) return "POLYLINE_MESH";
  if (OdDbArcDimension::cast(e)) return "ARC_DIMENSION";  // an object of its class, not a DIMENSION
  if (OdDbDimension::cast(e)) return "DIMENSION";
  std::string name;
  if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(e).get())
    name = p->originalDxfName().toUtf8().view();
  else if (const OdDbUnsupportedEntity* u = OdDbUnsupportedEntity::cast(e).get())
    name = u->dxfName().toUtf8().view();
  else
    name = e->isA()->dxfName().toUtf8().view();
  return name;
}

//! Entities of the model and paper spaces (with the attributes of their inserts) per type, in the
//! manifest's form: "TYPE=count,..." sorted by type.
std::string manifestCounts(const OdDbDatabase* db) {
  std::map<std::string, int> counts;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    if (!b || !(b->isLayout() || id == db->getModelSpaceId() || id == db->getPaperSpaceId())) continue;
    for (const OdDbObjectId& e : b->entityIds()) {
      OdDbEntityPtr entity = OdDbEntity::cast(e.openObject());
      if (!entity) continue;
      ++counts[manifestTypeName(entity.get())];
      if (const OdDbBlockReference* insert = OdDbBlockReference::cast(entity).get())
        counts["ATTRIB"] += static_cast<int>(insert->attributeIds().size());
    }
  }
  std::string out;
  for (const auto& [name, count] : counts) {
    if (count) out += (out.empty() ? "" : ",") + name + "=" + std::to_string(count);
  }
  return out;
}

//! What the independent reader's counts leave out, with the reason.
struct CountException {
  const char* type;
  const char* reason;
};
const CountException kCountExceptions[] = {
    // The independent reader's conversion to its entity list leaves these types out (its list for the
    // samples lacks their handles).
    {"LIGHT", "not converted by the independent reader"},
    {"TRACE", "not converted by the independent reader"},
    {"REGION", "not converted by the independent reader"},
    {"POLYLINE_PFACE", "not converted by the independent reader"},
    {"ARC_DIMENSION", "not converted by the independent reader"},
};

std::string withoutExceptions(const std::string& counts) {
  std::string out;
  std::istringstream in(counts);
  for (std::string item; std::getline(in, item, ',');) {
    bool skip = false;
    for (const CountException& e : kCountExceptions) skip = skip || item.rfind(std::string(e.type) + "=", 0) == 0;
    if (!skip) out += (out.empty() ? "" : ",") + item;
  }
  return out;
}

// Every sample the reader takes has the entity counts per type that the independent reader (LibreDWG)
// recorded in ../shared/testdata/MANIFEST-DWG.tsv.
TEST_F(DwgReadTest, SamplesHaveTheIndependentReadersEntityCounts) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::ifstream manifest(root + "/MANIFEST-DWG.tsv");
  ASSERT_TRUE(manifest.good());
  std::string line;
  std::getline(manifest, line);  // the header
  int checked = 0;
  while (std::getline(manifest, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string file = line.substr(0, tab);
    const std::string expected = line.substr(tab + 1);
    const std::string bytes = fileBytes(root + "/" + file);
    // The versions this reader takes.
    if (!readable(bytes)) continue;
    SCOPED_TRACE(file);
    OdDbDatabasePtr db;
    ASSERT_NO_THROW(db = read(bytes));
    EXPECT_EQ(withoutExceptions(manifestCounts(db.get())), expected);
    ++checked;
  }
  EXPECT_GE(checked, 25);
}

//! A record name as R14 files keep it: upper case, spaces as underscores.
std::string r14Name(const OdString& name) {
  std::string out(name.toUtf8().view());
  for (char& c : out) c = c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

//! The layers (name, colour, linetype, flags, line weight) and blocks (name, entities, origin, whether a
//! layout names it) of a drawing, one line each, in table order. Not the plot flag: R14 layers have none
//! (the R2000 save marks DEFPOINTS not plotted).
std::vector<std::string> layersAndBlocks(OdDbDatabase* db) {
  std::vector<std::string> out;
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject());
  for (const OdDbObjectId& id : layers->recordIds()) {
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::cast(id.openObject());
    OdDbSymbolTableRecordPtr ltype = OdDbSymbolTableRecord::cast(l->linetypeObjectId().openObject());
    out.push_back("layer " + r14Name(l->getName()) + " colour=" + std::to_string(l->color().colorIndex()) +
                  " linetype=" + (ltype ? r14Name(ltype->getName()) : "-") + " off=" + std::to_string(l->isOff()) +
                  " frozen=" + std::to_string(l->isFrozen()) + " locked=" + std::to_string(l->isLocked()) +
                  " weight=" + std::to_string(int(l->lineWeight())));
  }
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    const OdGePoint3d o = b->origin();
    char origin[96];
    std::snprintf(origin, sizeof origin, "(%.9g,%.9g,%.9g)", o.x, o.y, o.z);
    out.push_back("block " + r14Name(b->getName()) + " entities=" + std::to_string(b->entityIds().size()) +
                  " origin=" + origin + " layout=" + std::to_string(!b->getLayoutId().isNull()));
  }
  return out;
}

// The R14 sample is the drawing of the R2000 sample saved as R14 (which keeps record names in upper case,
// without spaces): both read to the same layers and blocks, record by record, and the R14 one says its
// version.
TEST_F(DwgReadTest, OlderSampleReadsToTheLayersAndBlocksOfItsNewerSibling) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  OdDbDatabasePtr older, newer;
  ASSERT_NO_THROW(older = read(fileBytes(folder + "/example_r14.dwg")));
  ASSERT_NO_THROW(newer = read(fileBytes(folder + "/example_2000.dwg")));
  EXPECT_EQ(older->originalFileVersion(), OdDb::vAC1014);
  const std::vector<std::string> a = layersAndBlocks(older.get());
  const std::vector<std::string> b = layersAndBlocks(newer.get());
  EXPECT_EQ(a, b);
  EXPECT_GE(a.size(), 20u);
}

//! The paper-space viewports of a drawing by handle: their view (target, direction, height, centre,
//! twist, lens, clipping, snap and grid, circle sides, switches but fast zoom, which the newer save writes
//! off whatever the older file says) and the names of the layers frozen
//! in them, one line each.
std::vector<std::string> viewportViews(OdDbDatabase* db) {
  std::vector<std::string> out;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  for (const OdDbObjectId& blockId : blocks->recordIds()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
    for (const OdDbObjectId& id : block->entityIds()) {
      OdDbViewportPtr v = OdDbViewport::cast(id.openObject());
      if (!v) continue;
      const OdGePoint3d t = v->viewTarget();
      const OdGeVector3d d = v->viewDirection();
      char line[512];
      std::snprintf(line, sizeof line,
                    "#%llX target=(%.9g,%.9g,%.9g) direction=(%.9g,%.9g,%.9g) height=%.9g centre=(%.9g,%.9g) "
                    "twist=%.9g lens=%.9g clip=%.9g,%.9g snap=(%.9g,%.9g)@%.9g base=(%.9g,%.9g) grid=(%.9g,%.9g) "
                    "sides=%u switches=%d%d%d%d%d%d%d%d%d%d%d",
                    static_cast<unsigned long long>(id.getHandle().value()), t.x, t.y, t.z, d.x, d.y, d.z,
                    v->viewHeight(), v->viewCenter().x, v->viewCenter().y, v->twistAngle(), v->lensLength(),
                    v->frontClipDistance(), v->backClipDistance(), v->snapIncrement().x, v->snapIncrement().y,
                    v->snapAngle(), v->snapBasePoint().x, v->snapBasePoint().y, v->gridIncrement().x,
                    v->gridIncrement().y, static_cast<unsigned>(v->circleSides()), v->isPerspectiveOn(),
                    v->isFrontClipOn(), v->isBackClipOn(), v->isUcsFollowModeOn(), v->isFrontClipAtEyeOn(),
                    v->isUcsIconVisible(), v->isUcsIconAtOrigin(), v->isSnapOn(), v->isGridOn(), v->isSnapIsometric(),
                    v->isHiddenLinesRemoved());
      std::string text = line;
      OdDbObjectIdArray frozen;
      v->getFrozenLayerList(frozen);
      for (const OdDbObjectId& layer : frozen) {
        OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(layer.openObject());
        text += " frozen=" + (r ? r14Name(r->getName()) : std::string("?"));
      }
      out.push_back(text);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Before AC1015 a viewport keeps its view in extended data: the R14 sample's viewports carry the view of
// their R2000 sibling's (same handles), and the extended data that held it is gone.
TEST_F(DwgReadTest, OlderSampleViewportsHoldTheViewOfTheirNewerSibling) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  OdDbDatabasePtr older, newer;
  ASSERT_NO_THROW(older = read(fileBytes(folder + "/example_r14.dwg")));
  ASSERT_NO_THROW(newer = read(fileBytes(folder + "/example_2000.dwg")));
  const std::vector<std::string> a = viewportViews(older.get());
  EXPECT_EQ(a, viewportViews(newer.get()));
  EXPECT_EQ(a.size(), 2u);
  OdDbViewportPtr first = OdDbViewport::cast(older->getOdDbObjectId(OdDbHandle(0x84)).openObject());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isFastZoomOn());  // as the R14 file's view says
  const std::string dump = kitDump(older.get());
  EXPECT_EQ(dump.find("\"MVIEW\""), std::string::npos);
}

// The active viewport record of the AC1021 and later samples reads to its end: the view, the corners,
// the grid and snap after the lighting values, and the coordinate system and elevation after them. The
// figures are the independent LibreDWG reader's (@mlightcad/libredwg-web 0.7.14, its VPORT table).
TEST_F(DwgReadTest, LaterSampleViewportRecordsReadToTheirEnd) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  struct Case {
    const char* file;
    double height, centreX, centreY, grid;
  };
  const Case cases[] = {
      {"2007_Line.dwg", 20.494891053481137, 24.525918990159436, 8.769305008486413, 0.5},
      {"2010_Line.dwg", 20.494891053481137, 24.525918990159436, 8.769305008486413, 0.5},
      {"2013_Line.dwg", 20.494891053481137, 24.525918990159436, 8.769305008486413, 0.5},
      {"2018_Leader.dwg", 27.37343958127081, 21.32018801786109, 12.06071421456519, 0.5},
      {"sample_2018.dwg", 434.0388777361952, 84.69406211131033, 130.1219865101348, 10.0},
      {"example_2007.dwg", 12697.215035928868, 5771.997569792082, 480.4575041872413, 10.0},
      {"example_2013.dwg", 12697.215035928868, 5771.997569792082, 480.4575041872413, 10.0},
      {"example_2018.dwg", 12697.215035928868, 8367.405932476484, 480.4575041872413, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    OdDbDatabasePtr db;
    ASSERT_NO_THROW(db = read(fileBytes(folder + "/" + c.file)));
    OdDbViewportTableRecordPtr r =
        OdDbSymbolTablePtr(db->getViewportTableId().safeOpenObject())->getAt(u"*Active", OdDb::kForRead);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->height(), c.height, 1e-9 * c.height);
    EXPECT_NEAR(r->centerPoint().x, c.centreX, 1e-9 * c.height);
    EXPECT_NEAR(r->centerPoint().y, c.centreY, 1e-9 * c.height);
    EXPECT_EQ(r->lowerLeftCorner(), OdGePoint2d(0.0, 0.0));
    EXPECT_EQ(r->upperRightCorner(), OdGePoint2d(1.0, 1.0));
    EXPECT_EQ(r->circleSides(), 1000);
    EXPECT_EQ(r->gridIncrements(), OdGeVector2d(c.grid, c.grid));
    EXPECT_EQ(r->snapIncrements(), OdGeVector2d(c.grid, c.grid));
    OdGePoint3d origin;
    OdGeVector3d x, y;
    r->getUcs(origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(0.0, 0.0, 0.0));
    EXPECT_EQ(x, OdGeVector3d(1.0, 0.0, 0.0));
    EXPECT_EQ(y, OdGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(r->elevation(), 0.0);
  }
}

// The small drawing tools/kit/make_dwg_corpus.py writes from the format's description (the fuzz corpus's
// seeds, in AC1012 and AC1014 form with the older object layouts, in AC1015 form and in AC1018 form with
// its paged container): every value it put in comes back, and the cut copy is refused naming where it ends;
// the damaged paged copies give their values back in recovery.
TEST_F(DwgReadTest, OurOwnSmallDrawingReadsBackItsValues) {
  const std::string folder = KIT_DWG_CORPUS;
  for (const char* file : {"minimal_ac1012.dwg", "minimal_ac1014.dwg", "minimal_ac1015.dwg", "minimal_ac1018.dwg"}) {
    SCOPED_TRACE(file);
    expectOurOwnValues(fileBytes(folder + "/" + file));
  }
  EXPECT_NE(strictError(fileBytes(folder + "/minimal_ac1015_cut.dwg")).find("at offset"), std::string::npos);
  // The paged copy cut short (its maps, written last, gone) and the one whose maps' page types are broken:
  // refused strictly, every value but MEASUREMENT recovered from the pages found in the file.
  for (const char* file : {"minimal_ac1018_cut.dwg", "minimal_ac1018_maps_lost.dwg"}) {
    SCOPED_TRACE(file);
    const std::string bytes = fileBytes(folder + "/" + file);
    EXPECT_NE(strictError(bytes), "");
    expectOurOwnValues(bytes, true);
  }
}

void DwgReadTest::expectOurOwnValues(const std::string& data, bool recover) {
  ASSERT_FALSE(data.empty());
  OdDbDatabasePtr db;
  ASSERT_NO_THROW(db = read(data, recover));
  const std::string dump = kitDump(db.get());
  for (
      const char* expected : {
          R"(entity OdDbLine #30 owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" from=(1,2,0) to=(4,2,0))",
          R"(entity OdDbCircle #31 owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" center=(5,5,0) radius=2.5)",
          R"(at=(1,2,0) align=(1,2,0) height=2.5 rotation=0.5 modes=0,0 text="corpus")",
          R"(closed=1 elevation=0 (0,0)b0.5 (10,0) (10,10))",
          R"(entity OdDbProxyEntity #34 owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" class="AcDbKitProbe" dxf="KITPROBE")",
          R"(record OdDbTextStyleTableRecord "Standard" #11)",
          R"(record OdDbLinetypeTableRecord "Continuous" #16)",
          // A closed 2D polyline whose first segment bulges by a half (sagitta 2.5 below the chord).
          R"(entity OdDb2dPolyline #35 owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" type=0 closed=1 elevation=0 extents=(0,-2.5,0)-(10,5,0))",
          R"(entity OdDb2dVertex #36 owner=#35:OdDb2dPolyline layer="0" type=0 at=(0,0,0) bulge=0.5)",
          R"(entity OdDb2dVertex #38 owner=#35:OdDb2dPolyline layer="0" type=0 at=(10,5,0) bulge=0)",
          // The hatch's arc edge turns counter-clockwise through (15,5).
          R"(pattern=1:"SOLID" solid=1 loops=1 lines=0 area=)",
          R"(extents=(0,0,0)-(15,10,0))",
          R"(textAt=(5,7,0) text="" x1=(0,0,0) x2=(10,0,0) dimLine=(10,6,0) rotation=0)",
          R"(entity OdDbSpline #3C owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" degree=3 controls=4 fit=0 start=(0,0,0) end=(4,0,0))",
          // An OLE frame is an entity of a fixed type: kept raw in its space (a strict read once took it for
          // an object and ran past its data).
          R"(entity OdDbUnsupportedEntity #3D owner=#1F:OdDbBlockTableRecord"*Model_Space" layer="0" dxf="OLE2FRAME")",
      }) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected;
  }
  // The hatch's area: the triangle below the diagonal and the half disc of radius 5 beyond x = 10 (the
  // model measures arcs along their chords, a little short).
  const std::size_t area = dump.find("area=", dump.find("entity OdDbHatch #3A"));
  ASSERT_NE(area, std::string::npos);
  EXPECT_NEAR(std::strtod(dump.c_str() + area + 5, nullptr), 50.0 + 12.5 * std::numbers::pi, 0.1);
  EXPECT_EQ(db->getLTSCALE(), 1.0);
  EXPECT_EQ(db->getTEXTSIZE(), 0.2);
  EXPECT_EQ(db->getLUNITS(), 2);
  // Without the section map the template section, which holds MEASUREMENT alone, has nothing to be told
  // by: recovery keeps the default.
  EXPECT_EQ(db->getMEASUREMENT(), recover ? OdDb::kEnglish : OdDb::kMetric);
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
}

// ---- hostile files ----

//! A well-formed sample to damage.
std::string smallSample() {
  const std::string folder = sampleFolder();
  return folder.empty() ? std::string() : fileBytes(folder + "/sample_2000.dwg");
}

std::uint32_t rl(const std::string& d, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, d.data() + at, 4);
  return v;
}
void putRl(std::string& d, std::size_t at, std::uint32_t v) { std::memcpy(d.data() + at, &v, 4); }

//! The file header's CRC made right again after a change of the locators.
void fixHeaderCrc(std::string& d) {
  const std::uint32_t count = rl(d, 0x15);
  const std::size_t at = 0x19 + count * 9;
  static constexpr std::uint16_t kXor[] = {0, 0, 0, 0xA598, 0x8101, 0x3CC4, 0x8461};
  const std::uint16_t crc = kitdwg::crc16(reinterpret_cast<const std::uint8_t*>(d.data()), at, 0) ^ kXor[count];
  d[at] = static_cast<char>(crc & 0xFF);
  d[at + 1] = static_cast<char>(crc >> 8);
}

TEST_F(DwgReadTest, HostileFilesFailNamingSectionAndOffset) {
  const std::string good = smallSample();
  if (good.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  ASSERT_EQ(strictError(good), "");
  {
    // The preview's bitmap becomes the thumbnail: a device-independent bitmap (header size 40).
    OdDbDatabasePtr db = read(good);
    std::size_t size = 0;
    const auto* dib = static_cast<const std::uint8_t*>(db->thumbnailBitmap(size));
    ASSERT_NE(dib, nullptr);
    ASSERT_GT(size, 40u);
    EXPECT_EQ(rl(std::string(reinterpret_cast<const char*>(dib), 4), 0), 40u);
  }
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* expected;  //!< part of the message
  };
  const std::size_t locators = 0x19;
  const Case cases[] = {
      {"truncated file header", [](std::string& d) { d.resize(20); }, "file header at offset 0"},
      {"section size past the end",
       [&](std::string& d) {
         putRl(d, locators + 1 * 9 + 5, 0x7FFFFFF0u);  // classes size
         fixHeaderCrc(d);
       },
       "classes at offset"},
      {"section seeker past the end",
       [&](std::string& d) {
         putRl(d, locators + 2 * 9 + 1, static_cast<std::uint32_t>(d.size() + 100));  // object map
         fixHeaderCrc(d);
       },
       "object map at offset"},
      {"locator count of 2^31", [](std::string& d) { putRl(d, 0x15, 0x80000000u); }, "bad number of section locators"},
      {"file header CRC", [](std::string& d) { d[0x19 + 1] ^= 1; }, "file header at offset"},
      {"preview image past the end",
       [&](std::string& d) {
         const std::uint32_t preview = rl(d, 0x0D);
         putRl(d, preview + 16 + 4 + 1 + 1, static_cast<std::uint32_t>(d.size() - 8));  // first image's start
         putRl(d, preview + 16 + 4 + 1 + 1 + 4, 0x10000);
         d[preview + 16 + 4 + 1] = 2;
       },
       "preview at offset"},
      {"header variables data size of 2^31", [&](std::string& d) { putRl(d, rl(d, locators + 1) + 16, 0x80000000u); },
       "header variables at offset"},
      {"object map page size past its section",
       [&](std::string& d) {
         const std::uint32_t map = rl(d, locators + 2 * 9 + 1);
         d[map] = 0x07;
         d[map + 1] = static_cast<char>(0xF0);
       },
       "object map at offset"},
      {"second header sentinel",
       [&](std::string& d) { d[rl(d, locators + 2 * 9 + 1) + rl(d, locators + 2 * 9 + 5)] ^= 0x10; },
       "second header at offset"},
      {"second header size past the end",
       [&](std::string& d) { putRl(d, rl(d, locators + 2 * 9 + 1) + rl(d, locators + 2 * 9 + 5) + 16, 0x7FFFFFF0u); },
       "second header at offset"},
      {"object offset out of range",
       [&](std::string& d) {
         // The first entry's offset grows by 2^27 (a four-byte signed modular char), the page's CRC made right.
         const std::uint32_t map = rl(d, locators + 2 * 9 + 1);
         const std::size_t pageSize = (std::size_t(std::uint8_t(d[map])) << 8) | std::uint8_t(d[map + 1]);
         std::string page = d.substr(map, pageSize);
         std::size_t at = 2;
         while (std::uint8_t(page[at]) & 0x80) ++at;  // handle
         ++at;
         page.insert(at, std::string("\x80\x80\x80\x40", 4));  // -> a huge offset placed before the old one
         page[0] = static_cast<char>((pageSize + 4) >> 8);
         page[1] = static_cast<char>((pageSize + 4) & 0xFF);
         const std::uint16_t crc =
             kitdwg::crc16(reinterpret_cast<const std::uint8_t*>(page.data()), page.size(), 0xC0C1);
         page.push_back(static_cast<char>(crc >> 8));
         page.push_back(static_cast<char>(crc & 0xFF));
         d.replace(map, pageSize + 2, page);
       },
       "object map at offset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string d = good;
    c.damage(d);
    const std::string error = strictError(d);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

//! Bits of `data` from bit `at` (most significant first) as a byte.
std::uint8_t byteAtBit(const std::string& data, std::size_t at) {
  const std::size_t i = at / 8;
  const unsigned shift = at % 8;
  const unsigned hi = std::uint8_t(data[i]);
  const unsigned lo = shift && i + 1 < data.size() ? std::uint8_t(data[i + 1]) : 0u;
  return static_cast<std::uint8_t>(((hi << shift) | (lo >> (8 - shift))) & 0xFF);
}
void putByteAtBit(std::string& data, std::size_t at, std::uint8_t value) {
  for (unsigned b = 0; b < 8; ++b) {
    const std::size_t bit = at + b;
    const auto mask = static_cast<std::uint8_t>(0x80u >> (bit % 8));
    auto& byte = reinterpret_cast<std::uint8_t&>(data[bit / 8]);
    byte = (value & (0x80u >> b)) ? (byte | mask) : (byte & ~mask);
  }
}
//! The bit where `pattern` starts in `data` at any bit alignment from bit `from` (npos when it is not
//! there).
std::size_t findBits(const std::string& data, const std::string& pattern, std::size_t from = 0) {
  for (std::size_t at = from; at + pattern.size() * 8 <= data.size() * 8; ++at) {
    std::size_t k = 0;
    while (k < pattern.size() && byteAtBit(data, at + 8 * k) == std::uint8_t(pattern[k])) ++k;
    if (k == pattern.size()) return at;
  }
  return std::string::npos;
}
//! Makes the CRC right again of the object holding byte `at` of `damaged`, found in `good` as the run (size,
//! data, CRC) whose CRC matches.
void fixObjectCrc(const std::string& good, std::string& damaged, std::size_t at) {
  for (std::size_t start = at; start-- > 0 && at - start < 4096;) {
    kitdwg::BitReader head(reinterpret_cast<const std::uint8_t*>(good.data()) + start, good.size() - start);
    std::uint32_t size = 0;
    try {
      size = head.readMS();
    } catch (const kitdwg::BitOverrun&) {
      continue;
    }
    const std::size_t length = head.bitPosition() / 8 + size;
    if (start + length <= at || start + length + 2 > good.size()) continue;
    auto crcOf = [&](const std::string& d) {
      return kitdwg::crc16(reinterpret_cast<const std::uint8_t*>(d.data()) + start, length, 0xC0C1);
    };
    const std::uint16_t stored =
        std::uint8_t(good[start + length]) | std::uint16_t(std::uint8_t(good[start + length + 1]) << 8);
    if (crcOf(good) != stored) continue;
    const std::uint16_t crc = crcOf(damaged);
    damaged[start + length] = static_cast<char>(crc & 0xFF);
    damaged[start + length + 1] = static_cast<char>(crc >> 8);
    return;
  }
  ADD_FAILURE() << "no object holds byte " << at;
}

// One object's extended data that breaks the rules (unbalanced braces) or does not read (an item kind the
// format lacks) fails a strict read naming the object and its place; recovery keeps the object and
// everything else and leaves only that object's extended data out, saying so.
TEST_F(DwgReadTest, BrokenExtendedDataFailsOnlyItsObject) {
  OdDbDatabasePtr db = host.createDatabase();
  db->newRegApp(u"KV_APP");
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  model->appendOdDbEntity(line);
  OdResBufPtr chain = OdResBuf::newRb(1001, u"KV_APP");
  OdResBufPtr last = chain;
  auto add = [&](OdResBufPtr rb) {
    last->setNext(rb.get());
    last = rb;
  };
  add(OdResBuf::newRb(1000, u"KV_MARK_XDATA_0123"));
  add(OdResBuf::newRb(1002, u"{"));
  OdResBufPtr number = OdResBuf::newRb(1070);
  number->setInt16(1);
  add(number);
  add(OdResBuf::newRb(1002, u"}"));
  line->setXData(chain.get());
  const std::uint64_t handle = line->objectId().getHandle().value();
  line = OdDbLinePtr();
  model = OdDbBlockTableRecordPtr();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDwg, OdDb::vAC1015);
  std::string good(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  stream->getBytes(good.data(), static_cast<OdUInt32>(good.size()));
  db = OdDbDatabasePtr();
  ASSERT_EQ(strictError(good), "");

  // After the text: the opening brace (2, 0), the integer (70 and two bytes), the closing brace (2, 1).
  const std::size_t text = findBits(good, "KV_MARK_XDATA_0123");
  ASSERT_NE(text, std::string::npos);
  const std::size_t items = text + 18 * 8;
  ASSERT_EQ(byteAtBit(good, items), 2);
  ASSERT_EQ(byteAtBit(good, items + 2 * 8), 70);
  ASSERT_EQ(byteAtBit(good, items + 6 * 8), 1);
  const struct {
    const char* name;
    std::size_t bit;
    std::uint8_t value;
    const char* reason;
  } cases[] = {
      {"unbalanced braces", items + 6 * 8, 0, "Unbalanced braces"},
      {"an item kind the format lacks", items + 2 * 8, 99, "an item runs past the data"},
  };
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* t) { sink->emplace_back(OdString(t).toUtf8().view()); });
  char object[24];
  std::snprintf(object, sizeof object, "%llX", static_cast<unsigned long long>(handle));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = good;
    putByteAtBit(damaged, c.bit, c.value);
    fixObjectCrc(good, damaged, c.bit / 8);
    const std::string error = strictError(damaged);
    EXPECT_NE(error.find(std::string("extended data of object ") + object + ": " + c.reason), std::string::npos)
        << error;
    EXPECT_EQ(error.find("at offset 0:"), std::string::npos) << error;
    traces.clear();
    OdDbDatabasePtr read = this->read(damaged, true);
    OdDbObjectPtr o = read->getOdDbObjectId(OdDbHandle(handle)).openObject();
    ASSERT_FALSE(o.isNull());
    EXPECT_TRUE(o->xData().isNull());
    EXPECT_EQ(OdDbBlockTableRecordPtr(read->getModelSpaceId().safeOpenObject())->entityIds().size(), 1u);
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [&](const std::string& t) {
      return t.find(std::string("DWG recovery: extended data of object ") + object + " left out") != std::string::npos;
    }));
  }
  odSetTraceFunc([](const OdChar*) {});
}

// NaN and infinities where a file stores numbers (an entity's point, a header variable, a real of the
// extended data) fail a strict read naming the place; recovery reads the entity's value as 0, keeps the
// header variable's default and says so.
TEST_F(DwgReadTest, NonFiniteNumbersAreRefusedStrictlyAndReplacedInRecovery) {
  const double kStartX = 1234.56789, kScale = 2.718281828, kReal = 9876.54321;
  OdDbDatabasePtr db = host.createDatabase();
  db->setLTSCALE(kScale);
  db->newRegApp(u"KV_APP");
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(kStartX, 0, 0));
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  model->appendOdDbEntity(line);
  OdResBufPtr chain = OdResBuf::newRb(1001, u"KV_APP");
  chain->setNext(OdResBuf::newRb(1040, kReal).get());
  line->setXData(chain.get());
  const std::uint64_t handle = line->objectId().getHandle().value();
  line = OdDbLinePtr();
  model = OdDbBlockTableRecordPtr();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  db->writeFile(stream.get(), OdDb::kDwg, OdDb::vAC1015);
  std::string good(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  stream->getBytes(good.data(), static_cast<OdUInt32>(good.size()));
  db = OdDbDatabasePtr();
  ASSERT_EQ(strictError(good), "");

  char object[24];
  std::snprintf(object, sizeof object, "%llX", static_cast<unsigned long long>(handle));
  const std::string h = object;
  auto bytesOf = [](double v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
  const struct {
    const char* name;
    double value;
    double bad;
    bool header;  //!< in the header variables, whose section has a CRC of its own
    std::string strict, traced;
  } cases[] = {
      {"an entity's point", kStartX, std::numeric_limits<double>::quiet_NaN(), false,
       "non-finite number in object " + h, "non-finite numbers in object " + h},
      {"a header variable", kScale, std::numeric_limits<double>::infinity(), true, "non-finite value of $LTSCALE",
       "non-finite value of $LTSCALE: the default kept"},
      {"a real of the extended data", kReal, -std::numeric_limits<double>::infinity(), false,
       "extended data of object " + h + ": a non-finite number",
       "non-finite numbers in the extended data of object " + h},
  };
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* t) { sink->emplace_back(OdString(t).toUtf8().view()); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects follow the header variables (whose extents may hold the line's numbers too).
    const std::uint32_t header = rl(good, 0x19 + 1);
    const std::size_t objects = c.header ? 0 : (header + 20 + rl(good, header + 16) + 2) * 8;
    const std::size_t at = findBits(good, bytesOf(c.value), objects);
    ASSERT_NE(at, std::string::npos);
    std::string damaged = good;
    const std::string bad = bytesOf(c.bad);
    for (std::size_t k = 0; k < bad.size(); ++k) putByteAtBit(damaged, at + 8 * k, std::uint8_t(bad[k]));
    if (c.header) {
      // The CRC of the header variables covers their size and data; it follows them.
      const std::uint32_t section = rl(damaged, 0x19 + 1);
      const std::uint32_t size = rl(damaged, section + 16);
      const std::uint16_t crc =
          kitdwg::crc16(reinterpret_cast<const std::uint8_t*>(damaged.data()) + section + 16, size + 4, 0xC0C1);
      damaged[section + 20 + size] = static_cast<char>(crc & 0xFF);
      damaged[section + 21 + size] = static_cast<char>(crc >> 8);
    } else {
      fixObjectCrc(good, damaged, at / 8);
    }
    const std::string error = strictError(damaged);
    EXPECT_NE(error.find(c.strict), std::string::npos) << error;
    traces.clear();
    OdDbDatabasePtr read = this->read(damaged, true);
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [&](const std::string& t) {
      return t.rfind("DWG recovery: ", 0) == 0 && t.find(c.traced) != std::string::npos;
    })) << (traces.empty() ? "no trace" : traces.back());
    OdDbLinePtr back = OdDbLine::cast(read->getOdDbObjectId(OdDbHandle(handle)).openObject());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back->startPoint().x, c.value == kStartX ? 0.0 : kStartX);
    EXPECT_EQ(read->getLTSCALE(), c.header ? 1.0 : kScale);
    OdResBufPtr xdata = back->xData(u"KV_APP");
    ASSERT_FALSE(xdata.isNull());
    ASSERT_FALSE(xdata->next().isNull());
    EXPECT_EQ(xdata->next()->getDouble(), c.value == kReal ? 0.0 : kReal);
  }
  odSetTraceFunc([](const OdChar*) {});
}

// An AC1012 to AC1015 file cut near its end, or with a page of its object map damaged, loses the map
// (written after the objects) and the sections after it: a strict read refuses it naming the place;
// recovery finds the objects by walking the file, reads every entity the whole file holds and says what
// it lost. A file cut before its first object is refused in recovery too.
TEST_F(DwgReadTest, CutFilesAndDamagedObjectMapsRecoverTheObjectsTheFileHolds) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* text) { sink->emplace_back(OdString(text).toUtf8().view()); });
  const auto traced = [&](const char* what) {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(what) != t.npos; });
  };
  for (const char* file : {"sample_2000.dwg", "2000_entities-2d.dwg", "example_r14.dwg", "example_2000.dwg"}) {
    SCOPED_TRACE(file);
    const std::string bytes = fileBytes(root + "/dwg/" + file);
    const std::string whole = manifestCounts(read(bytes).get());
    ASSERT_FALSE(whole.empty());

    const std::string cut = bytes.substr(0, bytes.size() * 95 / 100);
    EXPECT_NE(strictError(cut).find("runs past the end of the file"), std::string::npos);
    traces.clear();
    OdDbDatabasePtr recovered;
    ASSERT_NO_THROW(recovered = read(cut, true));
    EXPECT_EQ(manifestCounts(recovered.get()), whole);
    EXPECT_TRUE(traced("DWG recovery: the object map runs past the end of the file"));

    // The first page of the map claims more bytes than the section has.
    std::string damaged = bytes;
    const std::uint32_t map = rl(bytes, 0x19 + 2 * 9 + 1);
    damaged[map] = '\x7F';
    damaged[map + 1] = '\x7F';
    EXPECT_NE(strictError(damaged).find("object map"), std::string::npos);
    traces.clear();
    ASSERT_NO_THROW(recovered = read(damaged, true));
    EXPECT_EQ(manifestCounts(recovered.get()), whole);
    EXPECT_TRUE(traced("objects the object map does not name found by walking the file"));
  }
  // Cut before its first object (its objects follow a large preview and the header): nothing to recover.
  const std::string bytes = fileBytes(root + "/dwg/2000_entities-2d.dwg");
  try {
    read(bytes.substr(0, 19000), true);
    ADD_FAILURE() << "an empty drawing was recovered";
  } catch (const OdError& error) {
    EXPECT_NE(error.description().find(u"no object of the drawing is left in the file"), -1);
  }
  odSetTraceFunc([](const OdChar*) {});
}

//! The entities of a drawing's layouts by handle, with their type names.
std::map<std::uint64_t, std::string> entityTypes(const OdDbDatabase* db) {
  std::map<std::uint64_t, std::string> types;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject());
  if (!blocks) return types;
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
    if (!b || !(b->isLayout() || id == db->getModelSpaceId() || id == db->getPaperSpaceId())) continue;
    for (const OdDbObjectId& e : b->entityIds()) {
      if (OdDbEntityPtr entity = OdDbEntity::cast(e.openObject()))
        types[static_cast<std::uint64_t>(e.getHandle())] = manifestTypeName(entity.get());
    }
  }
  return types;
}

//! The places of a paged (AC1018 on) file's maps and data pages, found the way the format lays them out
//! (the page map's address in the enciphered header, the section map by its page type, data pages by
//! their header enciphered with their own address), independently of the reader.
struct PagedPlaces {
  std::size_t pageMap = 0, sectionMap = 0;
  std::map<std::uint32_t, std::vector<std::size_t>> dataPages;  //!< by section id, in file order
};

PagedPlaces pagedPlaces(const std::string& d) {
  PagedPlaces places;
  std::uint32_t seed = 1;
  std::string h(0x6C, '\0');
  for (std::size_t i = 0; i < h.size(); ++i) {
    seed = seed * 0x343FD + 0x269EC3;
    h[i] = static_cast<char>(d[0x80 + i] ^ static_cast<char>(seed >> 16));
  }
  places.pageMap = rl(h, 0x54) + 0x100;
  for (std::size_t at = 0x100; at + 32 <= d.size(); ++at) {
    if (places.sectionMap == 0 && rl(d, at) == 0x4163003B && rl(d, at + 4) != 0) places.sectionMap = at;
    const std::uint32_t mask = 0x4164536B ^ static_cast<std::uint32_t>(at);
    if ((rl(d, at) ^ mask) != 0x4163043B) continue;
    places.dataPages[rl(d, at + 4) ^ mask].push_back(at);
    at += 32 + (rl(d, at + 8) ^ mask) - 1;
  }
  return places;
}

// AC1018 and later files keep their page map and section map at the end, after the header, the classes
// and the object map: a cut file loses them first. A strict read refuses a cut or damaged file; recovery
// finds the whole data pages by walking the file, tells the sections the drawing needs by their content
// without the section map, keeps the other pages of a section whose page does not read, and says what it
// lost. With only a map damaged every entity is kept; a lost page or a cut loses only entities (each kept
// one as it was), never the drawing.
TEST_F(DwgReadTest, PagedFilesCutOrWithADamagedPageOrMapRecoverWhatTheirWholePagesHold) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* text) { sink->emplace_back(OdString(text).toUtf8().view()); });
  const auto traced = [&](const char* what) {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(what) != t.npos; });
  };
  const auto keptAsTheyWere = [](const std::map<std::uint64_t, std::string>& kept,
                                 const std::map<std::uint64_t, std::string>& whole) {
    return std::all_of(kept.begin(), kept.end(), [&](const auto& entry) {
      const auto it = whole.find(entry.first);
      return it != whole.end() && it->second == entry.second;
    });
  };
  struct Damage {
    const char* name;
    bool everyEntity;    //!< only a map is damaged: every entity must be kept
    const char* traced;  //!< what recovery says
  };
  const Damage damages[] = {
      {"page map", true, "the section map found at offset"},
      {"section map", true, "the section map does not read"},
      {"both maps", true, "without the section map, sections taken by their content"},
      {"a page of the objects", false, "is lost"},
      {"cut at 95%", false, "the section AcDb:Header is lost"},
  };
  for (const char* file : {"2004_Line.dwg", "example_2004.dwg", "example_2010.dwg", "example_2013.dwg",
                           "sample_2018.dwg", "example_2018.dwg"}) {
    const std::string bytes = fileBytes(root + "/dwg/" + file);
    const std::map<std::uint64_t, std::string> whole = entityTypes(read(bytes).get());
    ASSERT_FALSE(whole.empty()) << file;
    const PagedPlaces places = pagedPlaces(bytes);
    ASSERT_GT(places.sectionMap, 0u) << file;
    // The section with the most pages is the objects'.
    const auto objects =
        std::max_element(places.dataPages.begin(), places.dataPages.end(),
                         [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(file) + ", " + damage.name);
      std::string damaged = bytes;
      const std::string name = damage.name;
      if (name == "page map" || name == "both maps") damaged.replace(places.pageMap, 4, "\xFF\xFF\xFF\xFF");
      if (name == "section map" || name == "both maps") damaged.replace(places.sectionMap, 4, "\xFF\xFF\xFF\xFF");
      if (name == "a page of the objects") {
        if (objects->second.size() < 2) continue;  // a one-page drawing has nothing left without it
        const std::size_t page = objects->second[objects->second.size() / 2];
        damaged.replace(page + 32, 64, std::string(64, '\xFF'));
      }
      if (name == "cut at 95%") damaged.resize(bytes.size() * 95 / 100);
      EXPECT_NE(strictError(damaged), "");
      traces.clear();
      OdDbDatabasePtr recovered;
      ASSERT_NO_THROW(recovered = read(damaged, true)) << (traces.empty() ? "no trace" : traces.back());
      const std::map<std::uint64_t, std::string> kept = entityTypes(recovered.get());
      EXPECT_TRUE(traced(damage.traced)) << (traces.empty() ? "no trace" : traces.back());
      EXPECT_TRUE(keptAsTheyWere(kept, whole));
      if (damage.everyEntity) {
        EXPECT_EQ(kept, whole);
      } else {
        // The samples' cut copies keep 80 to 100 % of their entities, a lost page of the objects more.
        EXPECT_GE(kept.size() * 2, whole.size()) << kept.size() << " of " << whole.size();
      }
    }
  }
  odSetTraceFunc([](const OdChar*) {});
}

//! The places of an AC1021 file's maps and pages, read the way the format lays them out with the code's
//! primitives alone (code words, the LZ77 variant): the page map's place and sizes from the second header,
//! every page from the page map, the section map and each copy of it by its sizes, the objects' pages.
struct Ac1021Places {
  std::size_t pageMap = 0, pageMapBytes = 0;
  std::vector<std::size_t> sectionMaps;  //!< the map's page and its copies
  std::size_t sectionMapBytes = 0;
  std::vector<std::pair<std::size_t, std::size_t>> objectPages;  //!< file place and size, in section order
};

std::uint64_t rll(const std::vector<std::uint8_t>& d, std::size_t at) {
  std::uint64_t v = 0;
  std::memcpy(&v, d.data() + at, 8);
  return v;
}

//! A system page's data (239-byte words, the compressed data `repeat` times over) decompressed, or empty.
std::vector<std::uint8_t> ac1021SystemPage(const std::string& d, std::size_t at, std::uint64_t packed,
                                           std::uint64_t size, std::uint64_t repeat) {
  const std::size_t words = static_cast<std::size_t>((((packed + 7) & ~7ull) * repeat + 238) / 239);
  std::vector<std::uint8_t> coded, out(static_cast<std::size_t>(size));
  if (at + words * 255 > d.size() || !kitdwg::rsDeinterleave(reinterpret_cast<const std::uint8_t*>(d.data()) + at,
                                                             words, kitdwg::RsCode::kSystem, words * 239, coded))
    return {};
  try {
    if (kitdwg::decompressAC1021(coded.data(), static_cast<std::size_t>(packed), out.data(), out.size()) != size)
      return {};
  } catch (const kitdwg::ContainerFault&) {
    return {};
  }
  return out;
}

Ac1021Places ac1021Places(const std::string& d) {
  Ac1021Places places;
  std::vector<std::uint8_t> words, h(0x110);
  kitdwg::rsDeinterleave(reinterpret_cast<const std::uint8_t*>(d.data()) + 0x80, 3, kitdwg::RsCode::kSystem, 3 * 239,
                         words);
  std::uint32_t packed = 0;
  std::memcpy(&packed, words.data() + 24, 4);
  kitdwg::decompressAC1021(words.data() + 32, packed, h.data(), h.size());
  places.pageMap = 0x480 + rll(h, 0x38);
  const std::vector<std::uint8_t> pageMap =
      ac1021SystemPage(d, places.pageMap, rll(h, 0x50), rll(h, 0x58), rll(h, 0x18));
  std::map<std::uint64_t, std::pair<std::size_t, std::size_t>> pages;  // number -> place, size
  std::size_t address = 0x480;
  for (std::size_t at = 0; at + 16 <= pageMap.size(); at += 16) {
    const std::size_t size = static_cast<std::size_t>(rll(pageMap, at));
    pages[rll(pageMap, at + 8)] = {address, size};
    if (address == places.pageMap) places.pageMapBytes = size;
    address += size;
  }
  std::vector<std::uint8_t> sectionMap;
  for (const auto& [number, page] : pages) {
    std::vector<std::uint8_t> map = ac1021SystemPage(d, page.first, rll(h, 0xB0), rll(h, 0xC8), rll(h, 0xD8));
    if (map.empty()) continue;
    places.sectionMaps.push_back(page.first);
    places.sectionMapBytes = page.second;
    sectionMap = std::move(map);
  }
  for (std::size_t at = 0; at + 64 <= sectionMap.size();) {
    const std::size_t nameBytes = static_cast<std::size_t>(rll(sectionMap, at + 32));
    const std::size_t count = static_cast<std::size_t>(rll(sectionMap, at + 56));
    std::string name;
    for (std::size_t i = 0; i + 1 < nameBytes && sectionMap[at + 64 + i]; i += 2) name += char(sectionMap[at + 64 + i]);
    at += 64 + nameBytes;
    std::map<std::uint64_t, std::pair<std::size_t, std::size_t>> byStart;
    for (std::size_t k = 0; k < count; ++k, at += 56) byStart[rll(sectionMap, at)] = pages[rll(sectionMap, at + 16)];
    if (name == "AcDb:AcDbObjects")
      for (const auto& [start, page] : byStart) places.objectPages.push_back(page);
  }
  return places;
}

// AC1021 files code their pages with Reed-Solomon words and keep a copy of their second header (at the
// end), of the page map and of the section map. A strict read refuses any damage; recovery takes the
// copies when the first do not check (every entity kept), without any section map tells the header, the
// classes and the objects by what their pages hold, keeps what the whole words of a damaged page give,
// keeps the whole pages of a cut file, and says what it lost. Every entity kept is the one the intact file
// holds (whose counts are the independent reader's, as SamplesHaveTheIndependentReadersEntityCounts checks).
TEST_F(DwgReadTest, Ac1021FilesCutOrWithADamagedPageOrMapRecoverWhatTheirWholeWordsHold) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* text) { sink->emplace_back(OdString(text).toUtf8().view()); });
  const auto traced = [&](const char* what) {
    return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.find(what) != t.npos; });
  };
  struct Damage {
    const char* name;
    unsigned keptPercent;  //!< the least share of the entities kept
    const char* traced;    //!< what recovery says
  };
  const Damage damages[] = {
      {"second header", 100, "its copy at the end of the file is taken"},
      {"page map", 100, "the page map does not read"},
      {"section map", 100, "a copy of the section map found at offset"},
      {"both maps", 100, "a copy of the section map found at offset"},
      {"every section map", 100, "without the section map, sections taken by their content"},
      {"a page of the objects", 80, "is damaged"},
      {"the last word of each objects' page", 100, "is damaged"},
      {"cut at 95%", 80, "pages of the page map lie past the end of the file"},
      {"cut inside the objects", 80, "the section AcDb:Header is lost"},
  };
  for (const char* file : {"2007_Line.dwg", "example_2007.dwg"}) {
    const std::string bytes = fileBytes(root + "/dwg/" + file);
    const std::map<std::uint64_t, std::string> whole = entityTypes(read(bytes).get());
    ASSERT_FALSE(whole.empty()) << file;
    const Ac1021Places places = ac1021Places(bytes);
    ASSERT_GT(places.pageMapBytes, 0u) << file;
    ASSERT_EQ(places.sectionMaps.size(), 2u) << file;
    ASSERT_FALSE(places.objectPages.empty()) << file;
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(file) + ", " + damage.name);
      const std::string name = damage.name;
      std::string damaged = bytes;
      const auto wipe = [&](std::size_t at, std::size_t size) { damaged.replace(at, size, std::string(size, '\xFF')); };
      if (name == "second header") wipe(0x80, 64);
      if (name == "page map" || name == "both maps") wipe(places.pageMap, places.pageMapBytes);
      if (name == "section map" || name == "both maps") wipe(places.sectionMaps[0], places.sectionMapBytes);
      if (name == "every section map") {
        for (std::size_t at : places.sectionMaps) wipe(at, places.sectionMapBytes);
      }
      if (name == "a page of the objects") {
        const auto& page = places.objectPages[places.objectPages.size() / 2];
        wipe(page.first + page.second / 2, 64);
      }
      if (name == "cut at 95%") damaged.resize(bytes.size() * 95 / 100);
      if (name == "the last word of each objects' page") {
        // Byte 254 of the last word is the page's last coded byte: only that word fails, and what the
        // codes before it give is kept.
        for (const auto& [at, size] : places.objectPages) damaged[at + size / 255 * 255 - 1] ^= 0x40;
      }
      if (name == "cut inside the objects") {
        std::vector<std::pair<std::size_t, std::size_t>> inFile = places.objectPages;
        std::sort(inFile.begin(), inFile.end());
        const auto& page = inFile[inFile.size() / 2];
        damaged.resize(page.first + page.second / 2);
      }
      EXPECT_NE(strictError(damaged), "");
      traces.clear();
      OdDbDatabasePtr recovered;
      const auto start = std::chrono::steady_clock::now();
      ASSERT_NO_THROW(recovered = read(damaged, true)) << (traces.empty() ? "no trace" : traces.back());
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
      const std::map<std::uint64_t, std::string> kept = entityTypes(recovered.get());
      EXPECT_TRUE(traced(damage.traced)) << (traces.empty() ? "no trace" : traces.back());
      for (const auto& [handle, type] : kept) {
        const auto it = whole.find(handle);
        EXPECT_TRUE(it != whole.end() && it->second == type) << std::hex << handle << " " << type;
      }
      if (damage.keptPercent == 100) {
        EXPECT_EQ(kept, whole);
      } else {
        EXPECT_GE(kept.size() * 100, whole.size() * damage.keptPercent) << kept.size() << " of " << whole.size();
      }
      std::printf("[ figures  ] %s, %s: %zu of %zu entities kept\n", file, damage.name, kept.size(), whole.size());
    }
  }
  odSetTraceFunc([](const OdChar*) {});
}

// Damaged copies of paged samples, cut at every 5 % and sixty with eight bytes changed at seeded places:
// each reads in recovery or is refused with the DWG read error, in well under a second, with no sanitizer
// report (the 58th changed copy of example_2018.dwg gives an entity an empty graphics block, whose null
// buffer once went to memcpy).
TEST_F(DwgReadTest, DamagedPagedCopiesReadInRecoveryOrAreRefused) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  for (const char* file : {"example_2004.dwg", "example_2007.dwg", "example_2018.dwg"}) {
    const std::string bytes = fileBytes(root + "/dwg/" + file);
    std::uint32_t seed = 7;
    int recovered = 0;
    for (int copy = 1; copy < 80; ++copy) {
      std::string damaged = bytes;
      if (copy < 20) {
        damaged.resize(bytes.size() * copy * 5 / 100);
      } else {
        for (int k = 0; k < 8; ++k) {
          seed = seed * 1103515245 + 12345;
          damaged[0x100 + seed % (damaged.size() - 0x100)] ^= static_cast<char>(1 + (seed >> 24) % 255);
        }
      }
      SCOPED_TRACE(std::string(file) + ", copy " + std::to_string(copy));
      const auto start = std::chrono::steady_clock::now();
      try {
        OdDbDatabasePtr db = read(damaged, true);
        ++recovered;
      } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eDwgObjectImproperlyRead) << error.description().toUtf8().view();
      }
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    }
    // The copies cut past the objects' first page and most of the changed ones still give a drawing.
    EXPECT_GE(recovered, 50) << file;
  }
}

// Ownership cycles of any length (two dictionaries owning each other, a ring of 100) are refused by a strict
// read naming the object; recovery cuts each so that neither owners nor dictionary entries go round, keeps
// every dictionary and says what it cut.
TEST_F(DwgReadTest, OwnershipCyclesOfAnyLengthAreRefusedOrCut) {
  std::vector<std::string> traces;
  static std::vector<std::string>* sink = nullptr;
  sink = &traces;
  odSetTraceFunc([](const OdChar* text) { sink->emplace_back(OdString(text).toUtf8().view()); });
  for (int length : {2, 100}) {
    SCOPED_TRACE(std::to_string(length) + " dictionaries");
    OdDbDatabasePtr db = host.createDatabase();
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    std::vector<OdDbDictionaryPtr> ring;
    for (int i = 0; i < length; ++i) {
      ring.push_back(OdDbDictionary::createObject());
      if (i == 0)
        nod->setAt(u"KV_RING", ring[0]);
      else
        ring[i - 1]->setAt(u"KV_NEXT", ring[i]);
    }
    ring.back()->setAt(u"KV_BACK", ring.front());
    ring.front()->setOwnerId(ring.back()->objectId());  // the owners go round as the entries do
    std::vector<std::uint64_t> handles;
    for (const OdDbDictionaryPtr& d : ring) handles.push_back(d->objectId().getHandle().value());
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDwg, OdDb::vAC1015);
    std::string data(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    stream->getBytes(data.data(), static_cast<OdUInt32>(data.size()));
    db = OdDbDatabasePtr();

    const std::string error = strictError(data);
    EXPECT_NE(error.find("ownership cycle of " + std::to_string(length) + " objects at object "), std::string::npos)
        << error;
    traces.clear();
    OdDbDatabasePtr read = this->read(data, true);
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
      return t.find("DWG recovery: ownership cycle of ") != std::string::npos;
    }));
    int found = 0;
    for (std::uint64_t h : handles) {
      const OdDbObjectId id = read->getOdDbObjectId(OdDbHandle(h));
      found += OdDbDictionary::cast(id.openObject()).isNull() ? 0 : 1;
      int steps = 0;
      for (OdDbObjectPtr o = id.openObject(); o && steps < 1000; o = o->ownerId().openObject()) ++steps;
      EXPECT_LT(steps, 1000) << "owners go round";
    }
    EXPECT_EQ(found, length);
    std::vector<OdDbObjectId> stack = {read->getNamedObjectsDictionaryId()};
    std::vector<OdDbObjectId> seen;
    while (!stack.empty()) {
      OdDbDictionaryPtr d = OdDbDictionary::cast(stack.back().openObject());
      seen.push_back(stack.back());
      stack.pop_back();
      if (!d) continue;
      for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next()) {
        ASSERT_EQ(std::find(seen.begin(), seen.end(), it->objectId()), seen.end()) << "an entry leads back";
        stack.push_back(it->objectId());
      }
    }
  }
  odSetTraceFunc([](const OdChar*) {});
}

// Every byte flip and truncation of a small sample either reads or fails with the reader's error; in
// recovery mode the flips that strict reading refuses mostly still give a drawing.
TEST_F(DwgReadTest, DamagedCopiesNeverEscapeTheReadersErrors) {
  const std::string good = smallSample();
  if (good.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  int recovered = 0, tried = 0;
  for (std::size_t at = 0; at < good.size(); at += 97) {
    std::string d = good;
    d[at] = static_cast<char>(d[at] ^ 0x5A);
    for (bool recover : {false, true}) {
      try {
        read(d, recover);
        if (recover) ++recovered;
      } catch (const OdError& e) {
        // A flip in the version tag makes the data another kind of file (DXF) or another version.
        const bool tag = at < 6;
        EXPECT_TRUE(e.code() == eDwgObjectImproperlyRead ||
                    (tag && (e.code() == eNotImplementedYet || e.code() == eBadDxfSequence)))
            << e.code() << " " << e.description().toUtf8().view();
      }
    }
    ++tried;
  }
  for (std::size_t size : {std::size_t(30), good.size() / 2, good.size() - 1}) {
    EXPECT_NE(strictError(good.substr(0, size)), "") << size;
  }
  EXPECT_GT(recovered * 2, tried) << recovered << " of " << tried;
}

// The summary information and preview sections of paged files: the summary's author of the last save
// is the one the DXF twin's header names ($LASTSAVEDBY, read from the twin's text), and the preview (a
// bitmap before AC1027, a PNG after) becomes a device-independent bitmap thumbnail. The database keeps
// the file's version; writing DWG of it is refused as not available (AC1021).
TEST_F(DwgReadTest, PagedSamplesCarryTheirSummaryAndPreview) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  const std::pair<const char*, OdDb::DwgVersion> samples[] = {{"example_2004", OdDb::vAC1018},
                                                              {"example_2007", OdDb::vAC1021},
                                                              {"example_2010", OdDb::vAC1024},
                                                              {"example_2013", OdDb::vAC1027},
                                                              {"example_2018", OdDb::vAC1032}};
  for (const auto& [name, version] : samples) {
    SCOPED_TRACE(name);
    OdDbDatabasePtr dwg;
    ASSERT_NO_THROW(dwg = read(fileBytes(folder + "/" + name + ".dwg")));
    EXPECT_EQ(dwg->originalFileVersion(), version);
    // The versions the writer writes come back from the file written in their own version; the others
    // are refused.
    const bool writes = version != OdDb::vAC1021;
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    try {
      dwg->writeFile(out.get(), OdDb::kDwg, version);
      EXPECT_TRUE(writes) << "written";
      out->seek(0, OdDb::kSeekFromStart);
      OdDbDatabasePtr back = host.readFile(out.get(), false, false);
      EXPECT_EQ(back->originalFileVersion(), version);
      EXPECT_EQ(oddbGetSummaryInfo(back.get())->getLastSavedBy(), oddbGetSummaryInfo(dwg.get())->getLastSavedBy());
    } catch (const OdError& e) {
      EXPECT_FALSE(writes) << e.description().toUtf8().view();
      EXPECT_EQ(e.code(), eNotImplementedYet);
    }
    // The twin's header: "$LASTSAVEDBY", group code 1, the name.
    std::istringstream twin(fileBytes(folder + "/" + name + ".dxf"));
    std::string line, lastSavedBy;
    while (std::getline(twin, line)) {
      if (line.rfind("$LASTSAVEDBY", 0) != 0) continue;
      std::getline(twin, line);
      std::getline(twin, lastSavedBy);
      if (!lastSavedBy.empty() && lastSavedBy.back() == '\r') lastSavedBy.pop_back();
      break;
    }
    ASSERT_FALSE(lastSavedBy.empty());
    EXPECT_EQ(oddbGetSummaryInfo(dwg.get())->getLastSavedBy().toUtf8().view(), lastSavedBy);
    std::size_t size = 0;
    const auto* dib = static_cast<const std::uint8_t*>(dwg->thumbnailBitmap(size));
    ASSERT_NE(dib, nullptr);
    ASSERT_GT(size, 40u);
    EXPECT_EQ(rl(std::string(reinterpret_cast<const char*>(dib), 4), 0), 40u);
  }
}

// Paged files (AC1018 on): a password-protected drawing answers the decryption error; damaged copies of
// our own small drawing fail with the DWG read error naming a section, and every byte flip either reads
// or fails that way (the container's checksums are checked, so most flips are refused).
TEST_F(DwgReadTest, PagedFilesRefuseWithTheirOwnErrors) {
  const std::string good = fileBytes(std::string(KIT_DWG_CORPUS) + "/minimal_ac1018.dwg");
  ASSERT_FALSE(good.empty());
  {
    std::string d = good;
    d[0x18] = 1;  // enciphered data
    try {
      read(d);
      ADD_FAILURE() << "read";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eDecryptionError);
    }
  }
  EXPECT_NE(strictError(good.substr(0, good.size() - 40)).find("page map"), std::string::npos);
  EXPECT_NE(strictError(good.substr(0, 0xA0)).find("file header"), std::string::npos);
  int refused = 0;
  for (std::size_t at = 0; at < good.size(); at += 7) {
    std::string d = good;
    d[at] = static_cast<char>(d[at] ^ 0x21);
    for (bool recover : {false, true}) {
      try {
        read(d, recover);
      } catch (const OdError& e) {
        refused += !recover;
        EXPECT_TRUE(e.code() == eDwgObjectImproperlyRead || (at < 6 && e.code() == eNotImplementedYet) ||
                    (at < 6 && e.code() == eBadDxfSequence) ||
                    (at >= 0x18 && at < 0x1C && e.code() == eDecryptionError))
            << at << ": " << e.code() << " " << e.description().toUtf8().view();
      }
    }
  }
  EXPECT_GT(refused, 0);
}

//! The preview read on its own from the bytes.
OdResult previewOf(const std::string& data, OdThumbnailImage& image) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  if (!data.empty()) stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
  stream->seek(0, OdDb::kSeekFromStart);
  return odDbGetPreviewBitmap(stream.get(), &image);
}

std::string bytesOf(const OdBinaryData& data) {
  return data.isEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(data.asArrayPtr()), data.length());
}

// The preview read without the drawing is the bitmap the whole read makes the thumbnail, for every
// sample of every release (a PNG from AC1027 on, decoded to the same bitmap); files without an image
// give an empty preview; a file cut anywhere gives the whole preview, none, or a refusal.
TEST_F(DwgReadTest, ThePreviewReadAloneIsTheThumbnailOfTheWholeRead) {
  const std::string folder = sampleFolder();
  if (folder.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  int withImage = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dwg") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string data = fileBytes(entry.path());
    OdThumbnailImage image;
    ASSERT_EQ(previewOf(data, image), eOk);
    if (!image.png.isEmpty()) image.convPngToBmp();
    OdDbDatabasePtr db = read(data, true);
    std::size_t size = 0;
    const void* dib = db->thumbnailBitmap(size);
    EXPECT_EQ(bytesOf(image.bmp), dib ? std::string(static_cast<const char*>(dib), size) : std::string());
    withImage += image.bmp.isEmpty() ? 0 : 1;
  }
  EXPECT_GE(withImage, 20);

  const std::string good = smallSample();
  OdThumbnailImage whole;
  ASSERT_EQ(previewOf(good, whole), eOk);
  ASSERT_FALSE(whole.bmp.isEmpty());
  for (std::size_t cut = 0; cut < good.size(); cut += 613) {
    OdThumbnailImage image;
    const OdResult result = previewOf(good.substr(0, cut), image);
    if (result == eOk) {
      EXPECT_TRUE(bytesOf(image.bmp) == bytesOf(whole.bmp) || image.bmp.isEmpty()) << cut;
    } else {
      EXPECT_EQ(result, eInvalidInput) << cut;
      EXPECT_TRUE(image.bmp.isEmpty() && image.header.isEmpty()) << cut;
    }
  }
  std::string moved = good;
  moved[0x0D] = static_cast<char>(moved[0x0D] + 1);
  OdThumbnailImage image;
  EXPECT_EQ(previewOf(moved, image), eInvalidInput) << "no image data at the address";
}

}  // namespace
