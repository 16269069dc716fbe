// NumberFunctions: the definitions of what NumberFunctions.h declares (described there).
#include "plugins/showcase/NumberFunctions.h"

#include "plugins/showcase/NumberTexts.h"
#include "plugins/showcase/PackedArguments.h"
#include "plugins/showcase/ShowcaseArguments.h"
#include "plugins/showcase/ShowcaseDialogs.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KvCommandNoOps.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxhost.h"

#include <algorithm>
#include <memory>
#include <set>

namespace Showcase {
namespace {

// Manages numbered regions, each represented by one text entity that carries everything about it
// as extended data: its number under "Number", its outline under "Regon" and the handle of its
// solid fill under "FillObj". CreateNumber picks an outline, asks for a number and writes the
// first two; the colour functions add the third through AddFill when a region is first filled.
// Later calls reach a region by position, number or layer and read these data back. Arguments
// other than a plain layer name arrive packed in one item and are read by position.
constexpr double kNearNumber = 4.0;
constexpr double kLabelHeight = 0.5;
constexpr long kFillDrawOrder = -100;
constexpr XCHAR kFillLayer[] = u"FillBlock";
constexpr XCHAR kNumberLayer[] = u"BhLayer";
constexpr double kNumberHeight = 0.8;

//! The filter of number texts: texts with "Regon" data.
resbuf* NumberTextFilter() { return Kv::kcutBuildList(5020, u"TEXT", -3, 1001, u"Regon", 0); }

// Takes pieces 0 and 1 as x and y and sets z to 0; the point is left unchanged when either of them
// cannot be read.
bool ReadPoint(const KvResbuf* arguments, KcGePoint3d& point) {
  KvStrList list;
  double x = 0.0;
  double y = 0.0;
  if (!ReadPacked(arguments, list) || !ReadPackedReal(list, 0, x) || !ReadPackedReal(list, 1, y)) {
    return false;
  }
  point = KcGePoint3d(x, y, 0.0);
  return true;
}

//! The number of the first of the ids that is a number text.
bool FirstNumber(const KcArray<KcDbObjectId>& ids, std::int32_t& number) {
  // Texts without number data are skipped and do not end the search, so the order of the ids
  // decides between several numbered ones.
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbText> text(ids[i], KcDb::kForRead);
    if (text.openStatus() == Kcad::eOk && GetNumberXData(*text.object(), number)) {
      return true;
    }
  }
  return false;
}

//! The fill the text's "FillObj" data names; null when it names none of the working drawing.
KcDbObjectId FillOf(const KcDbText& text) {
  KcDbObjectId id;
  resbuf* chain = text.xData(u"FillObj");
  // The chain begins with the application name, so the handle string is the second node, as
  // AddFill writes it.
  const resbuf* item = chain != nullptr ? chain->rbnext : nullptr;
  KcDbDatabase* database = WorkingDatabase();
  if (item != nullptr && item->restype == 1000 && database != nullptr) {
    database->getAcDbObjectId(id, false, KcDbHandle(item->resval.rstring));
  }
  // Released only now because the handle string read above lies inside the chain.
  Kv::kcutRelRb(chain);
  return id;
}

//! A solid hatch over the outline; null for fewer than three points.
std::unique_ptr<KcDbHatch> MakeSolidHatch(const std::vector<KcGePoint3d>& outline) {
  if (outline.size() < 3) {
    return nullptr;
  }
  auto hatch = std::make_unique<KcDbHatch>();
  hatch->setHatchStyle(KcDbHatch::kNormal);
  hatch->setHatchObjectType(KcDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  KcArray<KcGePoint2d> vertices;
  KcArray<double> bulges;
  for (const KcGePoint3d& p : outline) {
    vertices.append(KcGePoint2d(p.x, p.y));
    // One bulge goes with each vertex, and 0 makes the edge that follows it straight.
    bulges.append(0.0);
  }
  hatch->appendLoop(2, vertices, bulges);
  return hatch;
}

//! Adds the region's fill and keeps its handle in the text's "FillObj" data.
void AddFill(KcDbText& text, const KcCmColor& colour) {
  // The outline comes from the text's own data; without one nothing is drawn and the text stays as
  // it is.
  const std::vector<KcGePoint3d> outline = RegionOutline(text);
  if (outline.empty()) {
    return;
  }
  // The layer has to exist before the hatch is put on it by name further down.
  GetOrAddLayer(kFillLayer);
  std::unique_ptr<KcDbHatch> hatch = MakeSolidHatch(outline);
  if (hatch == nullptr) {
    return;
  }
  hatch->setColor(colour);
  Tarvo::SetEntityDrawOrder(hatch.get(), kFillDrawOrder);
  // On failure the unique_ptr still owns the hatch and frees it. After success the drawing owns
  // it, so it is released from the pointer below and then closed, not deleted.
  if (KvxDbgUtils::addToCurrentSpace(hatch.get()) != 0) {
    return;
  }
  KcDbHatch* added = hatch.release();
  CString handle;
  // Can only be taken after the hatch has been added, since an entity gets its handle from the
  // database.
  KvxDbgUtils::objToHandleStr(added, handle);
  added->setLayer(kFillLayer);
  added->close();
  // Extended data are accepted only under a registered application name, so this comes before
  // setXData.
  Kv::kcdbRegApp(u"FillObj");
  resbuf* data = Kv::kcutBuildList(1001, u"FillObj", 1000, handle.GetString(), 0);
  text.setXData(data);
  Kv::kcutRelRb(data);
}

//! Recolours the region's fill, making it when the text names none.
bool FillNumberRegion(const KcCmColor& colour, const KcDbObjectId& textId) {
  // Opened for write even when only the hatch changes, because AddFill may have to store the new
  // handle in the text.
  KcDbObjectPointer<KcDbText> text(textId, KcDb::kForWrite);
  if (text.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcDbObjectId fill = FillOf(*text.object());
  // The stored handle is what keeps a region from getting a second hatch: once it resolves, later
  // calls only change the colour.
  if (fill.isNull()) {
    AddFill(*text.object(), colour);
    return true;
  }
  KcDbObjectPointer<KcDbHatch> hatch(fill, KcDb::kForWrite);
  if (hatch.openStatus() == Kcad::eOk) {
    hatch->setColor(colour);
  }
  return true;
}

//! A packed list beginning with a layer name and with the colour at `colourAt`; false for a malformed item.
bool ReadLayerAndColour(const KvResbuf* arguments, KvStrList& list, KcCmColor& colour, int colourAt) {
  // The order matters: ReadPacked fills the list that the two later tests look into.
  return ReadPacked(arguments, list) && !list.GetStrAt(0).IsEmpty() && ReadPackedColour(list, colourAt, colour);
}

// Changes only how the text looks. The number is kept in the extended data, so GetNumber still
// returns it when the text shows something else.
void Relabel(KcDbText& text, const CString& label, const KcCmColor& colour) {
  text.setColor(colour);
  text.setTextString(label.GetString());
  text.setHeight(kLabelHeight);
}

//! The outline's corners as the user picks them (world coordinates), until an answer that is no point.
std::vector<KcGePoint3d> PickOutline() {
  std::vector<KcGePoint3d> outline;
  double previous[3] = {};
  for (;;) {
    double picked[3] = {};
    const bool first = outline.empty();
    // The first prompt has no base point; later ones pass the previous corner as theirs.
    if (Kv::kcedGetPoint(first ? nullptr : previous, first ? u"\n 点取点：" : u"\n 点取下一个点：", picked) !=
        KvRb::kRtNorm) {
      return outline;
    }
    // Kept as picked, in user coordinates, because the prompt expects its base point in them. The
    // conversion below overwrites picked in place, so this copy must be made first.
    previous[0] = picked[0];
    previous[1] = picked[1];
    previous[2] = picked[2];
    KvxDbgUtils::ucsToWcs(picked);
    outline.emplace_back(picked[0], picked[1], picked[2]);
  }
}

std::set<std::int32_t> CollectUsedNumbers() {
  std::set<std::int32_t> used;
  for (const auto& entry : CollectNumberTexts(KcDbObjectId())) {
    used.insert(entry.first);
  }
  return used;
}

void MakeNumberText(const std::vector<KcGePoint3d>& outline, std::int32_t number) {
  // Starting from the first corner needs a non-empty outline; CreateNumber ensures it by asking
  // for at least three points.
  KcGePoint3d low = outline.front();
  KcGePoint3d high = outline.front();
  for (const KcGePoint3d& p : outline) {
    low = KcGePoint3d(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = KcGePoint3d(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  // The middle of the bounding box, not the centroid. Corners (0, 0), (10, 0), (10, 4), (0, 4)
  // give (5, 2); for an L-shaped region the point may lie outside the outline.
  const KcGePoint3d centre = low + (high - low) * 0.5;
  CString digits;
  digits.Format(u"%d", number);
  auto text = std::make_unique<KcDbText>();
  text->setHeight(kNumberHeight);
  text->setTextString(digits.GetString());
  text->setVerticalMode(KcDb::kTextVertMid);
  text->setHorizontalMode(KcDb::kTextCenter);
  // Position and alignment point are set alike, as centred text is placed by its alignment point.
  text->setPosition(centre);
  text->setAlignmentPoint(centre);
  text->setLayer(GetOrAddLayer(kNumberLayer));
  if (KvxDbgUtils::addToCurrentSpace(text.get()) != 0) {
    return;
  }
  KcDbText* added = text.release();
  resbuf* numberData = Kv::kcutBuildList(1001, u"Number", 1071, number, 0);
  added->setXData(numberData);
  Kv::kcutRelRb(numberData);
  Kv::kcdbRegApp(u"Regon");
  // The chain grows by one 1010 node per corner behind the application name, so the stored order
  // is the picked order. All nodes hang on head, and releasing it once frees the whole chain.
  resbuf* head = Kv::kcutBuildList(1001, u"Regon", 0);
  resbuf* tail = head;
  for (const KcGePoint3d& p : outline) {
    const double xyz[3] = {p.x, p.y, p.z};
    tail->rbnext = Kv::kcutBuildList(1010, xyz, 0);
    tail = tail->rbnext;
  }
  added->setXData(head);
  Kv::kcutRelRb(head);
  added->close();
}

}  // namespace

bool CreateNumber(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  // The outline is checked before the dialog opens, so nobody is asked for a number that could not
  // be used.
  const std::vector<KcGePoint3d> outline = PickOutline();
  if (outline.size() < 3) {
    return false;
  }
  std::int32_t number = 0;
  // The numbers already taken go to the dialog. When it returns false, nothing has been added to
  // the drawing yet.
  if (!AskRegionNumber(CollectUsedNumbers(), number)) {
    return false;
  }
  MakeNumberText(outline, number);
  return true;
}

bool GetNumber(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d point;
  if (!ReadPoint(arguments, point)) {
    return false;
  }
  // The argument is in world coordinates while the selection expects user coordinates; the array
  // is converted in place.
  double p[3] = {point.x, point.y, point.z};
  KvxDbgUtils::wcsToUcs(p);
  const KcGePoint3d pick(p[0], p[1], p[2]);
  resbuf* filter = NumberTextFilter();
  std::int32_t set[2] = {0, 0};
  const int status = Kv::kcedSSGet(u"_POINT", &pick, nullptr, filter, set);
  // Released before the status is looked at, so that the early return does not leak the filter.
  Kv::kcutRelRb(filter);
  if (status != KvRb::kRtNorm) {
    return false;
  }
  std::int32_t number = 0;
  const KcArray<KcDbObjectId>* ids = Kv::SelectionSetIds(set);
  // The number has to be read before the selection set is freed, because the ids are reached
  // through that set.
  const bool found = ids != nullptr && FirstNumber(*ids, number);
  Kv::kcedSSFree(set);
  if (found) {
    result->AddLong(number);
  }
  return found;
}

bool GetNumber2(KvResbuf* arguments, KvResbuf* result) {
  KcGePoint3d point;
  if (!ReadPoint(arguments, point)) {
    return false;
  }
  resbuf* filter = NumberTextFilter();
  std::vector<KcDbObjectId> nearby;
  // Unlike GetNumber, this makes no point selection: it searches within kNearNumber of the point
  // and passes it on without converting it to user coordinates.
  FindEntsNearPoint(filter, point, kNearNumber, nearby);
  Kv::kcutRelRb(filter);
  KcArray<KcDbObjectId> ids;
  for (const KcDbObjectId& id : nearby) {
    ids.append(id);
  }
  std::int32_t number = 0;
  if (!FirstNumber(ids, number)) {
    return false;
  }
  result->AddLong(number);
  return true;
}

bool ModifyColor(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  int number = 0;
  KcCmColor colour;
  // Piece 0 is the number, and the colour starts at piece 1.
  if (!ReadPacked(arguments, list) || !ReadPackedInt(list, 0, number) || !ReadPackedColour(list, 1, colour)) {
    return false;
  }
  const KcDbObjectId text = FindNumberText(number);
  return !text.isNull() && FillNumberRegion(colour, text);
}

bool BModifyColor(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  KcCmColor colour;
  if (!ReadLayerAndColour(arguments, list, colour, 1)) {
    return false;
  }
  // A layer name not yet in the drawing is added, not refused; the loop then has no texts to visit
  // and the call still succeeds.
  const KcDbObjectId layer = GetOrAddLayer(list.GetStrAt(0).GetString());
  for (const auto& [number, text] : CollectNumberTexts(layer)) {
    // The outcome is ignored, so a text that does not open does not stop the rest of the layer.
    FillNumberRegion(colour, text);
  }
  return true;
}

bool DimNumber(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  int number = 0;
  KcCmColor colour;
  // Piece 1, the label, is not checked here, so any string is accepted; the colour starts at piece
  // 2.
  if (!ReadPacked(arguments, list) || !ReadPackedInt(list, 0, number) || !ReadPackedColour(list, 2, colour)) {
    return false;
  }
  const KcDbObjectId id = FindNumberText(number);
  KcDbObjectPointer<KcDbText> text(id, KcDb::kForWrite);
  if (id.isNull() || text.openStatus() != Kcad::eOk) {
    return false;
  }
  Relabel(*text.object(), list.GetStrAt(1), colour);
  return true;
}

bool BDimNumber(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList list;
  KcCmColor colour;
  int offset = 0;
  // Layer, prefix and colour start at pieces 0, 1 and 2, and the offset is piece 5. All are read
  // before the layer is looked up, so a malformed item does not add one.
  if (!ReadLayerAndColour(arguments, list, colour, 2) || !ReadPackedInt(list, 5, offset)) {
    return false;
  }
  const KcDbObjectId layer = GetOrAddLayer(list.GetStrAt(0).GetString());
  const CString prefix = list.GetStrAt(1);
  for (const auto& [number, id] : CollectNumberTexts(layer)) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForWrite);
    if (text.openStatus() == Kcad::eOk) {
      CString label;
      // The offset is added to the region's number and may be negative: prefix "A", number 7 and
      // offset 100 give "A-107".
      label.Format(u"%s-%d", prefix.GetString(), number + offset);
      Relabel(*text.object(), label, colour);
    }
  }
  return true;
}

bool GetCoordInfo(KvResbuf* arguments, KvResbuf* result) {
  CString name;
  if (!arguments->AtString(0, name) || name.IsEmpty()) {
    return false;
  }
  const KcDbObjectId layer = GetOrAddLayer(name.GetString());
  for (const auto& [number, id] : CollectNumberTexts(layer)) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    // A text that does not open contributes nothing at all, so the result never holds a record cut
    // short.
    if (text.openStatus() != Kcad::eOk) {
      continue;
    }
    const std::vector<KcGePoint3d> outline = RegionOutline(*text.object());
    // Each region forms a record of number, corner count and then x, y per corner. The count tells
    // the reader where the next record starts: four corners make 2 + 8 = 10 items.
    result->AddLong(number);
    result->AddLong(static_cast<std::int32_t>(outline.size()));
    CString line;
    line.Format(u"CoordData:%d;", number);
    for (const KcGePoint3d& p : outline) {
      result->AddDouble(p.x);
      result->AddDouble(p.y);
      CString pair;
      pair.Format(u"%lf,%lf;", p.x, p.y);
      line += pair;
    }
    // The same record goes to the debug output as one line, for example
    // "CoordData:7;1.000000,2.000000;" for a single corner.
    AfxOutputDebugString(line.GetString());
  }
  return true;
}

}  // namespace Showcase
