// The DWG writer (AC1015): the kit's fixtures and every sample drawing the kit reads come back from a
// written DWG file with the dump they had, apart from a reviewed allow-list of what the writer leaves out;
// the independent reader (LibreDWG) sees the written files' entities as the kit does; what the writer
// cannot carry is named in the audit report, and versions it does not write are refused.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdDwgWrite.h"
#include "kit/OdError.h"
#include "kit/OdFileReplacement.h"
#include "kit/OdRxInit.h"
#include "kit/OdStaticRxObject.h"
#include "kit/OdStreamBuf.h"
#include "kit/dwg/DwgBits_p.h"
#include "kit/testing/KitDump.h"
#include "kit/testing/KitFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DwgWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    odrxInitialize(&system);
    odSetTraceFunc([](const OdChar*) {});
  }
  void TearDown() override {
    odSetTraceFunc(nullptr);
    odrxUninitialize();
  }

  //! The drawing written through the kit's save path as DWG of `version`.
  static std::string writeDwg(OdDbDatabase* db, OdDb::DwgVersion version = OdDb::vAC1015) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDwg, version);
    const auto size = static_cast<std::size_t>(stream->length());
    std::string bytes(size, '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    if (size) stream->getBytes(bytes.data(), static_cast<OdUInt32>(size));
    return bytes;
  }
  OdDbDatabasePtr read(const std::string& data) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(data.data(), static_cast<OdUInt32>(data.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    return host.readFile(stream.get(), false, false);
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> host;
};

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DWG_VALIDATOR)
//! The independent reader over every DWG file of `folder` (tools/kit/validate_dwg.mjs --written): true
//! when it reads each without an error code and sees the entities as the kit does; `output` is its report.
bool independentReaderAgrees(const std::filesystem::path& folder, std::string& output) {
  const std::string command = std::string("node '") + KIT_DWG_VALIDATOR + "' --written '" + KIT_DUMP_PROGRAM + "' '" +
                              folder.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    output = "the validator did not start";
    return false;
  }
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return pclose(pipe) == 0 && output.find("all samples agree") != std::string::npos;
}
#endif

// ---- the round-trip comparison ----

//! Classes the writer carries; dump lines of other classes (and lines naming objects of them) are the
//! objects the writer leaves out and reports.
const char* const kWrittenClasses[] = {
    "OdDbText",
    "OdDbAttribute",
    "OdDbAttributeDefinition",
    "OdDbBlockReference",
    "OdDbArc",
    "OdDbCircle",
    "OdDbLine",
    "OdDbPoint",
    "OdDbFace",
    "OdDbSolid",
    "OdDbTrace",
    "OdDbEllipse",
    "OdDbRay",
    "OdDbXline",
    "OdDbDictionary",
    "OdDbMText",
    "OdDbBlockTable",
    "OdDbBlockTableRecord",
    "OdDbLayerTable",
    "OdDbLayerTableRecord",
    "OdDbTextStyleTable",
    "OdDbTextStyleTableRecord",
    "OdDbLinetypeTable",
    "OdDbLinetypeTableRecord",
    "OdDbViewTable",
    "OdDbUCSTable",
    "OdDbViewportTable",
    "OdDbRegAppTable",
    "OdDbRegAppTableRecord",
    "OdDbDimStyleTable",
    "OdDbDimStyleTableRecord",
    "OdDbPolyline",
    "OdDbXrecord",
    "OdDbMInsertBlock",
    "OdDb2dVertex",
    "OdDb3dPolylineVertex",
    "OdDbPolygonMeshVertex",
    "OdDbPolyFaceMeshVertex",
    "OdDbFaceRecord",
    "OdDb2dPolyline",
    "OdDb3dPolyline",
    "OdDbOrdinateDimension",
    "OdDbRotatedDimension",
    "OdDbAlignedDimension",
    "OdDb3PointAngularDimension",
    "OdDb2LineAngularDimension",
    "OdDbRadialDimension",
    "OdDbDiametricDimension",
    "OdDbPolyFaceMesh",
    "OdDbPolygonMesh",
    "OdDbShape",
    "OdDbViewport",
    "OdDbSpline",
    "OdDbRegion",
    "OdDb3dSolid",
    "OdDbBody",
    "OdDbLeader",
    "OdDbFcf",
    "OdDbMline",
    "OdDbViewTableRecord",
    "OdDbUCSTableRecord",
    "OdDbViewportTableRecord",
    "OdDbGroup",
    "OdDbMlineStyle",
    "OdDbHatch",
    "OdDbPlaceHolder",
    "OdDbLayout",
    "OdDbDictionaryVar",
    "OdDbDictionaryWithDefault",
    "OdDbPlotSettings",
    "OdDbWipeoutVariables",
    "OdDbRasterVariables",
    "OdDbRasterImageDef",
    "OdDbRasterImage",
    "OdDbWipeout",
    "OdDbSortentsTable",
    "OdDbSpatialFilter",
};

//! Whether files of `version` carry objects of the class: from AC1027 the modeller entities keep their
//! data in a data-storage section the writer does not write, and are left out.
bool writtenClass(const std::string& name, OdDb::DwgVersion version) {
  if (version >= OdDb::vAC1027 && (name == "OdDbRegion" || name == "OdDb3dSolid" || name == "OdDbBody")) return false;
  for (const char* c : kWrittenClasses) {
    if (name == c) return true;
  }
  return false;
}

//! What a written and re-read drawing does not carry alike, each with its reason: the line is rewritten
//! in both dumps before they are compared.
struct Normalisation {
  const char* pattern;
  const char* replacement;
  const char* reason;
};
const Normalisation kNormalisations[] = {
    {R"(^header handseed=\S+)", "header handseed", "the writer hands out handles for BLOCK, ENDBLK and SEQEND markers"},
    {R"( currentLayout=\S+)", "",
     "a drawing read from a file whose layouts name their blocks has no current layout yet (DXF reads alike)"},
    {R"(^(\s*entity OdDbViewport .*) number=\d+)", "$1",
     "DWG files keep no viewport numbers: the reader numbers the paper-space viewports from 1"},
    {R"re(^(\s*entity OdDbShape .*) name="[^"]*")re", "$1",
     "DWG files keep a shape's number; its name comes from the style's shape file, which the fixtures lack"},
    {R"re(^(\s*entity \S+ #\S+ owner=\S+) layer="")re", "$1 layer=\"0\"",
     "every entity of a DWG file names a layer: one without (vertices of the fixtures) is written on layer 0"},
    {R"re(^(\s*record OdDbLayerTableRecord .*) description="[^"]*")re", "$1",
     "layer descriptions travel in extended data the writer does not make yet"},
    {R"re(^(\s*record OdDbLayerTableRecord .*) linetype=(null|#[0-9A-F]+:OdDbLinetypeTableRecord"Continuous"))re",
     "$1 linetype=Continuous", "a layer without a linetype is written with the null handle, read as Continuous"},
    {R"(^(\s*record OdDbTextStyleTableRecord .*) font=.*$)", "$1",
     "TrueType font descriptions travel in extended data the writer does not make yet"},
    {R"(^(\s*entity OdDb(Text|Attribute|AttributeDefinition) .* )align=\([^)]*\)( .*modes=0,0 ))", "$1$3",
     "left-aligned text on the baseline has no alignment point of its own in the file"},
    {R"re("\*(Paper_Space|[A-Z])[0-9]*")re", "\"*$1\"",
     "anonymous blocks are stored as \"*U\", \"*D\", ...; the numbers are handed out when a drawing is read"},
    {R"( units=\d+ scaling=\d+ explodable=\d+)", "",
     "block insert units, scaling and explodability travel in extended data the writer does not make yet"},
    {R"( reactor=#[0-9A-F]+\(missing\))", "", "a reactor naming no object cannot be written"},
    {R"(^(\s*entity OdDbBlockReference .*) extents=\S+)", "$1",
     "an insert's extents follow its block's entities, of which the writer may leave some out"},
    {R"( entities=\d+)", "", "counts of a block's entities include those left out (the entities are compared)"},
    {R"( sort=#([0-9A-F]+):OdDb[A-Za-z0-9]+@\1\b)", "",
     "a draw-order entry that keeps an entity in its own handle's place is not written"},
};

//! The versions the writer writes.
constexpr OdDb::DwgVersion kWrittenVersions[] = {OdDb::vAC1015, OdDb::vAC1018, OdDb::vAC1024, OdDb::vAC1027,
                                                 OdDb::vAC1032};

//! Whether files of `written` carry a header variable: those of the kit's table that the version defines.
//! Variables of later versions, and those the kit keeps beyond its table as read from a DXF file, are not
//! in its header.
bool carriedHeaderVariable(const std::string& name, OdDb::DwgVersion written) {
  static std::map<OdDb::DwgVersion, std::set<std::string>> cache;
  auto& kCarried = cache[written];
  if (kCarried.empty())
    kCarried = [written] {
      std::set<std::string> names;
#define KIT_TEST_HEADER(NAME, T, code, version, check, english, metric) \
  if ((version) != 0 && (version) <= written) names.insert(#NAME);
#define KIT_TEST_DIMHEADER(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_TEST_HEADER(NAME, T, code, version, check, english, metric)
      KIT_HEADER_VARS(KIT_TEST_HEADER)
      KIT_DIM_VARS(KIT_TEST_DIMHEADER)
#undef KIT_TEST_HEADER
#undef KIT_TEST_DIMHEADER
      return names;
    }();
  return kCarried.count(name) != 0;
}

//! A dimension-style record's line without the variables records of `written` do not hold (later
//! versions').
std::string withoutLaterDimVariables(const std::string& line, OdDb::DwgVersion written) {
  static std::map<OdDb::DwgVersion, std::regex> cache;
  if (!cache.count(written)) {
    std::string names;
#define KIT_TEST_DIMREC(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  if ((version) == 0 || (version) > written) names += std::string(names.empty() ? "" : "|") + #NAME;
    KIT_DIM_VARS(KIT_TEST_DIMREC)
    KIT_DIM_RECORD_VARS(KIT_TEST_DIMREC)
#undef KIT_TEST_DIMREC
    cache[written] = std::regex(" (" + names + ")=\\S+");
  }
  return std::regex_replace(line, cache[written], "");
}

//! A line without its references to objects of left-out classes (" layout=#17:OdDbLayout").
std::string withoutLeftOutReferences(const std::string& line, OdDb::DwgVersion written) {
  static const std::regex kReference(R"re( [A-Za-z0-9]+=#[0-9A-F]+:(OdDb[A-Za-z0-9]+)("[^"]*")?)re");
  std::string out;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), kReference); it != std::sregex_iterator(); ++it) {
    if (writtenClass((*it)[1].str(), written)) continue;
    out += line.substr(at, static_cast<std::size_t>(it->position()) - at);
    at = static_cast<std::size_t>(it->position() + it->length());
  }
  out += line.substr(at);
  // Handles in xrecord data stay as they are; the object they named is not in the file.
  static const std::regex kData(R"(^(\s*data \d+ )#[0-9A-F]+:(OdDb[A-Za-z0-9]+)$)");
  std::smatch m;
  if (std::regex_match(out, m, kData) && !writtenClass(m[2].str(), written)) out = m[1].str() + "null";
  return out;
}

//! The lines of a dump that the comparison holds the writer to: lines of left-out classes (with what
//! they hold) dropped, the rest normalised.
std::vector<std::string> comparedLines(const std::string& dump, OdDb::DwgVersion written) {
  static const std::regex kHead(R"(^(\s*)(table|record|entity|object|dictionary|entry "[^"]*" ->) #?([A-Za-z0-9]+))");
  static const std::regex kNamed(R"(:(OdDb[A-Za-z0-9]+))");
  static std::vector<std::pair<std::regex, const char*>> rules = [] {
    std::vector<std::pair<std::regex, const char*>> r;
    for (const Normalisation& n : kNormalisations) r.push_back({std::regex(n.pattern), n.replacement});
    return r;
  }();
  std::vector<std::string> out;
  std::istringstream in(dump);
  std::size_t droppedBelow = std::string::npos;
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    // What a dropped line holds goes with it: deeper lines and its extended data (printed at a fixed
    // indent).
    const bool xdata = line.compare(indent, 6, "xdata ") == 0;
    static const std::regex kTopLevel(R"(^(header|table|dictionary|summary|entry) )");
    const bool continuation = indent == 0 && !std::regex_search(line, kTopLevel);  // a text's next line
    if (droppedBelow != std::string::npos && (indent > droppedBelow || xdata || continuation)) continue;
    droppedBelow = std::string::npos;
    std::smatch m;
    bool drop = false;
    if (std::regex_search(line, m, kHead)) {
      // "entity OdDbLine #28", "entry "X" -> #1A:OdDbLayout": the class is the word after the kind, or
      // the class the entry names.
      std::string cls = m[3].str();
      std::smatch named;
      if (m[2].str().rfind("entry", 0) == 0 && std::regex_search(line, named, kNamed)) cls = named[1].str();
      drop = cls.rfind("OdDb", 0) == 0 && !writtenClass(cls, written);
    }
    if (!drop && line.rfind("header $", 0) == 0)
      drop = !carriedHeaderVariable(line.substr(8, line.find(' ', 8) - 8), written);
    if (drop) {
      droppedBelow = indent;
      continue;
    }
    for (const auto& [re, replacement] : rules) line = std::regex_replace(line, re, replacement);
    // AC1015 files keep no summary information of their own: only its custom values, in an xrecord.
    if (written == OdDb::vAC1015 && line.rfind("summary ", 0) == 0) line = "summary";
    if (line.find("record OdDbDimStyleTableRecord ") != std::string::npos)
      line = withoutLaterDimVariables(line, written);
    out.push_back(withoutLeftOutReferences(line, written));
  }
  return out;
}

//! Differences between the dumps of the source and of its written DWG file of `written` (at most 60
//! reported).
int compareRoundTrip(const std::string& source, const std::string& readBack, OdDb::DwgVersion written = OdDb::vAC1015) {
  const std::vector<std::string> a = comparedLines(source, written), b = comparedLines(readBack, written);
  const std::multiset<std::string> inA(a.begin(), a.end()), inB(b.begin(), b.end());
  int differences = 0;
  for (const std::string& line : a) {
    if (inB.count(line)) continue;
    if (++differences <= 60) ADD_FAILURE() << "lost or changed: " << line;
  }
  for (const std::string& line : b) {
    if (inA.count(line)) continue;
    if (++differences <= 60) ADD_FAILURE() << "only after the round trip: " << line;
  }
  return differences;
}

//! The kit's fixture drawings by name.
std::vector<std::pair<const char*, std::function<OdDbDatabasePtr(OdDbHostAppServices&)>>> fixtures() {
  return {
      {"tables", &KitFixtures::tables},
      {"blocks", &KitFixtures::blocks},
      {"entities", &KitFixtures::entities},
      {"dictionaries", &KitFixtures::dictionaries},
      {"annotations", &KitFixtures::annotations},
      {"custom entity", [](OdDbHostAppServices& h) { return KitFixtures::customEntityCarrier(h); }},
  };
}

//! The drawing `back`, read from a file written of `source`, written again as `version` with the time
//! stamps of `source` (creation, update, time in the drawing, user timer), which a read passes through
//! the local time.
std::string writtenAgain(OdDbDatabase* back, const OdDbDatabase* source, OdDb::DwgVersion version) {
  back->setTDUCREATE(source->getTDUCREATE());
  back->setTDUUPDATE(source->getTDUUPDATE());
  back->setTDINDWG(source->getTDINDWG());
  back->setTDUSRTIMER(source->getTDUSRTIMER());
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  back->writeFile(stream.get(), OdDb::kDwg, version);
  std::string bytes(static_cast<std::size_t>(stream->length()), '\0');
  stream->seek(0, OdDb::kSeekFromStart);
  if (!bytes.empty()) stream->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  return bytes;
}

// The fixtures come back from their DWG files of every version, and the drawing read back writes a file
// that reads to the same dump with the same handle seed (the markers the model does not keep keep their
// handles).
TEST_F(DwgWriteTest, FixturesComeBackFromTheirDwgFiles) {
  for (const OdDb::DwgVersion version : kWrittenVersions) {
    for (const auto& [name, make] : fixtures()) {
      SCOPED_TRACE(std::string(name) + " as version " + std::to_string(version));
      OdDbDatabasePtr db = make(host);
      const std::string first = writeDwg(db.get(), version);
      OdDbDatabasePtr back;
      ASSERT_NO_THROW(back = read(first));
      EXPECT_EQ(compareRoundTrip(kitDump(db.get()), kitDump(back.get()), version), 0);
      // Read back, it writes its markers with the handles the file gave them: the handle seed stays.
      OdDbDatabasePtr again;
      ASSERT_NO_THROW(again = read(writtenAgain(back.get(), db.get(), version)));
      EXPECT_EQ(again->handseed(), back->handseed());
      EXPECT_EQ(kitDump(again.get()), kitDump(back.get()));
    }
  }
}

// Damaged copies of written files (flipped bytes anywhere, cuts) are refused by a strict read with the DWG
// read error (the password refusal for a flipped protection flag), or read; a recovery read of them reads or refuses
// them with an OdError: never a crash or another exception (the sanitizers watch the native build).
TEST_F(DwgWriteTest, DamagedCopiesOfWrittenFilesAreRefusedOrRecovered) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  std::mt19937 rng(7);
  for (const OdDb::DwgVersion version : kWrittenVersions) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string file = writeDwg(db.get(), version);
    int refused = 0, recovered = 0;
    for (int trial = 0; trial < 120; ++trial) {
      std::string damaged = file;
      if (trial % 3 == 0) {
        damaged.resize(rng() % file.size());
      } else {
        for (int k = 0; k < 1 + trial % 4; ++k) damaged[rng() % damaged.size()] ^= static_cast<char>(1 + rng() % 255);
      }
      try {
        (void)read(damaged);
      } catch (const OdError& e) {
        // A damaged version tag makes the bytes another kind of file; a flipped flag of the file header
        // marks them protected by a password.
        const bool sameTag = damaged.compare(0, 6, file, 0, 6) == 0;
        if (sameTag && e.code() != eDecryptionError) {
          EXPECT_EQ(e.code(), eDwgObjectImproperlyRead) << e.description().toUtf8().view();
        }
        ++refused;
      }
      OdMemoryStreamPtr stream = OdMemoryStream::createNew();
      stream->putBytes(damaged.data(), static_cast<OdUInt32>(damaged.size()));
      stream->seek(0, OdDb::kSeekFromStart);
      try {
        if (host.readFile(stream.get(), false, true)) ++recovered;
      } catch (const OdError&) {
      }
    }
    EXPECT_GT(refused, 60);   // the checksums and CRCs find most changes
    EXPECT_GT(recovered, 0);  // and recovery keeps what it can
  }
}

// The active viewport's circle sides, coordinate system and elevation come back from the file (the
// fixtures keep the defaults there, where a reader that passes them over cannot be told apart).
TEST_F(DwgWriteTest, AViewportRecordKeepsItsCoordinateSystemAndCircleSides) {
  OdDbDatabasePtr db = host.createDatabase();
  OdDbViewportTableRecordPtr active =
      OdDbSymbolTablePtr(db->getViewportTableId().safeOpenObject())->getAt(u"*Active", OdDb::kForWrite);
  active->setCircleSides(500);
  active->setUcs(OdGePoint3d(1.0, 2.0, 3.0), OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(-1.0, 0.0, 0.0));
  active->setElevation(4.5);
  OdDbDatabasePtr back = read(writeDwg(db.get()));
  OdDbViewportTableRecordPtr r =
      OdDbSymbolTablePtr(back->getViewportTableId().safeOpenObject())->getAt(u"*Active", OdDb::kForRead);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->circleSides(), 500);
  OdGePoint3d origin;
  OdGeVector3d x, y;
  r->getUcs(origin, x, y);
  EXPECT_EQ(origin, OdGePoint3d(1.0, 2.0, 3.0));
  EXPECT_EQ(x, OdGeVector3d(0.0, 1.0, 0.0));
  EXPECT_EQ(y, OdGeVector3d(-1.0, 0.0, 0.0));
  EXPECT_EQ(r->elevation(), 4.5);
}

// Classes the writer does not carry are left out and named in the audit report, never a refusal of the
// whole drawing; versions it does not write are refused before anything reaches the file, which the
// kit's replacing write leaves untouched.
TEST_F(DwgWriteTest, LeftOutClassesAreReportedAndOtherVersionsRefused) {
  struct Report : OdDbAuditInfo {
    void printInfo(const OdString& info) override { lines.push_back(std::string(info.toUtf8().view())); }
    std::vector<std::string> lines;
  } report;
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  ASSERT_NO_THROW(odDwgWrite(db.get(), stream.get(), OdDb::vAC1015, false, &report));
  EXPECT_GT(stream->length(), 0u);
  const auto named = [&](const char* text) {
    return std::any_of(report.lines.begin(), report.lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_FALSE(named("OdDbArcDimension"));  // an object of its class, which the classes section names
  EXPECT_TRUE(named("OdDbRadialDimensionLarge (1 object): left out"));
  EXPECT_TRUE(named("OdDbProxyEntity KV_WALL (1 object): left out"));  // objects kept raw by their kind
  EXPECT_FALSE(named("OdDbLine"));
  EXPECT_FALSE(named("OdDbRotatedDimension"));
  EXPECT_FALSE(named("OdDbPolyFaceMeshVertex"));

  const std::filesystem::path target = std::filesystem::temp_directory_path() / "kv_dwg_refused.dwg";
  std::ofstream(target, std::ios::binary) << "old contents";
  for (OdDb::DwgVersion version : {OdDb::vAC1012, OdDb::vAC1014, OdDb::vAC1021}) {
    SCOPED_TRACE(static_cast<int>(version));
    try {
      odWriteFileReplacing(OdString::fromUtf8(target.string()),
                           [&](OdStreamBuf* out) { db->writeFile(out, OdDb::kDwg, version); });
      ADD_FAILURE() << "written";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eNotImplementedYet);
    }
    EXPECT_EQ(fileBytes(target), "old contents");
  }
  std::filesystem::remove(target);
}

// The object map stores handles in 32 bits: a handle past them is refused with its value, before anything
// reaches the stream, where it was cut short into a handle of another object; the trace carries the
// left-out report for a caller without an audit of its own.
TEST_F(DwgWriteTest, AHandlePastThirtyTwoBitsIsRefusedAndTheTraceNamesWhatIsLeftOut) {
  OdDbDatabasePtr db = KitFixtures::annotations(host);
  static std::vector<std::string> traced;
  traced.clear();
  odSetTraceFunc([](const OdChar* text) { traced.push_back(std::string(OdString(text).toUtf8().view())); });
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  ASSERT_NO_THROW(odDwgWrite(db.get(), stream.get(), OdDb::vAC1015, false, nullptr));
  odSetTraceFunc([](const OdChar*) {});
  EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [](const std::string& l) {
    return l.rfind("DWG writing: AC1015 DWG writing does not carry OdDbRadialDimensionLarge (1 object)", 0) == 0;
  }));

  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  db->addOdDbObject(line.get(), space->objectId(), OdDbHandle(0xF00F00001ull));
  space->appendOdDbEntity(line.get());
  OdMemoryStreamPtr refused = OdMemoryStream::createNew();
  try {
    odDwgWrite(db.get(), refused.get(), OdDb::vAC1015, false, nullptr);
    ADD_FAILURE() << "written";
  } catch (const OdError& e) {
    EXPECT_NE(std::string(e.description().toUtf8().view()).find("F00F00001"), std::string::npos);
  }
  EXPECT_EQ(refused->length(), 0u);
}

// A light-weight polyline keeps its thickness and normal as a bit double and three bit doubles in every
// version: the independent reader finds its points after them where the kit wrote them.
TEST_F(DwgWriteTest, AThickLightweightPolylineReadsAlikeInTheIndependentReader) {
  OdDbDatabasePtr db = host.createDatabase(true, OdDb::kEnglish);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, OdGePoint2d(3, 4));
  pline->addVertexAt(1, OdGePoint2d(7, 4), 0.25);
  pline->addVertexAt(2, OdGePoint2d(7, 9));
  pline->setThickness(2.5);
  pline->setNormal(OdGeVector3d(0, 0.6, 0.8));
  space->appendOdDbEntity(pline.get());
  const std::string bytes = writeDwg(db.get());
  OdDbDatabasePtr back = read(bytes);
  OdDbPolylinePtr again = OdDbPolyline::cast(
      OdDbBlockTableRecordPtr(back->getModelSpaceId().safeOpenObject())->entityIds().front().safeOpenObject());
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(again->thickness(), 2.5);
  EXPECT_NEAR(again->normal().y, 0.6, 1e-12);
  OdGePoint2d second;
  again->getPointAt(1, second);
  EXPECT_EQ(second, OdGePoint2d(7, 4));
#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DWG_VALIDATOR)
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv_dwg_thick_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "thick.dwg", std::ios::binary) << bytes;
  std::string output;
  EXPECT_TRUE(independentReaderAgrees(folder, output)) << output;
  std::filesystem::remove_all(folder);
#endif
}

// What other readers refused with a value out of range: attributes of AC1024 on (readers that take a
// definition's second version byte after an attribute's lock flag) and a draw order of more than 50,000
// entities, as the product's transfer sets one for every entity of a block in handle order. The
// independent reader reads the drawing without an error code, the kit reads back the attribute and the
// draw order, and the file's table holds only the entries that move an entity (the oldest and newest
// versions written; the samples hold attributes in every version).
TEST_F(DwgWriteTest, AttributesAndALargeDrawOrderReadWithoutErrorInTheIndependentReader) {
  constexpr int kLines = 50'001;
  OdDbDatabasePtr db = host.createDatabase(true, OdDb::kMetric);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr tag = OdDbBlockTableRecord::createObject();
  tag->setName(u"TAG");
  OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(tag.get());
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(u"NUMBER");
  tag->appendOdDbEntity(definition.get());
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  insert->setBlockTableRecord(tag->objectId());
  space->appendOdDbEntity(insert.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTag(u"NUMBER");
  attribute->setTextString(u"A-17");
  attribute->setPosition(OdGePoint3d(4, 5, 0));
  insert->appendAttribute(attribute.get());
  for (int i = 0; i < kLines; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i, 0, 0));
    line->setEndPoint(OdGePoint3d(i, 1, 0));
    space->appendOdDbEntity(line.get());
  }
  // Every entity in handle order, as the transfer writes a block's draw order.
  OdDbSortentsTablePtr table = space->getSortentsTable(OdDb::kForWrite, true);
  const std::vector<OdDbObjectId> ids = space->entityIds();
  OdDbObjectIdArray all;
  for (const OdDbObjectId& id : ids) all.append(id);
  table->setRelativeDrawOrder(all);
  ASSERT_EQ(table->entries().size(), ids.size());
  // Only the first two entities swap places: the table needs two entries.
  OdDbObjectIdArray swapped;
  swapped.append(ids[1]);
  swapped.append(ids[0]);
  table->setRelativeDrawOrder(swapped);
  OdDbObjectIdArray expected;
  table->getFullDrawOrder(expected, 1);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv_dwg_order_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  for (const OdDb::DwgVersion version : {OdDb::vAC1015, OdDb::vAC1032}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string bytes = writeDwg(db.get(), version);
    std::ofstream(folder / ("order.v" + std::to_string(version) + ".dwg"), std::ios::binary) << bytes;
    OdDbDatabasePtr back = read(bytes);
    OdDbBlockTableRecordPtr again = back->getModelSpaceId().safeOpenObject();
    OdDbSortentsTablePtr order = again->getSortentsTable(OdDb::kForRead, false);
    ASSERT_FALSE(order.isNull());
    EXPECT_EQ(order->entries().size(), 2u);
    OdDbObjectIdArray got;
    order->getFullDrawOrder(got, 1);
    ASSERT_EQ(got.length(), expected.length());
    bool same = true;
    for (int i = 0; i < static_cast<int>(got.length()) && same; ++i)
      same = got[i].getHandle() == expected[i].getHandle();
    EXPECT_TRUE(same) << "the draw order read back differs";
    OdDbBlockReferencePtr r = OdDbBlockReference::cast(again->entityIds().front().safeOpenObject());
    ASSERT_FALSE(r.isNull());
    ASSERT_EQ(r->attributeIds().size(), 1u);
    OdDbAttributePtr a = OdDbAttribute::cast(r->attributeIds().front().safeOpenObject());
    EXPECT_EQ(a->textString(), OdString(u"A-17"));
    EXPECT_EQ(a->tag(), OdString(u"NUMBER"));
  }
#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DWG_VALIDATOR)
  std::string output;
  EXPECT_TRUE(independentReaderAgrees(folder, output)) << output;
#endif
  if (!HasFailure()) std::filesystem::remove_all(folder);
}

// The summary information, which AC1015 files keep as the xrecord "DWGPROPS" of the named-objects
// dictionary, comes back from a written file: the texts, the hyperlink base and custom properties past
// the ten the record holds inline, in their order. A read takes the xrecord into the summary and leaves
// no entry of it behind; a sample saved by another program gives its saver's name.
TEST_F(DwgWriteTest, TheSummaryInformationComesBack) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db.get());
  info->setTitle(u"Plan");
  info->setAuthor(u"Drafter");
  info->setComments(u"first issue");
  info->setHyperlinkBase(u"http://example.invalid/base");
  for (int i = 0; i < 12; ++i)
    info->addCustomSummaryInfo(OdString().format(u"key%d", i), OdString().format(u"v=%d", i));
  oddbPutSummaryInfo(info.get());
  OdDbDatabasePtr back = read(writeDwg(db.get()));
  OdDbDatabaseSummaryInfoPtr got = oddbGetSummaryInfo(back.get());
  EXPECT_EQ(got->getTitle(), OdString(u"Plan"));
  EXPECT_EQ(got->getAuthor(), OdString(u"Drafter"));
  EXPECT_EQ(got->getComments(), OdString(u"first issue"));
  EXPECT_EQ(got->getHyperlinkBase(), OdString(u"http://example.invalid/base"));
  ASSERT_EQ(got->numCustomInfo(), 12);
  for (int i = 0; i < 12; ++i) {
    OdString key, value;
    got->getCustomSummaryInfo(i, key, value);
    EXPECT_EQ(key, OdString().format(u"key%d", i));
    EXPECT_EQ(value, OdString().format(u"v=%d", i));
  }
  OdDbDictionaryPtr nod = back->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_FALSE(nod->has(u"DWGPROPS"));
  // A second write of what was read gives the same summary (no second xrecord beside the first).
  OdDbDatabasePtr again = read(writeDwg(back.get()));
  EXPECT_EQ(oddbGetSummaryInfo(again.get())->numCustomInfo(), 12);

  const std::filesystem::path sample = std::filesystem::path(KV_SHARED_TEST_DATA) / "dwg" / "2000_Line.dwg";
  if (std::filesystem::exists(sample)) {
    OdDbDatabasePtr saved = host.readFile(OdString::fromUtf8(sample.string()), false, false);
    EXPECT_EQ(oddbGetSummaryInfo(saved.get())->getLastSavedBy(), OdString(u"THEAI"));
  }
}

// A save that asks for the thumbnail puts the drawing's bitmap in the preview; one that does not, none.
TEST_F(DwgWriteTest, ThePreviewCarriesTheThumbnail) {
  OdDbDatabasePtr db = KitFixtures::entities(host);
  std::vector<std::uint8_t> dib(40 + 4 * 16 * 16, 0x5A);
  dib[0] = 40;  // a device-independent bitmap's header size
  db->setThumbnailBitmap(dib.data(), dib.size());
  for (bool thumbnail : {true, false}) {
    SCOPED_TRACE(thumbnail);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDwg, OdDb::vAC1015, thumbnail);
    std::string bytes(static_cast<std::size_t>(stream->length()), '\0');
    stream->seek(0, OdDb::kSeekFromStart);
    stream->getBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
    OdDbDatabasePtr back = read(bytes);
    std::size_t size = 0;
    const auto* read = static_cast<const std::uint8_t*>(back->thumbnailBitmap(size));
    if (thumbnail) {
      ASSERT_EQ(size, dib.size());
      EXPECT_TRUE(std::equal(dib.begin(), dib.end(), read));
    } else {
      EXPECT_EQ(size, 0u);
    }
  }
}

// The second file header follows the object map: between its sentinels its size, its own address, the
// version, the first header's locators of the header, classes and object map again, and the handles of the
// handle seed, the control objects and the main dictionaries, then a CRC of the bytes before it (as the
// independent reader checks it).
TEST_F(DwgWriteTest, TheSecondHeaderRepeatsTheLocatorsAndNamesTheTables) {
  OdDbDatabasePtr db = KitFixtures::tables(host);
  const std::string file = writeDwg(db.get());
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
  const auto rl = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                                      (std::uint32_t(data[at + 3]) << 24));
  };
  ASSERT_EQ(rl(0x15), 5u);
  std::pair<std::uint32_t, std::uint32_t> loc[5];
  for (std::size_t i = 0; i < 5; ++i) loc[i] = {rl(0x19 + i * 9 + 1), rl(0x19 + i * 9 + 5)};
  const std::size_t at = std::size_t(loc[2].first) + loc[2].second;
  ASSERT_LE(at + 36, file.size());
  ASSERT_EQ(std::memcmp(data + at, kitdwg::kSecondHeaderStart, 16), 0);
  const std::uint32_t size = rl(at + 16);
  ASSERT_LE(at + 32 + size, file.size());
  EXPECT_EQ(std::memcmp(data + at + 16 + size, kitdwg::kSecondHeaderEnd, 16), 0);
  EXPECT_EQ(loc[4].first, at + 32 + size) << "the template section follows";

  kitdwg::BitReader r(data + at + 16, size);
  EXPECT_EQ(r.readRL(), size);
  EXPECT_EQ(static_cast<std::uint32_t>(r.readBL()), at);
  std::string version;
  for (int i = 0; i < 11; ++i) version += static_cast<char>(r.readRC());
  EXPECT_EQ(version, std::string("AC1015\0\0\0\0\0", 11));
  (void)r.readRC();  // maintenance release
  (void)r.readRC();
  (void)r.readBS();
  EXPECT_EQ(r.readRS(), db->getDWGCODEPAGE());
  ASSERT_EQ(r.readBS(), 5);
  for (unsigned i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.readRC(), i);
    const auto seeker = static_cast<std::uint32_t>(r.readBL());
    const auto length = static_cast<std::uint32_t>(r.readBL());
    if (i < 3) {
      EXPECT_EQ(seeker, loc[i].first);
      EXPECT_EQ(length, loc[i].second);
    }
  }
  OdDbDatabasePtr back = read(file);
  OdDbDictionaryPtr nod = OdDbDictionary::cast(back->getNamedObjectsDictionaryId().openObject());
  ASSERT_FALSE(nod.isNull());
  const std::uint64_t expected[] = {back->handseed().value(),
                                    back->getBlockTableId().getHandle().value(),
                                    back->getLayerTableId().getHandle().value(),
                                    back->getTextStyleTableId().getHandle().value(),
                                    back->getLinetypeTableId().getHandle().value(),
                                    back->getViewTableId().getHandle().value(),
                                    back->getUCSTableId().getHandle().value(),
                                    back->getViewportTableId().getHandle().value(),
                                    back->getRegAppTableId().getHandle().value(),
                                    back->getDimStyleTableId().getHandle().value(),
                                    0,  // the viewport entity header control, which the kit does not keep
                                    back->getNamedObjectsDictionaryId().getHandle().value(),
                                    nod->getAt(u"ACAD_MLINESTYLE").getHandle().value(),
                                    nod->getAt(u"ACAD_GROUP").getHandle().value()};
  ASSERT_EQ(r.readBS(), 14);
  for (unsigned i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    const unsigned bytes = r.readRC();
    EXPECT_EQ(r.readRC(), i);
    std::uint64_t handle = 0;
    for (unsigned k = 0; k < bytes; ++k) handle = (handle << 8) | r.readRC();
    if (expected[i]) {
      EXPECT_EQ(handle, expected[i]);
    }
    EXPECT_NE(handle, 0u);
  }
  // The CRC starts on the next whole byte and covers the bytes from the size on.
  const std::size_t whole = (r.bitPosition() + 7) / 8;
  r.setBitPosition(whole * 8);
  EXPECT_EQ(r.readRS(), kitdwg::crc16(data + at + 16, whole, 0xC0C1));
}

//! The sample drawings the kit reads: every DXF file and the AC1015 DWG files.
std::vector<std::filesystem::path> samples() {
  std::vector<std::filesystem::path> out;
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) return out;
  for (const char* folder : {"/dwg", "/dxf"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root + folder)) {
      const std::filesystem::path& p = entry.path();
      if (p.extension() == ".dxf" || (p.extension() == ".dwg" && fileBytes(p).compare(0, 6, "AC1015") == 0)) {
        out.push_back(p);
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every sample drawing written as DWG reads back to the dump it had, and the independent reader
// (tools/kit/validate_dwg.mjs; native builds, where Node runs) reads the written files of the samples and
// of the fixtures without any error and sees their entities as the kit does: type, handle, layer, colour,
// main point and text.
TEST_F(DwgWriteTest, SamplesComeBackFromTheirDwgFiles) {
  const std::vector<std::filesystem::path> files = samples();
  if (files.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv_dwg_write_test_" + std::to_string(std::random_device{}()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const OdDb::DwgVersion version : kWrittenVersions) {
    const std::string tag = "v" + std::to_string(version);
    int written = 0;
    for (const std::filesystem::path& file : files) {
      SCOPED_TRACE(file.filename().string() + " as version " + std::to_string(version));
      OdDbDatabasePtr db;
      try {
        db = host.readFile(OdString::fromUtf8(file.string()), false, true);
      } catch (const OdError&) {
        continue;  // samples the kit refuses (older versions, damage beyond repair)
      }
      std::string bytes;
      ASSERT_NO_THROW(bytes = writeDwg(db.get(), version));
      OdDbDatabasePtr back;
      ASSERT_NO_THROW(back = read(bytes));
      EXPECT_EQ(compareRoundTrip(kitDump(db.get()), kitDump(back.get()), version), 0);
      std::ofstream(folder / (file.filename().string() + "." + tag + ".dwg"), std::ios::binary) << bytes;
      ++written;
    }
    EXPECT_GE(written, 20);
    // The fixtures hold every class the writer carries: the independent reader sees them too.
    for (const auto& [name, make] : fixtures()) {
      OdDbDatabasePtr db = make(host);
      std::ofstream(folder / ("fixture " + std::string(name) + "." + tag + ".dwg"), std::ios::binary)
          << writeDwg(db.get(), version);
    }
  }
#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DWG_VALIDATOR)
  std::string output;
  EXPECT_TRUE(independentReaderAgrees(folder, output));
  std::printf("%s", output.c_str());
#endif
  if (!HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
