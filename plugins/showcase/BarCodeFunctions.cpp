// BarCodeFunctions: the definitions of what BarCodeFunctions.h declares (described there).
#include "plugins/showcase/BarCodeFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvCommandNoOps.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeScale3d.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Showcase {
namespace {

// Draws a square text matrix as solids in a new anonymous block and later finds such blocks
// through the extended data on their references. Insertion reads and checks its arguments, builds
// the block, adds a reference to the current space and then attaches the key. Both queries take
// the same path from the window to the crossing references and their keys; they differ in the
// position test and in whether an empty key counts. No state is held between calls: the drawing
// itself carries the key under kBarCodeApp.
constexpr XCHAR kBarCodeApp[] = u"CODEBAR_GUID";
// In modules; a module is one unit in the block, and only the reference's scale changes its size.
constexpr double kMargin = 2.0;
// Widens the window so that the strict comparisons of GetBarCode still accept a point lying on an
// edge.
constexpr double kEdge = 0.0001;

//! A solid filling the box (corners lower left, upper left, lower right, upper right) in the colour.
KcDbSolid* Square(double x1, double y1, double x2, double y2, std::uint8_t grey) {
  // A solid takes its corners in zigzag order, left edge upward and then right edge upward; going
  // round the outline would fill a bow tie.
  auto* solid =
      new KcDbSolid(KcGePoint3d(x1, y1, 0), KcGePoint3d(x1, y2, 0), KcGePoint3d(x2, y1, 0), KcGePoint3d(x2, y2, 0));
  KcCmColor colour;
  colour.setRGB(grey, grey, grey);
  solid->setColor(colour);
  return solid;
}

// Takes over the solid: once appended it belongs to the block and is only closed, otherwise it is
// deleted here.
void AppendClosed(KcDbBlockTableRecord& block, KcDbSolid* solid) {
  if (block.appendAcDbEntity(solid) == Kcad::eOk) {
    solid->close();
  } else {
    delete solid;
  }
}

//! The columns of items 3 on; false unless they form a non-empty square matrix.
bool ReadColumns(const KvResbuf* arguments, std::vector<CString>& columns) {
  // Items 0 to 2 are the point, the scale and the key.
  for (int i = 3; i < arguments->GetCount(); ++i) {
    CString column;
    if (!arguments->AtString(i, column) || column.IsEmpty()) {
      return false;
    }
    columns.push_back(column);
  }
  if (columns.empty()) {
    return false;
  }
  // Every column must be as long as the first, and that length must equal their number: "010",
  // "111", "001" pass, while three columns of four characters fail.
  const int length = columns.front().GetLength();
  return std::all_of(columns.begin(), columns.end(), [length](const CString& c) { return c.GetLength() == length; }) &&
         static_cast<int>(columns.size()) == length;
}

//! A new anonymous block of the matrix; null when the block table does not open.
KcDbObjectId MakeBlock(const std::vector<CString>& columns) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  auto* block = new KcDbBlockTableRecord();
  {
    KcDbSymbolTablePointer<KcDbBlockTable> table(database, KcDb::kForWrite);
    // Until the table accepts the record it is owned here and deleted on failure. Afterwards it
    // stays open, so the solids can be appended before the close below.
    if (table.openStatus() != Kcad::eOk || table->add(id, block) != Kcad::eOk) {
      delete block;
      return KcDbObjectId();
    }
  }
  const int n = static_cast<int>(columns.size());
  // The background goes in first so that the dark modules are drawn over it. For n = 21 it runs
  // from -2 to 23 on both axes.
  AppendClosed(*block, Square(-kMargin, -kMargin, n + kMargin, n + kMargin, 254));
  for (int k = 0; k < n; ++k) {
    for (int m = 0; m < n; ++m) {
      if (columns[static_cast<std::size_t>(k)][m] == u'0') {
        // m counts from the top while y grows upward, hence the flip: with n = 3, k = 0 and m = 0
        // the square is (0,2)-(1,3), and m = 2 gives (0,0)-(1,1).
        AppendClosed(*block, Square(k, n - 1 - m, k + 1, n - m, 1));
      }
    }
  }
  block->close();
  return id;
}

//! The ids and insertion points of the block references the window p1-p2 crosses (z of both 0).
std::vector<std::pair<KcDbObjectId, KcGePoint3d>> ReferencesOfWindow(KcGePoint3d& p1, KcGePoint3d& p2) {
  // The selection uses the points as given; they are flattened afterwards, in the caller's
  // variables too, so later tests measure from z = 0.
  const std::vector<KcDbObjectId> ids = CrossingSelect(p1, p2, u"INSERT");
  p1.z = 0.0;
  p2.z = 0.0;
  std::vector<std::pair<KcDbObjectId, KcGePoint3d>> out;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    if (reference.openStatus() == Kcad::eOk) {
      out.emplace_back(id, reference->position());
    }
  }
  return out;
}

//! The key of the bar-code data; false without the data (an empty key is returned as found).
bool KeyOf(const KcDbObjectId& id, CString& key) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  resbuf* chain = entity.openStatus() == Kcad::eOk ? entity->xData(kBarCodeApp) : nullptr;
  if (chain == nullptr) {
    return false;
  }
  // The first item is the application name; the key is expected right after it, in the order
  // InsertBarCode writes.
  const resbuf* item = chain->rbnext;
  key = item != nullptr && item->restype == 1000 ? CString(item->resval.rstring) : CString();
  Kv::kcutRelRb(chain);
  return true;
}

bool ReadWindow(const KvResbuf* arguments, KcGePoint3d& p1, KcGePoint3d& p2) {
  return arguments->AtPoint(0, p1) && arguments->AtPoint(1, p2);
}

}  // namespace

bool InsertBarCode(KvResbuf* arguments, KvResbuf* /*result*/) {
  KcGePoint3d at;
  double scale = 0.0;
  CString key;
  std::vector<CString> columns;
  if (!arguments->AtPoint(0, at) || !arguments->AtDouble(1, scale) || !arguments->AtString(2, key) || key.IsEmpty() ||
      !ReadColumns(arguments, columns)) {
    return false;
  }
  const KcDbObjectId block = MakeBlock(columns);
  if (block.isNull()) {
    return false;
  }
  auto* reference = new KcDbBlockReference(at, block);
  reference->setScaleFactors(KcGeScale3d(scale, scale, scale));
  // Non-zero means the reference was not added and is still owned here.
  if (KvxDbgUtils::addToCurrentSpace(reference) != 0) {
    delete reference;
    return false;
  }
  // The application name must be registered before data can be attached under it.
  Kv::kcdbRegApp(kBarCodeApp);
  resbuf* data = Kv::kcutBuildList(1001, kBarCodeApp, 1000, key.GetString(), 0);
  reference->setXData(data);
  Kv::kcutRelRb(data);
  reference->close();
  return true;
}

bool IsHaveBarCode(KvResbuf* arguments, KvResbuf* /*result*/) {
  KcGePoint3d p1;
  KcGePoint3d p2;
  if (!ReadWindow(arguments, p1, p2)) {
    return false;
  }
  for (const auto& [id, position] : ReferencesOfWindow(p1, p2)) {
    CString key;
    // The radius is the window's diagonal: for (0,0) and (30,40) it is 50, so a reference that
    // crosses the window but is inserted at (-20,0) counts. An empty key counts as well, unlike in
    // GetBarCode.
    if (position.distanceTo(p1) <= p2.distanceTo(p1) && KeyOf(id, key)) {
      return true;
    }
  }
  return false;
}

bool GetBarCode(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d p1;
  KcGePoint3d p2;
  if (!ReadWindow(arguments, p1, p2)) {
    return false;
  }
  // The two points may be any opposite corners: (10,0) and (0,5) give left -0.0001 and right
  // 10.0001.
  const double left = std::min(p1.x, p2.x) - kEdge;
  const double right = std::max(p1.x, p2.x) + kEdge;
  const double bottom = std::min(p1.y, p2.y) - kEdge;
  const double top = std::max(p1.y, p2.y) + kEdge;
  bool found = false;
  for (const auto& [id, position] : ReferencesOfWindow(p1, p2)) {
    CString key;
    if (position.x > left && position.x < right && position.y > bottom && position.y < top && KeyOf(id, key) &&
        !key.IsEmpty()) {
      // Results are one flat list, point then key for each reference, so a caller reads them in
      // pairs.
      result->AddPoint(position);
      result->AddString(key);
      found = true;
    }
  }
  return found;
}

}  // namespace Showcase
