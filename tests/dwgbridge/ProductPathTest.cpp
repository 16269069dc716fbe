// The product's own path through the bridge: a drawing read through the drawing library's file entry
// point and saved again keeps its entities with their handles, writes no handle of the program's
// temporary range, and names in its audit (the kit's trace, "Transfer: ...") what it could not carry
// as it was; an entity whose extension dictionary the file names but lacks is kept.
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvBridgePaths.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeVector3d.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdRxClass.h"

#include "tests/dwgbridge/BridgeTestKit.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bridgetest::host;
using bridgetest::newKitDatabase;
using bridgetest::writeDxf;

constexpr std::int32_t kReadAll = 0x01FFFF;

std::vector<CString>* g_trace = nullptr;

void collect(const OdChar* text) {
  if (g_trace && text) {
    CString line(text);
    line.TrimRight(u"\r\n");
    g_trace->push_back(line);
  }
}

void drop(const OdChar*) {}

//! The kit's trace lines while it lives.
class TraceLog {
 public:
  TraceLog() {
    g_trace = &m_lines;
    odSetTraceFunc(&collect);
  }
  ~TraceLog() {
    odSetTraceFunc(&drop);
    g_trace = nullptr;
  }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;
  //! Whether a line holds `text`.
  bool has(const CString& text) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const CString& l) { return l.Find(text) >= 0; });
  }
  const std::vector<CString>& lines() const { return m_lines; }

 private:
  std::vector<CString> m_lines;
};

CString joined(const std::vector<CString>& lines) {
  CString all;
  for (const CString& line : lines) {
    all += line + u"\n";
  }
  return all;
}

Kcad::ErrorStatus readThroughLibrary(KcDbDatabase& db, const CString& path) {
  return db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, kReadAll, nullptr, 0, nullptr, false,
                                  nullptr);
}

//! The handles of the program's model-space entities (hexadecimal, as the files write them).
std::set<std::string> programHandles(KcDbDatabase& db) {
  std::set<std::string> handles;
  for (const KcDbObjectId& id : bridgetest::entitiesOf(db.modelSpace())) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbHandle handle;
    entity->getAcDbHandle(handle);
    XCHAR text[KcDbHandle::kTextBufferLength] = {};
    handle.getIntoAsciiBuffer(text);
    handles.insert(CString(text).ToUtf8().GetString());
  }
  return handles;
}

//! The handles of the kit's model-space entities of a file read strictly.
std::set<std::string> kitHandles(const CString& path) {
  OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(path), false, false);
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  std::set<std::string> handles;
  for (const OdDbObjectId& id : space->entityIds()) {
    handles.insert(std::string(id.getHandle().ascii().toUtf8().view()));
  }
  return handles;
}

//! The handles of the model and paper space block records of a file read strictly, by name.
std::map<std::string, std::string> spaceHandles(const CString& path) {
  OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(path), false, false);
  OdDbSymbolTablePtr blocks = kit->getBlockTableId().safeOpenObject();
  std::map<std::string, std::string> handles;
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbSymbolTableRecordPtr record = id.safeOpenObject();
    const std::string name(record->getName().toUtf8().view());
    if (name.rfind("*Model_Space", 0) == 0 || name.rfind("*Paper_Space", 0) == 0)
      handles[name] = std::string(id.getHandle().ascii().toUtf8().view());
  }
  return handles;
}

//! The handles of the records of every symbol table of a file read strictly, by table and name.
std::map<std::string, std::string> recordHandles(const CString& path) {
  OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(path), false, false);
  std::map<std::string, std::string> handles;
  const std::pair<const char*, OdDbObjectId> tables[] = {
      {"layer", kit->getLayerTableId()},     {"linetype", kit->getLinetypeTableId()},
      {"style", kit->getTextStyleTableId()}, {"dimstyle", kit->getDimStyleTableId()},
      {"appid", kit->getRegAppTableId()},    {"vport", kit->getViewportTableId()},
      {"view", kit->getViewTableId()},       {"ucs", kit->getUCSTableId()},
      {"block", kit->getBlockTableId()}};
  for (const auto& [table, tableId] : tables) {
    OdDbSymbolTablePtr records = tableId.safeOpenObject();
    for (const OdDbObjectId& id : records->recordIds()) {
      OdDbSymbolTableRecordPtr record = id.safeOpenObject();
      std::string name(record->getName().toUtf8().view());
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      if (name.rfind("*D", 0) == 0 || name.rfind("*U", 0) == 0 || name.rfind("*T", 0) == 0) continue;  // renamed
      handles[std::string(table) + " " + name] = std::string(id.getHandle().ascii().toUtf8().view());
    }
  }
  return handles;
}

//! Every handle of the kit database of a file read strictly: none may lie past 32 bits.
OdUInt64 largestHandle(const CString& path) {
  OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(path), false, false);
  return kit->handseed().value();
}

//! The handle of `id` in hexadecimal, as the files write it.
std::string handleText(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  KcDbHandle handle;
  entity->getAcDbHandle(handle);
  XCHAR text[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(text);
  return CString(text).ToUtf8().GetString();
}

//! One drawn part of a multileader: its kind ("LINE", "ARROW", "MTEXT"), numbers and text.
struct DrawnPart {
  std::string kind;
  std::vector<double> numbers;  //!< LINE: start and end (x, y); ARROW: tip (x, y) and size; MTEXT: place, height
  std::string text;
};

//! What ezdxf's own multileader renderer draws of each multileader of `file`, by handle: lines, arrows
//! (their tip and size) and texts.
std::vector<std::pair<std::string, DrawnPart>> ezdxfMultileaderParts(const std::string& file) {
  const std::string script =
      "import sys, ezdxf\n"
      "from ezdxf.render import mleader\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('MULTILEADER'):\n"
      "  for v in mleader.RenderEngine(e, d).run():\n"
      "    t = v.dxftype()\n"
      "    if t == 'LINE': print('LINE', e.dxf.handle, repr(v.dxf.start.x), repr(v.dxf.start.y), repr(v.dxf.end.x), "
      "repr(v.dxf.end.y))\n"
      "    elif t == 'INSERT': print('ARROW', e.dxf.handle, repr(v.dxf.insert.x), repr(v.dxf.insert.y), "
      "repr(v.dxf.xscale))\n"
      "    elif t == 'MTEXT': print('MTEXT', e.dxf.handle, repr(v.dxf.insert.x), repr(v.dxf.insert.y), "
      "repr(v.dxf.char_height), v.text)\n";
  std::string output;
  EXPECT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + file + "' 2>/dev/null", output), 0)
      << output;
  std::vector<std::pair<std::string, DrawnPart>> parts;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    DrawnPart part;
    std::string handle;
    words >> part.kind >> handle;
    if (part.kind != "LINE" && part.kind != "ARROW" && part.kind != "MTEXT") continue;  // the renderer's notes
    const int count = part.kind == "LINE" ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      double value = 0.0;
      words >> value;
      part.numbers.push_back(value);
    }
    std::getline(words >> std::ws, part.text);
    parts.emplace_back(handle, part);
  }
  return parts;
}

//! The parts of the program proxy `id`, in the form of ezdxfMultileaderParts.
std::vector<DrawnPart> proxyParts(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbProxyEntity> proxy(id, KcDb::kForRead);
  std::vector<KcDbObjectId> ids;
  proxy->GetEnttityIds(ids);
  std::vector<DrawnPart> parts;
  for (const KcDbObjectId& partId : ids) {
    KcDbObjectPointer<KcDbEntity> part(partId, KcDb::kForRead);
    if (part.openStatus() != Kcad::eOk) continue;
    if (const auto* line = KcDbLine::cast(part.object())) {
      const KcGePoint3d a = line->startPoint(), b = line->endPoint();
      parts.push_back({"LINE", {a.x, a.y, b.x, b.y}, ""});
    } else if (const auto* solid = KcDbSolid::cast(part.object())) {
      KcGePoint3d tip, left, right;
      solid->getPointAt(0, tip);
      solid->getPointAt(1, left);
      solid->getPointAt(2, right);
      const double size = std::hypot((left.x + right.x) / 2 - tip.x, (left.y + right.y) / 2 - tip.y);
      parts.push_back({"ARROW", {tip.x, tip.y, size}, ""});
    } else if (const auto* text = KcDbMText::cast(part.object())) {
      const KcGePoint3d at = text->location();
      parts.push_back({"MTEXT", {at.x, at.y, text->textHeight()}, text->contents().ToUtf8().GetString()});
    } else {
      parts.push_back({"OTHER", {}, ""});
    }
  }
  return parts;
}

class ProductPath : public ::testing::Test {
 protected:
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvProductPath")};

  //! Saves `db` through the library as AC1015 DWG (`dwg`) or DXF; the reason in the failure message.
  void save(KcDbDatabase& db, const CString& path, bool dwg) {
    ASSERT_EQ(db.saveAs(path.GetString(), nullptr, nullptr, 23, static_cast<KcDb::SaveType>(dwg ? 0 : 1)), Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
  }
};

// A file without its OBJECTS section names extension dictionaries it does not hold. Appended entities
// belong to the database: the failure to open their dictionary must neither free them (a use after free
// under the sanitizer) nor drop them.
TEST_F(ProductPath, EntitiesWhoseExtensionDictionaryIsMissingAreKeptAndNamed) {
  const std::string body =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n400\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n5\n2A\n102\n{ACAD_XDICTIONARY\n360\n2F0\n102\n}\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n"
      "10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
      "0\nMTEXT\n5\n2B\n102\n{ACAD_XDICTIONARY\n360\n2F1\n102\n}\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n"
      "10\n1\n20\n1\n30\n0\n40\n2.5\n41\n20\n71\n1\n1\nNote\n"
      "0\nCIRCLE\n5\n2C\n102\n{ACAD_XDICTIONARY\n360\n2F2\n102\n}\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n"
      "10\n3\n20\n3\n30\n0\n40\n1.5\n"
      "0\nENDSEC\n0\nEOF\n";
  const CString path = m_folder.file(u"no_objects.dxf");
  bridgetest::writeBytes(path, body);
  KcDbDatabase db(true, true);
  {
    TraceLog trace;
    ASSERT_EQ(readThroughLibrary(db, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_TRUE(trace.has(u"Transfer: LINE kept without its extension dictionary (No object with handle 2F0): 1"))
        << joined(trace.lines()).ToUtf8();
    EXPECT_TRUE(trace.has(u"Transfer: MTEXT kept without its extension dictionary")) << joined(trace.lines()).ToUtf8();
  }
  EXPECT_EQ(programHandles(db), (std::set<std::string>{"2A", "2B", "2C"}));
  const CString dwg = m_folder.file(u"back.dwg");
  save(db, dwg, true);
  EXPECT_EQ(kitHandles(dwg), (std::set<std::string>{"2A", "2B", "2C"}));
}

// The handles of a sample drawing's entities, of its model and paper space block records and of every
// table record (the default ones too) survive a read and a save in both forms, and a second round trip.
TEST_F(ProductPath, ASampleKeepsEveryEntityHandleThroughTwoRoundTrips) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  for (const char* file : {"/dwg/2000_entities-2d.dxf", "/dwg/sample_2000.dwg"}) {
    SCOPED_TRACE(file);
    const CString source = kvtest::FromFsPath(root + file);
    const std::set<std::string> want = kitHandles(source);
    ASSERT_FALSE(want.empty());
    const std::map<std::string, std::string> spaces = spaceHandles(source);
    ASSERT_GE(spaces.size(), 2u);
    const std::map<std::string, std::string> records = recordHandles(source);
    ASSERT_GE(records.count("layer 0"), 1u);
    CString from = source;
    for (int round = 0; round < 2; ++round) {
      KcDbDatabase db(true, true);
      ASSERT_EQ(readThroughLibrary(db, from), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
      EXPECT_EQ(programHandles(db), want);
      const CString dwg = m_folder.file(round == 0 ? u"once.dwg" : u"twice.dwg");
      const CString dxf = m_folder.file(round == 0 ? u"once.dxf" : u"twice.dxf");
      save(db, dwg, true);
      save(db, dxf, false);
      EXPECT_EQ(kitHandles(dwg), want);
      EXPECT_EQ(kitHandles(dxf), want);
      EXPECT_EQ(spaceHandles(dwg), spaces);
      EXPECT_EQ(spaceHandles(dxf), spaces);
      // Every record of the source, those of the default contents too, keeps its handle; not yet the
      // program's own layer "0", its "Standard" text and dimension styles and the unnamed shape style.
      const std::set<std::string> notKeptYet = {"layer 0", "style STANDARD", "style ", "dimstyle STANDARD"};
      for (const CString& written : {dwg, dxf}) {
        const std::map<std::string, std::string> kept = recordHandles(written);
        for (const auto& [record, handle] : records) {
          if (notKeptYet.count(record)) continue;
          const auto found = kept.find(record);
          EXPECT_TRUE(found != kept.end() && found->second == handle)
              << record << " " << handle << " -> " << (found == kept.end() ? "none" : found->second);
        }
      }
      from = dwg;
    }
  }
}

// The parts of a proxy take handles of the program's temporary range; a save gives every object it
// writes a handle of the file's own space. A kit entity of a class without a converter is kept as a
// proxy and named, on the read and on the write that cannot carry it; a 3D solid is kept whole and
// written back as itself under its handle.
TEST_F(ProductPath, ProxiesAndClassesWithoutAConverterAreKeptOrNamed) {
  OdDbDatabasePtr kit = newKitDatabase();
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(4, 2, 0));
  space->appendOdDbEntity(line.get());
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  space->appendOdDbEntity(solid.get());
  const std::string solidHandle(solid->objectId().getHandle().ascii().toUtf8().view());
  OdDbUnsupportedEntityPtr light = OdDbUnsupportedEntity::createObject();
  light->setDxfName(u"LIGHT");
  space->appendOdDbEntity(light.get());
  const CString path = m_folder.file(u"solid.dxf");
  writeDxf(kit.get(), path);

  KcDbDatabase db(true, true);
  {
    TraceLog trace;
    ASSERT_EQ(readThroughLibrary(db, path), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_TRUE(trace.has(u"Transfer: 3DSOLID read as a proxy that keeps its data (written back as itself): 1"))
        << joined(trace.lines()).ToUtf8();
    EXPECT_TRUE(trace.has(u"Transfer: LIGHT read as an empty proxy (nothing of it is taken): 1"))
        << joined(trace.lines()).ToUtf8();
  }
  EXPECT_EQ(programHandles(db).count(solidHandle), 1u);

  // A program proxy with a part of the temporary range, as a read's proxy graphics make them.
  {
    KcDbObjectPointer<KcDbBlockTableRecord> model(db.modelSpace(), KcDb::kForWrite);
    auto* proxy = new KcDbProxyEntity;
    ASSERT_EQ(model->appendAcDbEntity(proxy), Kcad::eOk);
    KvSetAllocTempObjectMaxHandle temporary(&db);
    auto* part = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
    ASSERT_EQ(proxy->GetProxyImp()->AddEnt(part), Kcad::eOk);
    KcDbHandle partHandle;
    part->getAcDbHandle(partHandle);
    EXPECT_GE(partHandle.high(), 15u);
    part->close();
    proxy->close();
  }
  const CString dwg = m_folder.file(u"solid.dwg");
  {
    TraceLog trace;
    save(db, dwg, true);
    EXPECT_TRUE(trace.has(u"Transfer: LIGHT (a proxy without parts) left out: 1")) << joined(trace.lines()).ToUtf8();
    EXPECT_FALSE(trace.has(u"3DSOLID")) << joined(trace.lines()).ToUtf8();
    EXPECT_TRUE(trace.has(u"Transfer: ACAD_PROXY_ENTITY written as INSERT of an anonymous block of its parts: 1"))
        << joined(trace.lines()).ToUtf8();
  }
  EXPECT_LT(largestHandle(dwg), 0x100000000ull);
  OdDbDatabasePtr back = host()->readFile(KvBridgePaths::KitPath(dwg), false, false);
  EXPECT_FALSE(OdDb3dSolid::cast(back->getOdDbObjectId(OdDbHandle(std::stoull(solidHandle, nullptr, 16))).openObject())
                   .isNull());
}

// The 3D solid and the regions of a sample come back from the product's DWG and DXF saves as themselves,
// under their handles, with the modeller data they were read with, also after a second round trip.
TEST_F(ProductPath, SampleSolidsAndRegionsKeepTheirModellerData) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const CString source = kvtest::FromFsPath(root + "/dwg/example_2000.dxf");
  const auto modellerData = [](const CString& file) {
    std::map<std::string, std::string> data;
    OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(file), false, false);
    OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : space->entityIds()) {
      OdSmartPtr<OdDbAcisEntity> acis = OdDbAcisEntity::cast(id.openObject());
      if (acis.isNull()) continue;
      const OdBinaryData& bytes = acis->acisData();
      data[std::string(acis->isA()->dxfName().toUtf8().view()) + " " +
           std::string(id.getHandle().ascii().toUtf8().view())] =
          std::string(reinterpret_cast<const char*>(bytes.asArrayPtr()), bytes.size());
    }
    return data;
  };
  const std::map<std::string, std::string> want = modellerData(source);
  ASSERT_EQ(want.size(), 3u);  // one 3D solid, two regions
  CString from = source;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    KcDbDatabase db(true, true);
    ASSERT_EQ(readThroughLibrary(db, from), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    const CString dwg = m_folder.file(round == 0 ? u"solids.dwg" : u"solids2.dwg");
    const CString dxf = m_folder.file(round == 0 ? u"solids.dxf" : u"solids2.dxf");
    save(db, dwg, true);
    save(db, dxf, false);
    EXPECT_EQ(modellerData(dwg), want);
    EXPECT_EQ(modellerData(dxf), want);
    from = dwg;
  }
  // A region moved in the program no longer matches its data: it is written as its moved edges.
  KcDbDatabase db(true, true);
  ASSERT_EQ(readThroughLibrary(db, source), Kcad::eOk);
  for (const KcDbObjectId& id : bridgetest::entitiesOf(db.modelSpace())) {
    if (handleText(id) != "176") continue;
    KcDbObjectPointer<KcDbEntity> region(id, KcDb::kForWrite);
    ASSERT_EQ(region->transformBy(KcGeMatrix3d::translation(KcGeVector3d(100, 0, 0))), Kcad::eOk);
  }
  const CString moved = m_folder.file(u"moved.dwg");
  save(db, moved, true);
  std::map<std::string, std::string> rest = want;
  rest.erase("REGION 176");
  EXPECT_EQ(modellerData(moved), rest);
  OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(moved), false, false);
  EXPECT_FALSE(OdDbBlockReference::cast(kit->getOdDbObjectId(OdDbHandle(0x176)).openObject()).isNull());
}

// The regions of a sample are drawn by their edges: each region's lines run between the points its
// modeller data names (as ezdxf hands the data out), each point the end of two lines, a closed outline.
TEST_F(ProductPath, SampleRegionsAreDrawnByTheirEdges) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-ezdxf is not installed";
  }
  const std::string file = root + "/dwg/example_2000.dxf";
  const std::string script =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('REGION'):\n"
      "  for line in e.acis_data:\n"
      "    w = line.split()\n"
      "    if w and w[0] == 'point': print(e.dxf.handle, repr(float(w[-4])), repr(float(w[-3])))\n";
  std::string output;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + script + "\" '" + file + "' 2>/dev/null", output), 0);
  std::map<std::string, std::vector<std::pair<double, double>>> corners;
  std::istringstream lines(output);
  for (std::string handle; lines >> handle;) {
    double x = 0.0, y = 0.0;
    lines >> x >> y;
    corners[handle].emplace_back(x, y);
  }
  ASSERT_EQ(corners.size(), 2u);
  KcDbDatabase db(true, true);
  ASSERT_EQ(readThroughLibrary(db, kvtest::FromFsPath(file)), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
  for (const auto& [handle, points] : corners) {
    SCOPED_TRACE(handle);
    KcDbObjectId proxy;
    for (const KcDbObjectId& id : bridgetest::entitiesOf(db.modelSpace())) {
      if (handleText(id) == handle) proxy = id;
    }
    ASSERT_FALSE(proxy.isNull());
    const std::vector<DrawnPart> parts = proxyParts(proxy);
    ASSERT_EQ(parts.size(), points.size());  // a polygon: as many edges as corners
    std::vector<int> ends(points.size(), 0);
    for (const DrawnPart& part : parts) {
      ASSERT_EQ(part.kind, "LINE");
      for (int end = 0; end < 2; ++end) {
        const double x = part.numbers[static_cast<std::size_t>(2 * end)];
        const double y = part.numbers[static_cast<std::size_t>(2 * end + 1)];
        const auto at = std::find_if(points.begin(), points.end(), [&](const std::pair<double, double>& p) {
          return std::fabs(p.first - x) < 1e-9 && std::fabs(p.second - y) < 1e-9;
        });
        ASSERT_NE(at, points.end()) << x << "," << y;
        ++ends[static_cast<std::size_t>(at - points.begin())];
      }
    }
    for (int count : ends) EXPECT_EQ(count, 2);
  }
}

// An entity the kit keeps as raw data (a sample's light) comes back from a DXF save as itself, under its
// handle, with the bytes it was read with; ezdxf reads it there. An AC1015 DWG cannot hold it: the save
// names it.
TEST_F(ProductPath, SampleRawEntitiesComeBackFromDxfSaves) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const CString source = kvtest::FromFsPath(root + "/dwg/example_2000.dxf");
  const auto rawData = [](const CString& file) {
    std::map<std::string, std::string> data;
    OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(file), false, false);
    OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
    for (const OdDbObjectId& id : space->entityIds()) {
      OdDbUnsupportedEntityPtr raw = OdDbUnsupportedEntity::cast(id.openObject());
      if (raw.isNull()) continue;
      const OdBinaryData& bytes = raw->rawData();
      data[std::string(raw->dxfName().toUtf8().view()) + " " + std::string(id.getHandle().ascii().toUtf8().view())] =
          std::string(reinterpret_cast<const char*>(bytes.asArrayPtr()), bytes.size());
    }
    return data;
  };
  const std::map<std::string, std::string> want = rawData(source);
  ASSERT_EQ(want.size(), 1u);
  ASSERT_EQ(want.begin()->first.rfind("LIGHT ", 0), 0u);
  KcDbDatabase db(true, true);
  {
    TraceLog trace;
    ASSERT_EQ(readThroughLibrary(db, source), Kcad::eOk) << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_TRUE(trace.has(u"Transfer: LIGHT read as a proxy that keeps its data (written back as itself): 1"))
        << joined(trace.lines()).ToUtf8();
  }
  const CString dxf = m_folder.file(u"raw.dxf");
  ASSERT_EQ(db.saveAs(dxf.GetString(), nullptr, nullptr, 33, static_cast<KcDb::SaveType>(1)), Kcad::eOk)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  EXPECT_EQ(rawData(dxf), want);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") == 0) {
    const std::string handle = want.begin()->first.substr(6);
    std::string output;
    EXPECT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n"
                                 "print(d.entitydb[sys.argv[2]].dxftype())\" '" +
                                     kvtest::FsPath(dxf).string() + "' " + handle + " 2>/dev/null",
                                 output),
              0);
    EXPECT_EQ(output, "LIGHT\n");
  }
  const CString dwg = m_folder.file(u"raw.dwg");
  TraceLog trace;
  save(db, dwg, true);
  EXPECT_TRUE(trace.has(u"LIGHT")) << joined(trace.lines()).ToUtf8();
}

// A multileader of a sample DXF drawing is read as a proxy of what it draws: its leader lines, arrows and
// text, where ezdxf's own renderer of multileaders puts them; saved as DWG the parts stay together in the
// anonymous block of the proxy's reference.
TEST_F(ProductPath, SampleMultileadersDrawTheirLeadersArrowsAndText) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3-ezdxf is not installed";
  }
  for (const char* file : {"/dwg/2000_Leader.dxf", "/dwg/example_2000.dxf"}) {
    SCOPED_TRACE(file);
    const std::vector<std::pair<std::string, DrawnPart>> expected = ezdxfMultileaderParts(root + file);
    ASSERT_FALSE(expected.empty());
    KcDbDatabase db(true, true);
    ASSERT_EQ(readThroughLibrary(db, kvtest::FromFsPath(root + file)), Kcad::eOk)
        << Kv::ErrObj().Get().ToUtf8().GetString();
    KcDbObjectId proxy;
    for (const KcDbObjectId& id : bridgetest::entitiesOf(db.modelSpace())) {
      if (handleText(id) == expected.front().first) proxy = id;
    }
    ASSERT_FALSE(proxy.isNull());
    std::vector<DrawnPart> ours = proxyParts(proxy);
    ASSERT_EQ(ours.size(), expected.size());
    for (const auto& [handle, want] : expected) {
      SCOPED_TRACE(want.kind + " " + want.text);
      const auto found = std::find_if(ours.begin(), ours.end(), [&](const DrawnPart& got) {
        if (got.kind != want.kind || got.text != want.text || got.numbers.size() != want.numbers.size()) return false;
        for (std::size_t i = 0; i < got.numbers.size(); ++i) {
          if (std::fabs(got.numbers[i] - want.numbers[i]) > 1e-9 * (1.0 + std::fabs(want.numbers[i]))) return false;
        }
        return true;
      });
      EXPECT_NE(found, ours.end());
      if (found != ours.end()) ours.erase(found);
    }

    const CString dwg = m_folder.file(u"multileader.dwg");
    save(db, dwg, true);
    OdDbDatabasePtr kit = host()->readFile(KvBridgePaths::KitPath(dwg), false, false);
    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(
        kit->getOdDbObjectId(OdDbHandle(std::stoull(expected.front().first, nullptr, 16))).openObject());
    ASSERT_FALSE(insert.isNull());
    OdDbBlockTableRecordPtr block = insert->blockTableRecord().safeOpenObject();
    EXPECT_EQ(block->entityIds().size(), expected.size());
  }
}

}  // namespace
