// The DWF export and import modules.
#include "dwgbridge/export/KvDwfModules.h"

#include "dwgbridge/export/KvDwfPackage.h"
#include "dwgbridge/export/KvExportSource.h"
#include "dwgbridge/export/KvPdfExporter.h"
#include "dwgbridge/export/KvW2dStream.h"

#include "drawing/database/KcDbDatabase.h"

#include "kit/OdCmColor.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbText.h"
#include "kit/OdError.h"
#include "kit/OdGeArrays.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxModule.h"
#include "kit/OdRxSystemServices.h"
#include "kit/OdRxVariantValue.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Writes one layout as a DWF page and turns a DWF file's picture into kit entities. An export
// paints the drawing paired with the kit database into a stream held in memory, has KvDwfPackage
// wrap it and only then opens the target file, so the pair must be registered with KvExportSource
// while exportDwf runs. An import parses the whole file into a KvDwfPicture before it touches the
// database. Its inputs and its one result travel through the same property dictionary, which the
// caller fills before import and reads after it.
const OdChar* const kExportModuleName = u"TD_Dwf7Export";
const OdChar* const kImportModuleName = u"TD_Dwf7Import";
//! A grid unit is this many millimetres of paper.
constexpr double kPaperPerUnit = 0.001;
//! Grid units of one hundredth of a millimetre of lineweight.
constexpr double kUnitsPerLineweight = 0.01 / kPaperPerUnit;
//! The grid a drawing area that is not a size falls back to.
constexpr double kFallbackWidth = 36000.0, kFallbackHeight = 24000.0;
//! The largest DWF file read.
constexpr OdUInt64 kLargestFile = OdUInt64{1} << 30;

// Both comparisons are false for NaN, so NaN takes the fallback just as 0, negative sizes and
// 2.0e9 do. The upper bound keeps the size within a signed 32-bit grid coordinate.
double sizeOr(double value, double fallback) { return value > 0.0 && value < 2.0e9 ? value : fallback; }

// Drops the top byte, which is no part of a COLORREF colour: 0xFF102030 becomes 0x102030.
COLORREF colourOf(OdUInt32 background) { return background & 0xFFFFFF; }

// The file is opened outside the try block, so a path that cannot be opened is not removed by the
// handler below.
void writeAll(const OdString& path, const std::string& bytes) {
  OdStreamBufPtr out =
      odrxSystemServices()->createFile(path, OdSys::kFileWrite, OdSys::kShareDenyNo, OdSys::kCreateAlways);
  try {
    // putBytes takes a 32-bit count, so longer content has to be split. With chunks of 16 MiB, 40
    // MiB go out as 16, 16 and 8.
    constexpr std::size_t kChunk = 1u << 24;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      out->putBytes(bytes.data() + at, static_cast<OdUInt32>(std::min(kChunk, bytes.size() - at)));
    }
  } catch (...) {
    // What was written of it goes: no partial file is left.
    out.release();
    // The overload with an error code does not throw when the removal fails, so the caller still
    // gets the write's own exception.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(std::u16string(path.c_str())), ignored);
    throw;
  }
}

std::string readAll(const OdString& path) {
  OdStreamBufPtr in =
      odrxSystemServices()->createFile(path, OdSys::kFileRead, OdSys::kShareDenyNo, OdSys::kOpenExisting);
  const OdUInt64 length = in->length();
  // Checked before the buffer is allocated. The limit also keeps the length within the 32-bit
  // count of getBytes: exactly 1 GiB passes, one byte more throws.
  if (length > kLargestFile) {
    throw OdError(eInvalidInput, u"The DWF file is too large");
  }
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // An empty file gives an empty string, which KvDwfPackage::Read then turns down for its missing
  // header.
  if (length > 0) {
    in->getBytes(bytes.data(), static_cast<OdUInt32>(length));
  }
  return bytes;
}

OdCmColor trueColour(COLORREF colour) {
  OdCmColor result;
  result.setRGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return result;
}

// A missing property and one of another type both give an empty string, which import treats as no
// path.
OdString textProperty(const OdRxDictionaryPtr& properties, const OdChar* name) {
  OdRxVariantValuePtr value = OdRxVariantValue::cast(properties->getAt(name).get());
  return value.isNull() || value->type() != OdRxVariantValue::kString ? OdString() : value->getString();
}

// Each vertex gets a bulge of 0, which makes every side straight; the two arrays must stay equally
// long.
void addRing(OdDbHatch* hatch, const std::vector<KcGePoint2d>& points, bool first) {
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  for (const KcGePoint2d& p : points) {
    vertices.append(OdGePoint2d(p.x, p.y));
    bulges.append(0.0);
  }
  hatch->appendLoop(first ? OdDbHatch::kExternal | OdDbHatch::kPolyline : OdDbHatch::kPolyline, vertices, bulges);
}

//! The paths from `at` on: a stroke as a polyline, a fill's rings (the following paths of its number) as
//! one solid hatch, whose loops fill by the even-odd rule. Returns the index after what it used.
std::size_t addPaths(const std::vector<KvDwfPath>& paths, std::size_t at, OdDbBlockTableRecord* space,
                     OdDbDatabase* database) {
  const KvDwfPath& path = paths[at];
  // A filled path of fewer than three points encloses nothing and goes on to the polyline branch.
  if (path.filled && path.points.size() >= 3) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setDatabaseDefaults(database);
    hatch->setPattern(OdDbHatch::kPreDefined, u"SOLID");
    addRing(hatch.get(), path.points, true);
    std::size_t next = at + 1;
    // A negative fill number marks a ring that stands alone. With the numbers 5, 5, 5, 7 and `at`
    // 0, the first three paths become one hatch and 3 is returned. Rings too short to enclose an
    // area are left out of the hatch but still passed over, so they are not drawn again as lines.
    while (path.fill >= 0 && next < paths.size() && paths[next].fill == path.fill) {
      if (paths[next].points.size() >= 3) {
        addRing(hatch.get(), paths[next].points, false);
      }
      ++next;
    }
    hatch->setColor(trueColour(path.colour));
    space->appendOdDbEntity(hatch);
    return next;
  }
  OdDbPolylinePtr line = OdDbPolyline::createObject();
  line->setDatabaseDefaults(database);
  for (const KcGePoint2d& p : path.points) {
    line->addVertexAt(line->numVerts(), OdGePoint2d(p.x, p.y));
  }
  // Set after setDatabaseDefaults, which would otherwise replace the colour with the database's
  // current one.
  line->setColor(trueColour(path.colour));
  space->appendOdDbEntity(line);
  return at + 1;
}

class KvDwfExportModule : public OdDwfExportModule {
 public:
  OdDwfExporterPtr create() override { return OdDwfExporterPtr(new KvDwfExporter); }
};

class KvDwfImportModule : public OdDwfImportModule {
 public:
  OdDwfImportPtr create() override { return OdDwfImportPtr(new KvDwfImporter); }
};

OdRxModule* newExportModule() { return new KvDwfExportModule; }
OdRxModule* newImportModule() { return new KvDwfImportModule; }

}  // namespace

void KvDwfExporter::exportDwf(const DwfExportParams& params) {
  if (!params.pDb || params.sDwfFileName.isEmpty()) {
    throw OdError(eInvalidInput, u"No drawing or no file name for the DWF export");
  }
  // Looked up by the address of the kit database; the newest pair registered for it wins.
  KcDbDatabase* database = KvExportSource::ProgramOf(params.pDb);
  if (!database) {
    throw OdError(eInvalidInput, u"The drawing the kit copy was made from is not known");
  }
  const OdString layout = params.pageData.empty() ? OdString(u"Model") : params.pageData[0].sLayout;
  // Each side falls back by itself: an xSize of 0 with a ySize of 480000 gives a grid of 36000 by
  // 480000, a page of 36 by 480 mm.
  const double width = sizeOr(params.xSize, kFallbackWidth), height = sizeOr(params.ySize, kFallbackHeight);
  const COLORREF paper = colourOf(params.background);
  KvW2dContent content(paper);
  content.SetArea(width, height);
  KvPdfExporter::PaintStyle style;
  // The factor is 10 grid units, so a lineweight of 25 (0.25 mm) is painted 250 units wide.
  style.unitsPerLineweight = kUnitsPerLineweight;
  style.paper = paper;
  KvPdfUnitPainter::Map map;
  // The map from drawing to grid is known only after painting. When PaintSpace returns false the
  // stream gets no units, and the page is still written.
  if (KvPdfExporter::PaintSpace(content, database, KvPdfExporter::SpaceOfLayout(database, layout), 0.0, 0.0, width,
                                height, style, &map)) {
    const double units[6] = {map.a, map.b, map.c, map.d, map.e, map.f};
    content.SetUnits(units);
  }
  KvDwfPackage::Page page;
  page.name = CString(layout.c_str());
  page.paperWidth = width * kPaperPerUnit;
  page.paperHeight = height * kPaperPerUnit;
  page.paperColour = paper;
  page.paperPerUnit = kPaperPerUnit;
  page.graphics = content.Finish();
  writeAll(params.sDwfFileName, KvDwfPackage::Build(page));
}

// The dictionary has to exist from the start, because callers put "Database" and "DwfPath" into it
// before import.
KvDwfImporter::KvDwfImporter() : m_properties(OdRxDictionary::createObject()) {}

void KvDwfImporter::AddToDatabase(const KvDwfPicture& picture, OdDbDatabase* database) {
  OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // The loop has no step of its own: addPaths returns the next unused index, at least one further
  // on, so it ends.
  for (std::size_t at = 0; at < picture.paths.size();) {
    at = addPaths(picture.paths, at, space.get(), database);
  }
  for (const KvDwfCircle& circle : picture.circles) {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    entity->setDatabaseDefaults(database);
    entity->setCenter(OdGePoint3d(circle.centre.x, circle.centre.y, 0));
    // Keeps the radius positive; a circle of radius 0 remains as a near point instead of being
    // dropped.
    entity->setRadius(circle.radius > 0 ? circle.radius : 1e-9);
    entity->setColor(trueColour(circle.colour));
    space->appendOdDbEntity(entity);
  }
  for (const KvDwfText& text : picture.texts) {
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setDatabaseDefaults(database);
    entity->setPosition(OdGePoint3d(text.position.x, text.position.y, 0));
    entity->setHeight(text.height > 0 ? text.height : 1.0);
    entity->setRotation(text.rotation);
    entity->setTextString(OdString(text.text.GetString()));
    entity->setColor(trueColour(text.colour));
    if (!text.visible) {
      entity->setVisibility(OdDb::kInvisible);
    }
    space->appendOdDbEntity(entity);
  }
}

// Returns 0 on success and reports each failure it detects by throwing.
OdUInt32 KvDwfImporter::import() {
  OdRxVariantValuePtr target = OdRxVariantValue::cast(m_properties->getAt(u"Database").get());
  OdDbDatabasePtr database = target.isNull() ? OdDbDatabasePtr() : OdDbDatabase::cast(target->getRxObject().get());
  const OdString path = textProperty(m_properties, u"DwfPath");
  if (database.isNull() || path.isEmpty()) {
    throw OdError(eInvalidInput, u"No database or no DWF path to import");
  }
  KvDwfPicture picture;
  std::string error;
  if (!KvDwfPackage::Read(readAll(path), picture, error)) {
    throw OdError(eInvalidInput, OdString(CString::FromUtf8(error.c_str()).GetString()));
  }
  AddToDatabase(picture, database.get());
  // Black is also 0, so the property alone does not tell a black background from none.
  const OdInt32 background = picture.hasBackground ? static_cast<OdInt32>(picture.background) : 0;
  m_properties->putAt(u"Background", OdRxVariantValue::createObject(background).get());
  return 0;
}

void KvRegisterDwfModules() {
  odrxRegisterModuleFactory(kExportModuleName, &newExportModule);
  odrxRegisterModuleFactory(kImportModuleName, &newImportModule);
}
