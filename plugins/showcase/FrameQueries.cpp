// FrameQueries: the definitions of what FrameQueries.h declares (described there).
#include "plugins/showcase/FrameQueries.h"

#include "plugins/showcase/BlockInsertJigs.h"
#include "plugins/showcase/DrawingCut.h"
#include "plugins/showcase/ShowcaseArguments.h"
#include "plugins/showcase/TableRecognition.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Showcase {
namespace {

// Sheet borders become bounding boxes, and each box then serves as the window for finding the
// texts of its sheet. FrameList supplies the boxes to the three sheet queries; FindTitleBlockText
// goes from a box to a block reference and on to an expected point, where FindNearestText picks
// the text. The image mark query stands apart: it runs a drag from the cursor and reports where
// the mark ended up. No state is kept between calls, so a sheet's index is its place in a fresh
// selection.
constexpr XCHAR kFrameLayer[] = u"图框";
// Half the side of the selection square. A text can cross the square while its insertion point
// lies outside it, so the distance limit below is a separate test.
constexpr double kSearchHalfWidth = 2000;
constexpr double kFarthestText = 8750;
constexpr double kCutMargin = 100;
// Added to the insertion point as they stand, without the reference's scale or rotation: a block
// at (1000, 2000) puts the number at (55636.343, 18471.993).
const KcGeVector3d kNumberOffset(54636.343, 16471.993, 0);
const KcGeVector3d kLeadOffset(35070.692, 10381.04, 0);
const KcGeVector3d kDesignerOffset(35070.692, 2238.687, 0);

using Frame = std::pair<KcGePoint3d, KcGePoint3d>;

std::vector<Frame> FrameList() {
  resbuf* filter = Kv::kcutBuildList(5020, u"LWPOLYLINE", 8, kFrameLayer, 0);
  const std::vector<KcDbObjectId> ids = SelectAll(filter);
  Kv::kcutRelRb(filter);
  std::vector<Frame> frames;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    if (polyline.openStatus() != Kcad::eOk || polyline->numVerts() != 4) {
      continue;
    }
    // The reversed start values make the first vertex replace both corners, so vertices may come
    // in any order: (10,5), (0,5), (0,0), (10,0) give (0,0) and (10,5). The polyline's elevation
    // is dropped.
    KcGePoint3d low(1e300, 1e300, 0);
    KcGePoint3d high(-1e300, -1e300, 0);
    for (unsigned i = 0; i < 4; ++i) {
      KcGePoint2d p;
      polyline->getPointAt(i, p);
      low.x = std::min(low.x, p.x);
      low.y = std::min(low.y, p.y);
      high.x = std::max(high.x, p.x);
      high.y = std::max(high.y, p.y);
    }
    frames.emplace_back(low, high);
  }
  return frames;
}

// The map is sorted by distance, so its first entry is the nearest text. An empty result means
// either no text in range or a nearest text without content; callers treat both alike.
CString FindNearestText(const KcGePoint3d& p) {
  const std::vector<KcDbObjectId> ids =
      CrossingSelect(KcGePoint3d(p.x - kSearchHalfWidth, p.y - kSearchHalfWidth, p.z),
                     KcGePoint3d(p.x + kSearchHalfWidth, p.y + kSearchHalfWidth, p.z), u"TEXT");
  std::map<double, CString> byDistance;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    if (text.openStatus() != Kcad::eOk) {
      continue;
    }
    const double distance = text->position().distanceTo(p);
    if (distance <= kFarthestText) {
      byDistance.emplace(distance, text->textStringConst());  // an equal distance keeps the earlier text
    }
  }
  return byDistance.empty() ? CString() : byDistance.begin()->second;
}

// Tries the references in selection order and returns the first text that is not empty. If the
// selection fails, the id list stays empty and so does the result.
CString FindTitleBlockText(const Frame& frame, const KcGeVector3d& offset) {
  resbuf* filter = Kv::kcutBuildList(5020, u"INSERT", 8, kFrameLayer, 0);
  KvxDbgSelSet selection;
  KcArray<KcDbObjectId> ids;
  if (selection.windowSelect(frame.first, frame.second, filter) == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  Kv::kcutRelRb(filter);
  for (int i = 0; i < ids.length(); ++i) {
    // Only the insertion point leaves the inner block, so the reference is closed again before the
    // text search opens other entities.
    KcGePoint3d base;
    {
      KcDbObjectPointer<KcDbBlockReference> reference(ids[i], KcDb::kForRead);
      // The second pointer is a temporary that only tests whether the block definition opens; it
      // is gone once the condition has been evaluated.
      if (reference.openStatus() != Kcad::eOk ||
          KcDbObjectPointer<KcDbBlockTableRecord>(reference->blockTableRecord(), KcDb::kForRead).openStatus() !=
              Kcad::eOk) {
        continue;
      }
      base = reference->position();
    }
    const CString text = FindNearestText(base + offset);
    if (!text.IsEmpty()) {
      return text;
    }
  }
  return {};
}

CString FindDrawingNumber(const Frame& frame) { return FindTitleBlockText(frame, kNumberOffset); }

}  // namespace

bool GetCoord(KvResbuf* /*arguments*/, KvResbuf* result) {
  const std::vector<Frame> frames = FrameList();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    CString name;
    name.Format(u"c:\\Sample\\%s%d.dwg", PlainFileName(FindDrawingNumber(frames[i])).GetString(), static_cast<int>(i));
    // Three items per sheet in a fixed order. Sheets without a number are listed too, so the index
    // in the name matches the position of the triple.
    result->AddPoint(frames[i].first);
    result->AddPoint(frames[i].second);
    result->AddString(name);
  }
  return !frames.empty();
}

bool GetInfo(KvResbuf* /*arguments*/, KvResbuf* result) {
  const std::vector<Frame> frames = FrameList();
  // Having no sheet counts as success here, with not even a row count added. It also guarantees
  // that back() below has an element.
  if (frames.empty()) {
    return true;
  }
  const auto named = std::find_if(frames.begin(), frames.end(), [](const Frame& frame) {
    return !FindTitleBlockText(frame, kLeadOffset).IsEmpty() && !FindTitleBlockText(frame, kDesignerOffset).IsEmpty();
  });
  const Frame& chosen = named != frames.end() ? *named : frames.back();
  // The filter names a layer but no entity type, so lines and texts of the table both pass. It
  // must live until the search has run.
  resbuf* filter = Kv::kcutBuildList(8, kFrameLayer, 0);
  TableRows rows;
  CSearchTable2().Search(filter, rows, chosen.first, chosen.second);
  Kv::kcutRelRb(filter);
  result->AddLong(static_cast<std::int32_t>(rows.size()));
  for (const std::vector<CString>& row : rows) {
    result->AddLong(static_cast<std::int32_t>(row.size()));
    CString line(u"\n");
    for (const CString& cell : row) {
      result->AddString(cell);
      line += u" " + cell;
    }
    Kv::kcutPrompt(line.GetString());
  }
  return true;
}

bool Zorv(KvResbuf* arguments, KvResbuf* /*result*/) {
  const CString folder = arguments->AtString(0);
  if (folder.IsEmpty()) {
    return false;  // never the root of a drive
  }
  const std::vector<Frame> frames = FrameList();
  int written = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const CString number = FindDrawingNumber(frames[i]);
    // A skipped sheet still uses up its index: if only sheets 0 and 2 have numbers, the file names
    // end in 0 and 2, in step with GetCoord.
    if (number.IsEmpty()) {
      continue;
    }
    CString path;
    path.Format(u"%s\\%s%d.dwg", folder.GetString(), PlainFileName(number).GetString(), static_cast<int>(i));
    const KcGePoint3d& low = frames[i].first;
    const KcGePoint3d& high = frames[i].second;
    // A sheet from (0,0) to (1000,500) is cut from (-100,-100) to (1100,600). A failed cut is not
    // counted, and the remaining sheets are still tried.
    if (CutDwgByWindow(path, CutOptions(), KcGePoint3d(low.x - kCutMargin, low.y - kCutMargin, low.z),
                       KcGePoint3d(high.x + kCutMargin, high.y + kCutMargin, high.z))) {
      ++written;
    }
  }
  if (written == 0) {
    return false;
  }
  AfxMessageBox(u"切图成功", MB_OK);
  return true;
}

bool GetImageMarkPosition(KvResbuf* arguments, KvResbuf* result) {
  COcxDlg* control = Tarvo::GetCurOcxHandle();
  const CString image = arguments->AtString(0);
  if (control == nullptr || image.IsEmpty()) {
    return false;
  }
  double scale = 1;
  arguments->AtDouble(1, scale);
  std::int32_t deviceContext = 1;
  arguments->AtLong(2, deviceContext);
  std::int32_t drawFlag = 0;
  arguments->AtLong(3, drawFlag);
  const auto mark = std::make_unique<KcDbKvImageMark>();
  mark->setImageFile(image);
  mark->setWidth(1);
  mark->setHeight(1);
  mark->setPosition(Tarvo::GetInputCursorPos(control));
  mark->setCDCDraw(deviceContext != 0);
  mark->setDrawFlag(drawFlag != 0);
  mark->setScale(scale);
  Kv::kcutPrintf(u"\n 输入插点:");
  // The jig works on a borrowed pointer. The mark stays owned by this function, which reads its
  // position after the drag and then frees it.
  CEntityInsertJig jig(mark.get());
  if (jig.drag(nullptr, nullptr, 0, 0, 0, 0, 0, nullptr) != KcEdJig::kNormal) {
    return false;
  }
  result->AddDouble(mark->position().x);
  result->AddDouble(mark->position().y);
  return true;
}

}  // namespace Showcase
