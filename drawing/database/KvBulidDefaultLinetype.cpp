// KvBulidDefaultLinetype: the table of built-in linetypes and how each record is made.
#include "drawing/database/KvBulidDefaultLinetype.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvShapeFiles.h"
#include "drawing/runtime/ArxData.h"

#include "geometry/KcGeVector2d.h"

#include <initializer_list>
#include <optional>

namespace {

// Fills a linetype table from the constant rows below and from two records built by hand, hot
// water and the fence line. createAll() turns each row into an addSimple() call and then builds
// the other two with the same steps: name, pattern length, dash count, dash data, comments. Every
// record ends in addWithHandle(), which settles who owns it: the table when it accepts the record,
// otherwise nobody, and it is deleted.
struct SimpleLinetype {
  const XCHAR* name;
  const XCHAR* description;
  // Positive is a drawn dash, negative a gap and 0 a dot. The list does not own its numbers; they
  // live as long as the static row does, so a row must not be built from a list that ends earlier.
  std::initializer_list<double> dashes;  // unit values, multiplied by `multiplier`
  double multiplier;
  // Must differ from the handles of all other rows and of the two constants below.
  std::uint32_t handle;
};

// The descriptions keep their spacing, trailing blanks included: they are shown as written.
const SimpleLinetype kSimple[] = {
    {u"ACAD_ISO02W100", u"ISO dash- - - ", {12, -3}, 1.0, 0x1012},
    {u"ACAD_ISO03W100", u"ISO dash space __    __    __    __    __    __", {12, -18}, 1.0, 0x1031},
    {u"ACAD_ISO04W100", u"ISO long dash dot- - - ", {24, -3, 0, -3}, 1.0, 0x1013},
    {u"ACAD_ISO05W100", u"ISO long-dash double-dot ____ .. ____ .. ____ . ", {24, -3, 0, -3, 0, -3}, 1.0, 0x1032},
    {u"ACAD_ISO06W100", u"ISO long-dash triple-dot ____ ... ____ ... ____", {24, -3, 0, -3, 0, -3, 0, -3}, 1.0, 0x1033},
    {u"ACAD_ISO07W100", u"ISO dot . . . . . . . . . . . . . . . . . . . . ", {0, -3}, 1.0, 0x1034},
    {u"ACAD_ISO08W100", u"ISO long-dash short-dash ____ __ ____ __ ____ _", {24, -3, 6, -3}, 1.0, 0x1035},
    {u"ACAD_ISO09W100", u"ISO long-dash double-short-dash ____ __ __ ____", {24, -3, 6, -3, 6, -3}, 1.0, 0x1036},
    {u"ACAD_ISO10W100", u"ISO dash dot __ . __ . __ . __ . __ . __ . __ . ", {12, -3, 0, -3}, 1.0, 0x1037},
    {u"ACAD_ISO11W100", u"ISO double-dash dot __ __ . __ __ . __ __ . __ _", {12, -3, 12, -3, 0, -3}, 1.0, 0x1038},
    {u"ACAD_ISO12W100", u"ISO dash double-dot __ . . __ . . __ . . __ . . ", {12, -3, 0, -3, 0, -3}, 1.0, 0x1039},
    {u"ACAD_ISO13W100",
     u"ISO double-dash double-dot __ __ . . __ __ . . _",
     {12, -3, 12, -3, 0, -3, 0, -3},
     1.0,
     0x103a},
    {u"ACAD_ISO14W100",
     u"ISO dash triple-dot __ . . . __ . . . __ . . . _",
     {12, -3, 0, -3, 0, -3, 0, -3},
     1.0,
     0x103b},
    {u"ACAD_ISO15W100",
     u"ISO double-dash triple-dot __ __ . . . __ __ . .",
     {12, -3, 12, -3, 0, -3, 0, -3, 0, -3},
     1.0,
     0x103c},
    {u"BORDER", u"Border __ __ . __ __ . __ __ . __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0, -0.25}, 10.0, 0x1018},
    {u"CENTER", u"Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", {1.25, -0.25, 0.25, -0.25}, 10.0, 0x101c},
    {u"DASHDOT", u"dot __ . __ . __ . __ . __ . __ . __ . __", {0.5, -0.25, 0, -0.25}, 10.0, 0x101f},
    {u"DASHED", u"Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", {0.5, -0.25}, 10.0, 0x1022},
    {u"DIVIDE", u"Divide ____ . . ____ . . ____ . . ____ . . ____", {0.5, -0.25, 0, -0.25, 0, -0.25}, 10.0, 0x1025},
    {u"DOT", u"Dot . . . . . . . . . . . . . . . . . . . . . . . .", {0, -0.25}, 10.0, 0x1028},
    {u"HIDDEN", u"Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __", {0.25, -0.125}, 10.0, 0x102b},
    {u"PHANTOM",
     u"PHANTOM,Phantom ______  __  __  ______  __  __  ______ ",
     {1.25, -0.25, 0.25, -0.25, 0.25, -0.25},
     10.0,
     0x102e},
};

// The two special linetypes go on from the highest handle of the rows, 0x103c.
constexpr std::uint32_t kHotWaterHandle = 0x103d;
constexpr std::uint32_t kFenceLineHandle = 0x103e;
const XCHAR kLinetypeShapeFile[] = u"ltypeshp.shx";
// A shape number has meaning only together with a text style that uses the shape file named above.
constexpr std::int32_t kFenceCircleShape = 133;

//! The id of the text style `name` when it opens for read, else null.
KcDbObjectId textStyleId(KcDbDatabaseImp* imp, const XCHAR* name) {
  KcDbTextStyleTable* styles = nullptr;
  if (imp->getSymbolTable(styles, KcDb::kForRead) != Kcad::eOk || !styles) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  KcDbTextStyleTableRecord* record = nullptr;
  if (styles->getAt(name, record, KcDb::kForRead) == Kcad::eOk && record) {
    // The id is taken while the record is still open; it stays usable after the record and then
    // its table are closed.
    id = record->objectId();
    record->close();
  }
  styles->close();
  return id;
}

}  // namespace

// Only stores the pointers, so the table and the database object must stay valid until the last
// add.
KvBulidDefaultLinetype::KvBulidDefaultLinetype(KcDbSymbolTable* table, KcDbDatabaseImp* imp)
    : m_pTable(table), m_pImp(imp) {}

KvBulidDefaultLinetype::~KvBulidDefaultLinetype() = default;

namespace {

//! Adds `record` under the fixed `handle`; a record the table refuses is deleted (it belongs to no
//! database, so nothing else would free it).
void addWithHandle(KcDbSymbolTable* table, KcDbDatabaseImp* imp, KcDbLinetypeTableRecord* record,
                   const std::uint32_t* handle) {
  // The optional lets the guard outlive the if block, so the fixed handle is still in force when
  // add() runs. With a null `handle` no guard is made.
  std::optional<CSetObjectFixHandle> fixed;
  if (handle) {
    fixed.emplace(record, KcDbHandle(*handle, 0), imp);
  }
  if (table->add(record) == Kcad::eOk) {
    record->close();
  } else {
    delete record;
  }
}

}  // namespace

// `patternLength` is stored as given and not worked out from the dashes; `multiplier` touches the
// dash lengths only. DASHED has {0.5, -0.25} and 10, so it stores 5 and -2.5.
bool KvBulidDefaultLinetype::addSimple(const std::vector<double>& dashes, const XCHAR* name, const XCHAR* firstComments,
                                       const XCHAR* description, const std::uint32_t* handle, double patternLength,
                                       double multiplier) {
  auto* record = new KcDbLinetypeTableRecord;
  record->setName(name);
  record->setPatternLength(patternLength);
  // Giving a record dashes resets its description, so the comments are set after the dashes.
  record->setNumDashes(static_cast<int>(dashes.size()));
  for (std::size_t i = 0; i < dashes.size(); ++i) {
    record->setDashLengthAt(static_cast<int>(i), dashes[i] * multiplier);
  }
  record->setComments(firstComments);
  // The later call decides the final text, so the description has to come second.
  record->setComments(description);
  addWithHandle(m_pTable, m_pImp, record, handle);
  return true;
}

bool KvBulidDefaultLinetype::createAll(KcDbObjectId shapeStyleId) {
  // One buffer serves all rows; assign() replaces its whole content, so a short row keeps nothing
  // of a longer one before it.
  std::vector<double> dashes;
  for (const SimpleLinetype& row : kSimple) {
    dashes.assign(row.dashes.begin(), row.dashes.end());
    addSimple(dashes, row.name, row.name, row.description, &row.handle, 1.0, row.multiplier);
  }

  // Hot water: a dash, then a gap carrying the text "HW" in the standard text style.
  auto* hotWater = new KcDbLinetypeTableRecord;
  hotWater->setName(u"HOT_WATER_");
  hotWater->setPatternLength(1.0);
  // The count comes first because the indexed setters below address the dashes 0 to 2 that it
  // creates.
  hotWater->setNumDashes(3);
  hotWater->setDashLengthAt(0, 10.0);
  hotWater->setDashLengthAt(1, -4.0);
  // The two gaps leave 8 units free after a dash of 10, and the text hangs on the first gap, index
  // 1.
  hotWater->setDashLengthAt(2, -4.0);
  const KcDbObjectId standard = textStyleId(m_pImp, u"Standard");
  // Without a "Standard" style the record is still added, with its text but with no style set
  // here.
  if (!standard.isNull()) {
    hotWater->setShapeStyleAt(1, standard);
  }
  hotWater->setTextAt(1, u"HW");
  // The shift of -1 across the line is half the scale of 2 set next, so the two values should
  // change together.
  hotWater->setShapeOffsetAt(1, KcGeVector2d(-2.0, -1.0));
  hotWater->setShapeScaleAt(1, 2.0);
  hotWater->setShapeRotationAt(1, 0.0);
  hotWater->setComments(u"HOT_WATER_");
  hotWater->setComments(u"Hot water supply ---- HW ---- HW ---- HW ----");
  addWithHandle(m_pTable, m_pImp, hotWater, &kHotWaterHandle);

  // The fence line needs the circle shape of "ltypeshp.shx"; without that file it is left out.
  IKvShapeFiles* shapeFiles = Kv::ShapeFiles();
  // This return comes before the fence record is allocated, so there is nothing to free, and the
  // linetypes added above stay.
  if (!shapeFiles || shapeFiles->GetIdForShxFileName(kLinetypeShapeFile) == 0) {
    return true;
  }
  auto* fence = new KcDbLinetypeTableRecord;
  fence->setName(u"FENCELINE1");
  fence->setPatternLength(1.0);
  fence->setNumDashes(4);
  // One period is 5 drawn, 2 and 2 empty around the circle, and 2 drawn, 11 units in all. The dash
  // count above and the loop bound must match the length of this array.
  const double fenceDashes[] = {5.0, -2.0, -2.0, 2.0};
  for (int i = 0; i < 4; ++i) {
    fence->setDashLengthAt(i, fenceDashes[i]);
  }
  fence->setShapeNumberAt(1, kFenceCircleShape);
  // A null style does not stop the record; it then carries the shape number without a style from
  // here.
  if (!shapeStyleId.isNull()) {
    fence->setShapeStyleAt(1, shapeStyleId);
  }
  fence->setShapeOffsetAt(1, KcGeVector2d(-2.0, 0.0));
  fence->setShapeScaleAt(1, 2.0);
  fence->setShapeRotationAt(1, 0.0);
  fence->setComments(u"FENCELINE1");
  fence->setComments(u"Fenceline circle ----0-----0----0-----0----0-----0--");
  addWithHandle(m_pTable, m_pImp, fence, &kFenceLineHandle);
  return true;
}
