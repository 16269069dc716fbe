// GraphUnitOpt: unit construction and delivery, and the primitives. Units are carved from the
// builder's page cursor (KvGraphUnitStore_p.h) with their node (points or arc) right after the record;
// what an entity's units of one record share (ids, path, property, order, clip, pattern) is one
// context in the same page, made with the first of them, so building a line costs one bump
// allocation and one write of each field.
#include "kernel/core/GraphUnitOpt.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvGraphImage_p.h"
#include "kernel/core/KvGraphUnitStore_p.h"
#include "kernel/core/KvOleData_p.h"
#include "kernel/fonts/KvOutlineText_p.h"
#include "kernel/fonts/KvShapeTextUnits_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

using namespace SpaceData;

namespace {

using KvConst::kTwoPi;

//! An angle taken into [0, 2π) (2π itself only by rounding of a tiny negative angle).
double Wrapped(double a) { return a - std::floor(a / kTwoPi) * kTwoPi; }

//! Box of an arc node (counter-clockwise a0 -> a1): its ends, widened by the axis points k·π/2 that the
//! sweep passes.
void ArcBox(double cx, double cy, double r, double a0, double a1, double ext[4]) {
  const double x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
  const double x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
  ext[0] = std::min(x0, x1);
  ext[1] = std::min(y0, y1);
  ext[2] = std::max(x0, x1);
  ext[3] = std::max(y0, y1);
  // The sweep in (0, 2π] (equal angles make a whole circle) and the start in [0, 2π).
  double sweep = Wrapped(a1 - a0);
  if (sweep <= 0.0) {
    sweep = kTwoPi;
  }
  const double start = Wrapped(a0);
  // Distance from the start to the axis point k, counter-clockwise.
  auto passes = [&](int k) {
    double d = k * (std::numbers::pi / 2.0) - start;
    if (d < 0.0) {
      d += kTwoPi;
    }
    return d <= sweep;
  };
  if (passes(0)) {
    ext[2] = std::max(ext[2], cx + r);
  }
  if (passes(1)) {
    ext[3] = std::max(ext[3], cy + r);
  }
  if (passes(2)) {
    ext[0] = std::min(ext[0], cx - r);
  }
  if (passes(3)) {
    ext[1] = std::min(ext[1], cy - r);
  }
}

void PointsBox(const KcGePoint2d* pts, size_t n, double ext[4]) {
  double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, pts[i].x);
    x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y);
    y1 = std::max(y1, pts[i].y);
  }
  ext[0] = x0;
  ext[1] = y0;
  ext[2] = x1;
  ext[3] = y1;
}

//! Two doubles that differ in their sign bit alone (+0 and -0, or x and -x).
inline bool SignOnly(double a, double b) {
  return (std::bit_cast<uint64_t>(a) ^ std::bit_cast<uint64_t>(b)) == (uint64_t{1} << 63);
}

//! A line's extents (min and max of its ends) and the stroke flags that keep its ends as two of their
//! corners: kLineInExtents and the corner of its start. 0 when the corners would not give back the very
//! ends: a coordinate that is not a number, or ends that differ in the sign of a zero alone; the line
//! then keeps its points. No branch follows the line's direction, which is random in a drawing.
inline uint32_t LineExtents(const KcGePoint2d& a, const KcGePoint2d& b, double ext[4]) {
  ext[0] = std::min(a.x, b.x);
  ext[1] = std::min(a.y, b.y);
  ext[2] = std::max(a.x, b.x);
  ext[3] = std::max(a.y, b.y);
  // One test for the rare cases: the sum is not a number when a coordinate is not (or when infinities
  // of both signs meet, which then keep their points too).
  const double sum = (a.x + a.y) + (b.x + b.y);
  if ((sum != sum) | SignOnly(a.x, b.x) | SignOnly(a.y, b.y)) {
    return 0;
  }
  return kLineInExtents | static_cast<uint32_t>(b.x < a.x) * kLineStartMaxX |
         static_cast<uint32_t>(b.y < a.y) * kLineStartMaxY;
}

void GrowBox(double ext[4], double x, double y, bool& first) {
  if (first) {
    ext[0] = ext[2] = x;
    ext[1] = ext[3] = y;
    first = false;
    return;
  }
  ext[0] = std::min(ext[0], x);
  ext[1] = std::min(ext[1], y);
  ext[2] = std::max(ext[2], x);
  ext[3] = std::max(ext[3], y);
}

double PatternLength(const KvGraphDisplayRecord& rec) {
  double len = 0.0;
  if (!rec.dashes.empty()) {
    for (double d : rec.dashes) {
      len += std::fabs(d);
    }
    return len;
  }
  for (const auto& u : rec.complex) {
    len += std::fabs(u.length);
  }
  return len;
}

size_t PatternPieces(const KvGraphDisplayRecord& rec) {
  return rec.dashes.empty() ? rec.complex.size() : rec.dashes.size();
}

//! A context as carved: its finaliser (linked into the page only when it owns a complex pattern),
//! then the context, then its path and simple pattern.
struct ContextBlock {
  KvGraphUnitPageFinal final;
  stuGraphUnitContext context;
};

void FinishContext(KvGraphUnitPageFinal* final) {
  auto* block = reinterpret_cast<ContextBlock*>(final);
  delete block->context.m_pComplex;
  block->context.m_pComplex = nullptr;
}

bool SameElement(const Kv::stuComplexLineTypeUnit& a, const Kv::stuComplexLineTypeUnit& b) {
  return a.kind == b.kind && a.length == b.length && a.text == b.text && a.shapeNo == b.shapeNo &&
         a.fontId == b.fontId && a.bigFontId == b.bigFontId && a.scale == b.scale && a.rotKind == b.rotKind &&
         a.rotation == b.rotation && a.xOff == b.xOff && a.yOff == b.yOff;
}

//! A context's match for the common case of a unit outside block references drawn solid; false may
//! still be a match (GraphUnitOpt::ContextMatches decides).
inline bool PlainContextMatches(const stuGraphUnitContext& c, const KvGraphDisplayRecord* rec, int64_t entityId) {
  return c.m_nEntityId == entityId && rec && c.m_pProp == rec->pProp && c.m_nDrawClass == rec->drawClass &&
         c.m_nDrawOrderHigh == rec->drawOrderHigh && c.m_nDrawOrderLow == rec->drawOrderLow && c.m_pClip == rec->clip &&
         c.m_nPathCount == 1 && c.m_nDash == 0 && !c.m_pComplex && rec->subEntityStack.empty() && rec->dashes.empty() &&
         rec->complex.empty();
}

//! Units whose payload must be destroyed before their storage goes.
bool OwnsPayload(uint32_t kind) {
  switch (kind) {
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit:
    case kPermanentGripUnit:
      return false;
    default:
      return true;
  }
}

void DestroyUnitPayload(stuGraphUnit* unit) {
  switch (unit->Kind()) {
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit:
      static_cast<stuStrokeUnit*>(unit)->~stuStrokeUnit();
      break;
    case kSolidFillUnit:
      static_cast<stuSolidFillUnit*>(unit)->~stuSolidFillUnit();
      break;
    case kPatternFillUnit:
      static_cast<stuPatternFillUnit*>(unit)->~stuPatternFillUnit();
      break;
    case kWidePolylineUnit:
      static_cast<stuWidePolylineUnit*>(unit)->~stuWidePolylineUnit();
      break;
    case kShapeTextUnit:
      static_cast<stuShapeTextUnit*>(unit)->~stuShapeTextUnit();
      break;
    case kOutlineUnit:
      static_cast<stuOutlineUnit*>(unit)->~stuOutlineUnit();
      break;
    case kImageUnit: {
      auto* u = static_cast<stuImageUnit*>(unit);
      KvDeleteGraphImage(u->m_pImage);
      u->~stuImageUnit();
      break;
    }
    case kOleUnit: {
      auto* u = static_cast<stuOleUnit*>(unit);
      KvDeleteOleData(u->m_pDoc, u->m_pItem);
      u->~stuOleUnit();
      break;
    }
    case kOwnerDrawUnit: {
      auto* u = static_cast<stuOwnerDrawUnit*>(unit);
      if (u->m_release) {
        u->m_release(u->m_pUser);
      }
      u->~stuOwnerDrawUnit();
      break;
    }
    case kViewPortUnit: {
      auto* u = static_cast<stuViewPortUnit*>(unit);
      KvDisplay::Release(static_cast<KvDisplay*>(u->m_pDisplay));
      u->~stuViewPortUnit();
      break;
    }
    case kPermanentGripUnit:
      static_cast<stuPermanentGripUnit*>(unit)->~stuPermanentGripUnit();
      break;
    case kShellUnit: {
      auto* u = static_cast<stuShellUnit*>(unit);
      for (Kv::stuShell* sh : u->m_shells) {
        if (sh) {
          std::free(sh->pts);
          std::free(sh->faces);
          std::free(sh);
        }
      }
      u->~stuShellUnit();
      break;
    }
    case kExchangeUnit:
      static_cast<stuExchangeUnit*>(unit)->~stuExchangeUnit();
      break;
    default:
      unit->~stuGraphUnit();
      break;
  }
}

}  // namespace

const double GraphUnitOpt::c_dMinLineTypeSpace = 2.0;

GraphUnitOpt::GraphUnitOpt(KvDisplay* display, bool useSearchSpacePool, int spaceMode)
    : m_pDisplay(display),
      m_bUseSearchSpacePool(useSearchSpacePool),
      m_nSpaceMode(spaceMode),
      m_pCursor(std::make_unique<KvGraphUnitCursor>()) {
  m_pViewData = KvDisplay::GetViewData(display);
  if (m_pViewData) {
    SetViewUnitsPerPixel(m_pViewData->GetUnitsPerPixel());
  }
}

KvClipPoints* GraphUnitOpt::AllocClipPoints() {
  if (m_pDisplay) {
    return KvDisplay::NewClipPoints(m_pDisplay);
  }
  m_ownClips.push_back(std::make_unique<KvClipPoints>());
  return m_ownClips.back().get();
}

GraphUnitOptForSearchSpace::GraphUnitOptForSearchSpace(KvDisplay* display, int mode)
    : GraphUnitOpt(display, true, mode) {
  m_byOption = 1;
}

void GraphUnitOptForSearchSpace::OnAddGraphUnitData(stuGraphUnit* unit) {
  KvDisplay* display = DisplayHandle();
  if (!display) {
    GraphUnitOpt::OnAddGraphUnitData(unit);
    return;
  }
  unit->m_pNext = nullptr;
  if (!KvDisplay::FileGraphUnit(display, unit)) {
    GraphUnitOpt::OnAddGraphUnitData(unit);
    return;
  }
  // The previous unit is linked to only while it is still filed and of the same entity (the units a
  // block reference makes share its file id while their entity ids name the entities inside it).
  if (m_pTail && unit != m_pEntityFirstUnit && KvDisplay::IsFiledAt(display, m_pTail, m_nTailSlot) &&
      m_pTail->m_nOldId == unit->m_nOldId) {
    m_pTail->m_pNext = unit;
    unit->m_nFlag |= kChained;
  }
  m_pTail = unit;
  m_nTailSlot = unit->m_nSpaceSlot;
}

GraphUnitOpt::~GraphUnitOpt() {
  // Payloads first: a page may go with the first run released.
  for (stuGraphUnit* u : m_chainOwners) {
    DestroyUnitPayload(u);
  }
  for (const ChainRun& run : m_chainRuns) {
    KvGraphUnitReleaseMany(run.page, run.count);
  }
  KvGraphUnitReleaseMany(m_run.page, m_run.count);
}

void GraphUnitOpt::OnAddGraphUnitData(stuGraphUnit* unit) {
  unit->m_pNext = nullptr;
  if (m_pChainTail) {
    m_pChainTail->m_pNext = unit;
  } else {
    m_pChainHead = unit;
  }
  m_pChainTail = unit;
  KvGraphUnitPage* page = KvGraphUnitPageOf(unit, unit->m_nStoreOffset);
  if (page != m_run.page) {
    if (m_run.count > 0) {
      m_chainRuns.push_back(m_run);
    }
    m_run = {page, 0};
  }
  ++m_run.count;
  if (OwnsPayload(unit->Kind())) {
    m_chainOwners.push_back(unit);
  }
}

void GraphUnitOpt::Deliver(stuGraphUnit* unit) {
  if (!m_pEntityFirstUnit) {
    m_pEntityFirstUnit = unit;
  }
  ++m_nEntityUnitCount;
  OnAddGraphUnitData(unit);
}

void GraphUnitOpt::SetMaxDashedLineNum(int n) { m_nMaxDashedLineNum = n > 0 ? n : kDefaultMaxDashedLineNum; }

void GraphUnitOpt::SetViewUnitsPerPixel(double unitsPerPixel) {
  m_dUnitsPerPixel = (std::isfinite(unitsPerPixel) && unitsPerPixel > 0.0) ? unitsPerPixel : 1.0;
}

uint32_t GraphUnitOpt::RecordFlags() const {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  if (!rec) {
    return 0;
  }
  return (rec->clip ? kClipped : 0u) | (rec->justDrawHighlight ? kHighlighted : 0u);
}

bool GraphUnitOpt::ContextMatches(const stuGraphUnitContext& c) const {
  if (c.m_nEntityId != m_nEntityId) {
    return false;
  }
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  if (!rec) {
    return !c.m_pProp && c.m_nDrawClass == 0x20000 && c.m_nDrawOrderHigh == 0 && c.m_nDrawOrderLow == 0 && !c.m_pClip &&
           c.m_nPathCount == 1 && c.m_nDash == 0 && !c.m_pComplex;
  }
  if (c.m_pProp != rec->pProp || c.m_nDrawClass != rec->drawClass || c.m_nDrawOrderHigh != rec->drawOrderHigh ||
      c.m_nDrawOrderLow != rec->drawOrderLow || c.m_pClip != rec->clip) {
    return false;
  }
  // Most units are drawn outside block references with a solid pattern: two emptiness tests.
  if (rec->subEntityStack.empty()) {
    if (c.m_nPathCount != 1) {
      return false;
    }
  } else {
    if (static_cast<size_t>(c.m_nPathCount) != 1 + rec->subEntityStack.size()) {
      return false;
    }
    const int64_t* path = c.m_pPath + 1;
    for (auto it = rec->subEntityStack.rbegin(); it != rec->subEntityStack.rend(); ++it) {
      if (*path++ != *it) {
        return false;
      }
    }
  }
  if (rec->dashes.empty() && rec->complex.empty()) {
    return c.m_nDash == 0 && !c.m_pComplex;
  }
  if (!rec->dashes.empty()) {
    return !c.m_pComplex && static_cast<size_t>(c.m_nDash) == rec->dashes.size() &&
           std::memcmp(c.m_pDash, rec->dashes.data(), rec->dashes.size() * sizeof(double)) == 0;
  }
  return c.m_nDash == 0 && c.m_pComplex &&
         std::equal(c.m_pComplex->begin(), c.m_pComplex->end(), rec->complex.begin(), rec->complex.end(), SameElement);
}

size_t GraphUnitOpt::ContextBytes() const {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  const size_t stack = rec ? rec->subEntityStack.size() : 0;
  const size_t dashes = rec ? rec->dashes.size() : 0;
  return sizeof(ContextBlock) + (1 + stack) * sizeof(int64_t) + dashes * sizeof(double);
}

stuGraphUnitContext* GraphUnitOpt::MakeContext(char* at, char* unit, uint32_t offset) {
  auto* block = new (at) ContextBlock();
  stuGraphUnitContext& c = block->context;
  auto* path = reinterpret_cast<int64_t*>(at + sizeof(ContextBlock));
  c.m_nEntityId = m_nEntityId;
  c.m_pPath = path;
  path[0] = m_nEntityId;
  c.m_nPathCount = 1;
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  if (!rec) {
    return &c;
  }
  c.m_pProp = rec->pProp;
  c.m_nDrawClass = rec->drawClass;
  c.m_nDrawOrderHigh = rec->drawOrderHigh;
  c.m_nDrawOrderLow = rec->drawOrderLow;
  c.m_pClip = rec->clip;
  // The stack is outermost first; the path runs from the inside out.
  for (auto it = rec->subEntityStack.rbegin(); it != rec->subEntityStack.rend(); ++it) {
    path[c.m_nPathCount++] = *it;
  }
  if (!rec->dashes.empty()) {
    auto* dash = reinterpret_cast<double*>(path + c.m_nPathCount);
    std::memcpy(dash, rec->dashes.data(), rec->dashes.size() * sizeof(double));
    c.m_pDash = dash;
    c.m_nDash = static_cast<int32_t>(rec->dashes.size());
  } else if (!rec->complex.empty()) {
    c.m_pComplex = new (std::nothrow) std::vector<Kv::stuComplexLineTypeUnit>(rec->complex);
    if (c.m_pComplex) {
      block->final.run = FinishContext;
      KvGraphUnitFinalWithPage(unit, offset, &block->final);
    }
  }
  return &c;
}

inline char* GraphUnitOpt::CarveUnit(size_t bytes, stuGraphUnitContext*& context, uint32_t& offset) {
  bytes = KvGraphUnitCursor::Aligned(bytes);
  // The cached context is in the cursor's page; while the unit fits there it may serve again. Most
  // units are drawn outside block references with a solid pattern: that case is tested inline.
  if (m_pContext && m_pCursor->Fits(bytes) &&
      (PlainContextMatches(*m_pContext, m_pCurDisplay, m_nEntityId) || ContextMatches(*m_pContext))) {
    context = m_pContext;
    return static_cast<char*>(m_pCursor->Alloc(bytes, offset));
  }
  return CarveWithNewContext(bytes, context, offset);
}

char* GraphUnitOpt::CarveWithNewContext(size_t bytes, stuGraphUnitContext*& context, uint32_t& offset) {
  char* block = static_cast<char*>(m_pCursor->Alloc(bytes + ContextBytes(), offset));
  if (!block) {
    return nullptr;
  }
  context = MakeContext(block + bytes, block, offset);
  if (m_pCursor->OnCurrentPage(block)) {
    m_pContext = context;  // not one of a unit's own page, which may go before the cursor's
  }
  return block;
}

template <class U>
U* GraphUnitOpt::NewUnit(uint32_t kind) {
  static_assert(alignof(U) <= 8, "the unit store aligns to 8 bytes");
  stuGraphUnitContext* context = nullptr;
  uint32_t offset = 0;
  char* block = CarveUnit(sizeof(U), context, offset);
  if (!block) {
    return nullptr;
  }
  U* unit = new (block) U();
  unit->m_nFlag = kind | RecordFlags();
  unit->m_nStoreOffset = offset;
  unit->m_nOldId = m_nFileId;
  unit->m_pContext = context;
  return unit;
}

bool GraphUnitOpt::DashedFor(double extentLength) const {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  return rec && !(rec->dashes.empty() && rec->complex.empty()) && PatternShowsOver(extentLength);
}

bool GraphUnitOpt::PatternShowsOver(double extentLength) const {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  const double len = PatternLength(*rec);
  if (!(len / m_dUnitsPerPixel >= c_dMinLineTypeSpace)) {
    return false;
  }
  const double count = extentLength / len * static_cast<double>(PatternPieces(*rec));
  return count < static_cast<double>(m_nMaxDashedLineNum);
}

bool GraphUnitOpt::TestCurrentIsDrawDashedLine(double scale) const {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  if (!rec || (rec->dashes.empty() && rec->complex.empty()) || !(scale > 0.0)) {
    return false;
  }
  if (!(PatternLength(*rec) * scale / m_dUnitsPerPixel >= c_dMinLineTypeSpace)) {
    return false;
  }
  return static_cast<double>(PatternPieces(*rec)) < static_cast<double>(m_nMaxDashedLineNum);
}

stuStrokeUnit* GraphUnitOpt::NewStroke(uint32_t flag, int32_t nodeKind, int32_t nPoints, size_t nodeBytes,
                                       const double ext[4]) {
  stuGraphUnitContext* context = nullptr;
  uint32_t offset = 0;
  char* block = CarveUnit(sizeof(stuStrokeUnit) + nodeBytes, context, offset);
  if (!block) {
    return nullptr;
  }
  if ((flag & kDashed) && !context->m_nDash && !context->m_pComplex) {
    flag &= ~kDashed;  // the complex pattern could not be copied: drawn solid
  }
  return new (block) stuStrokeUnit(flag | RecordFlags(), offset, m_nFileId, context, ext, nodeKind, nPoints);
}

uint32_t GraphUnitOpt::DashFlag(uint32_t flag, const double ext[4]) const {
  return (flag & kKindMask) == kStrokeUnit && DashedFor((ext[2] - ext[0]) + (ext[3] - ext[1])) ? kDashed : 0u;
}

void GraphUnitOpt::StrokeRun(uint32_t kind, const KcGePoint2d* pts, size_t n, bool perSegmentPattern, bool curveRun) {
  if (n == 0 || n > static_cast<size_t>(INT32_MAX / sizeof(KcGePoint2d))) {
    return;
  }
  uint32_t flag = kind;
  if (perSegmentPattern) {
    flag |= kPerSegmentPattern;
  }
  if (curveRun) {
    flag |= kCurveRun;
  }
  if (kind == kPickLineUnit) {
    flag |= kPickOnly;
  } else if (kind == kTempLinesUnit) {
    flag |= kTemporary;
  }
  if (n == 2) {
    LineUnit(flag, pts[0], pts[1]);
    return;
  }
  double ext[4];
  PointsBox(pts, n, ext);
  StoredRun(flag, pts, n, ext);
}

void GraphUnitOpt::StoredRun(uint32_t flag, const KcGePoint2d* pts, size_t n, const double ext[4]) {
  const size_t bytes = n * sizeof(KcGePoint2d);
  stuStrokeUnit* unit = NewStroke(flag | DashFlag(flag, ext), stuStrokeUnit::kRun, static_cast<int32_t>(n), bytes, ext);
  if (!unit) {
    return;
  }
  std::memcpy(static_cast<void*>(unit->StoredPts()), pts, bytes);
  Deliver(unit);
}

// Most lines are drawn solid outside block references: the record is tested once for all of that (no
// pattern, so no dash flag and no pattern to compare or copy; no enclosing references). The unit then
// shares the last context when its five shared values and the entity match, else it is carved with a
// new context made without the general path's loops, and made in one piece. False when the record is
// not plain; true as well when memory ran out (nothing made, as on the general path). Its new context
// goes without the general path's finaliser and path array.
inline bool GraphUnitOpt::PlainLineUnit(uint32_t flag, const double ext[4]) {
  const KvGraphDisplayRecord* rec = m_pCurDisplay;
  if (!rec || !rec->dashes.empty() || !rec->complex.empty() || !rec->subEntityStack.empty()) {
    return false;
  }
  flag |= (rec->clip ? kClipped : 0u) | (rec->justDrawHighlight ? kHighlighted : 0u);
  constexpr size_t kBytes = sizeof(stuStrokeUnit);
  static_assert(kBytes % KvGraphUnitCursor::kAlign == 0, "a line unit needs no padding");
  stuGraphUnitContext* c = m_pContext;
  uint32_t offset = 0;
  char* block = nullptr;
  if (c && c->m_nEntityId == m_nEntityId && c->m_pProp == rec->pProp && c->m_nDrawClass == rec->drawClass &&
      c->m_nDrawOrderHigh == rec->drawOrderHigh && c->m_nDrawOrderLow == rec->drawOrderLow && c->m_pClip == rec->clip &&
      c->m_nPathCount == 1 && c->m_nDash == 0 && !c->m_pComplex && m_pCursor->Fits(kBytes)) {
    block = static_cast<char*>(m_pCursor->Alloc(kBytes, offset));
  } else {
    block = static_cast<char*>(m_pCursor->Alloc(kBytes + sizeof(stuGraphUnitContext), offset));
    if (!block) {
      return true;
    }
    c = MakePlainContext(block + kBytes, *rec);
    if (m_pCursor->OnCurrentPage(block)) {
      m_pContext = c;
    }
  }
  Deliver(new (block) stuStrokeUnit(flag, offset, m_nFileId, c, ext, stuStrokeUnit::kRun, 2));
  return true;
}

// A plain context owns nothing to finish, so it needs no finaliser before it; its path is the entity
// alone, which is its own entity id.
stuGraphUnitContext* GraphUnitOpt::MakePlainContext(char* at, const KvGraphDisplayRecord& rec) const {
  auto* c = new (at) stuGraphUnitContext;
  c->m_nEntityId = m_nEntityId;
  c->m_pProp = rec.pProp;
  c->m_pClip = rec.clip;
  c->m_nDrawClass = rec.drawClass;
  c->m_nDrawOrderHigh = rec.drawOrderHigh;
  c->m_nDrawOrderLow = rec.drawOrderLow;
  c->m_nPathCount = 1;
  c->m_pPath = &c->m_nEntityId;
  return c;
}

// A line is most of a drawing's units: its unit is made here in one piece, its ends kept in its extents
// (no points stored), with no array of points and no call between the extents and the unit's stores.
void GraphUnitOpt::LineUnit(uint32_t flag, const KcGePoint2d& a, const KcGePoint2d& b) {
  double ext[4];
  const uint32_t corners = LineExtents(a, b, ext);
  if (!corners) {
    const KcGePoint2d pts[2] = {a, b};
    StoredRun(flag, pts, 2, ext);
    return;
  }
  if (PlainLineUnit(flag | corners, ext)) {
    return;
  }
  flag |= corners | DashFlag(flag, ext);
  stuGraphUnitContext* context = nullptr;
  uint32_t offset = 0;
  char* block = CarveUnit(sizeof(stuStrokeUnit), context, offset);
  if (!block) {
    return;
  }
  if ((flag & kDashed) && !context->m_nDash && !context->m_pComplex) {
    flag &= ~kDashed;  // the complex pattern could not be copied: drawn solid
  }
  Deliver(new (block) stuStrokeUnit(flag | RecordFlags(), offset, m_nFileId, context, ext, stuStrokeUnit::kRun, 2));
}

void GraphUnitOpt::ArcNode(const KcGePoint2d& c, double r, double a0, double a1) {
  double ext[4];
  ArcBox(c.x, c.y, r, a0, a1, ext);
  uint32_t flag = kStrokeUnit;
  if (DashedFor((ext[2] - ext[0]) + (ext[3] - ext[1]))) {
    flag |= kDashed;
  }
  stuStrokeUnit* unit = NewStroke(flag, stuStrokeUnit::kArc, 0, 5 * sizeof(double), ext);
  if (!unit) {
    return;
  }
  double* arc = unit->Arc();
  arc[0] = c.x;
  arc[1] = c.y;
  arc[2] = r;
  arc[3] = a0;
  arc[4] = a1;
  Deliver(unit);
}

// --- Strokes.

void GraphUnitOpt::Line(const KcGePoint2d& p1, const KcGePoint2d& p2) { LineUnit(kStrokeUnit, p1, p2); }

void GraphUnitOpt::Line(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  LineUnit(kStrokeUnit, KcGePoint2d(p1.x, p1.y), KcGePoint2d(p2.x, p2.y));
}

void GraphUnitOpt::Lines(const std::vector<KcGePoint2d>& pts, bool perSegmentPattern, bool curveRun) {
  if (pts.size() < 2) {
    return;
  }
  StrokeRun(kStrokeUnit, pts.data(), pts.size(), perSegmentPattern, curveRun);
}

void GraphUnitOpt::Point(const KcGePoint3d& p) {
  const KcGePoint2d pts[1] = {{p.x, p.y}};
  StrokeRun(kStrokeUnit, pts, 1, false, false);
}

void GraphUnitOpt::SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  const KcGePoint2d pts[2] = {{p1.x, p1.y}, {p2.x, p2.y}};
  StrokeRun(kPickLineUnit, pts, 2, false, false);
}

void GraphUnitOpt::TempDrawLines(const std::vector<KcGePoint2d>& pts) {
  if (pts.size() < 2) {
    return;
  }
  StrokeRun(kTempLinesUnit, pts.data(), pts.size(), false, false);
}

void GraphUnitOpt::circle(const KcGePoint2d& centre, double r) {
  if (!std::isfinite(r)) {
    return;
  }
  ArcNode(centre, std::fabs(r), 0.0, kTwoPi);
}

void GraphUnitOpt::circle(const KcGePoint3d& centre, double r) { circle(KcGePoint2d(centre.x, centre.y), r); }

void GraphUnitOpt::Arc(const KcGePoint2d& centre, double r, double start, double end) {
  if (!std::isfinite(r) || !std::isfinite(start) || !std::isfinite(end)) {
    return;
  }
  ArcNode(centre, std::fabs(r), start, end);
}

void GraphUnitOpt::Ellipse(double cx, double cy, double a, double b, double rotation) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(rotation)) {
    return;
  }
  a = std::fabs(a);
  b = std::fabs(b);
  const int n = CalcDisperseViewRadius(std::max(a, b));
  std::vector<KcGePoint2d> pts(static_cast<size_t>(n) + 1);
  const double c = std::cos(rotation), s = std::sin(rotation);
  for (int i = 0; i < n; ++i) {
    const double t = kTwoPi * i / n;
    const double x = a * std::cos(t), y = b * std::sin(t);
    pts[static_cast<size_t>(i)] = KcGePoint2d(cx + x * c - y * s, cy + x * s + y * c);
  }
  pts[static_cast<size_t>(n)] = pts[0];
  StrokeRun(kStrokeUnit, pts.data(), pts.size(), false, true);
}

// --- Fills.

void GraphUnitOpt::SolidFill(std::vector<stuLoop>& loops, double minx, double miny, double maxx, double maxy,
                             bool frame, unsigned char alpha, bool drawFrame, bool pathMode) {
  if (loops.empty()) {
    return;
  }
  auto* unit = NewUnit<stuSolidFillUnit>(kSolidFillUnit);
  if (!unit) {
    return;
  }
  unit->m_loops.resize(loops.size());
  for (size_t i = 0; i < loops.size(); ++i) {
    const KcArray<KcGePoint2d>& src = loops[i].pts;
    unit->m_loops[i].pts.assign(src.length() > 0 ? &src[0] : nullptr,
                                src.length() > 0 ? &src[0] + src.length() : nullptr);
    unit->m_loops[i].islandMark = loops[i].islandMark;
  }
  unit->m_alpha = alpha;
  unit->m_bFrame = frame;
  unit->m_bDrawFrame = drawFrame;
  unit->m_bPathMode = pathMode;
  unit->m_ext[0] = minx;
  unit->m_ext[1] = miny;
  unit->m_ext[2] = maxx;
  unit->m_ext[3] = maxy;
  Deliver(unit);
}

void GraphUnitOpt::PatternFill(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs) {
  if (segs.empty()) {
    return;
  }
  auto* unit = NewUnit<stuPatternFillUnit>(kPatternFillUnit);
  if (!unit) {
    return;
  }
  unit->m_segs = segs;
  unit->m_ext[0] = minx;
  unit->m_ext[1] = miny;
  unit->m_ext[2] = maxx;
  unit->m_ext[3] = maxy;
  Deliver(unit);
}

void GraphUnitOpt::PatternFillWithRings(double minx, double miny, double maxx, double maxy,
                                        std::vector<Kv::stuLineSeg>& segs, std::vector<stuLoop>& rings,
                                        double spacing) {
  if (segs.empty()) {
    return;
  }
  auto* unit = NewUnit<stuPatternFillUnit>(kPatternFillUnit);
  if (!unit) {
    return;
  }
  unit->m_segs = segs;
  unit->m_rings.resize(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    const KcArray<KcGePoint2d>& src = rings[i].pts;
    unit->m_rings[i].pts.assign(src.length() > 0 ? &src[0] : nullptr,
                                src.length() > 0 ? &src[0] + src.length() : nullptr);
    unit->m_rings[i].islandMark = rings[i].islandMark;
  }
  unit->m_dSpacing = std::isfinite(spacing) && spacing > 0.0 ? spacing : 0.0;
  unit->m_ext[0] = minx;
  unit->m_ext[1] = miny;
  unit->m_ext[2] = maxx;
  unit->m_ext[3] = maxy;
  Deliver(unit);
}

stuWidePolylineUnit* GraphUnitOpt::NewWidePolyline(double width, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) {
  auto* unit = NewUnit<stuWidePolylineUnit>(kWidePolylineUnit);
  if (!unit) {
    return nullptr;
  }
  unit->m_width = width;
  unit->m_ext[0] = boxMin.x;
  unit->m_ext[1] = boxMin.y;
  unit->m_ext[2] = boxMax.x;
  unit->m_ext[3] = boxMax.y;
  return unit;
}

void GraphUnitOpt::PlLineFill(const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& S,
                              const KcGePoint2d& E, const KcGePoint2d& boxMin, const KcGePoint2d& boxMax) {
  if (outline.size() < 3) {
    return;
  }
  auto* unit = NewWidePolyline(width, boxMin, boxMax);
  if (!unit) {
    return;
  }
  unit->m_outlines.push_back(outline);
  unit->m_start = S;
  unit->m_end = E;
  Deliver(unit);
}

void GraphUnitOpt::PlArcFill(const KcGePoint2d& centre, double r, double start, double end,
                             const std::vector<KcGePoint2d>& outline, double width, const KcGePoint2d& boxMin,
                             const KcGePoint2d& boxMax) {
  if (outline.size() < 3) {
    return;
  }
  auto* unit = NewWidePolyline(width, boxMin, boxMax);
  if (!unit) {
    return;
  }
  unit->m_outlines.push_back(outline);
  unit->m_bArc = true;
  unit->m_centre = centre;
  unit->m_radius = r;
  unit->m_startAng = start;
  unit->m_endAng = end;
  Deliver(unit);
}

void GraphUnitOpt::PlDashedLineFill(std::vector<stuPlDashedFillUnit>& units, const KcGePoint2d& boxMin,
                                    const KcGePoint2d& boxMax, double width, std::vector<KvComplexPlaced>* complex) {
  if (!units.empty()) {
    auto* unit = NewWidePolyline(width, boxMin, boxMax);
    if (!unit) {
      return;
    }
    unit->m_outlines.reserve(units.size());
    for (const stuPlDashedFillUnit& u : units) {
      unit->m_outlines.emplace_back(u.c, u.c + 4);
    }
    unit->m_start = units.front().start;
    unit->m_end = units.back().end;
    Deliver(unit);
  }
  if (!complex) {
    return;
  }
  for (const KvComplexPlaced& pl : *complex) {
    if (pl.kind == Kv::stuComplexLineTypeUnit::kShape) {
      ShapText(pl.position.x, pl.position.y, pl.shapeNo, 0, 0, pl.fontId, pl.bigFontId, pl.height, pl.rotation, 1.0,
               0.0, false, false, false, nullptr);
    } else {
      ShxText(pl.position, pl.text, kTextLeft, kTextVertMid, pl.fontId, pl.bigFontId, pl.height, pl.rotation, 1.0, 0.0,
              false, false, false, nullptr, 0.0);
    }
  }
}

// --- Texts.

SpaceData::stuShapeTextUnit* GraphUnitOpt::NewTextUnit(const KcGePoint2d& pos, int h, int v, int32_t fontId,
                                                       int32_t bigId, double height, double rot, double wf, double obl,
                                                       bool upside, bool backward, bool vertical,
                                                       const KcGeMatrix2d* matrix) {
  auto* unit = NewUnit<stuShapeTextUnit>(kShapeTextUnit);
  if (!unit) {
    return nullptr;
  }
  unit->m_pos = pos;
  unit->m_nHorzMode = h;
  unit->m_nVertMode = v;
  unit->m_nFontId = fontId;
  unit->m_nBigFontId = bigId;
  unit->m_height = height;
  unit->m_rotation = rot;
  unit->m_widthFactor = wf;
  unit->m_oblique = obl;
  unit->m_bUpsideDown = upside;
  unit->m_bBackward = backward;
  unit->m_bVertical = vertical;
  // Until the text is measured with its font, its box is its insertion point.
  KcGePoint2d at = pos;
  if (matrix) {
    unit->m_bHasMatrix = true;
    unit->m_matrix = *matrix;
    at.transformBy(*matrix);
  }
  unit->m_ext[0] = unit->m_ext[2] = at.x;
  unit->m_ext[1] = unit->m_ext[3] = at.y;
  return unit;
}

void GraphUnitOpt::ShxText(const KcGePoint2d& pos, const CString& str, int h, int v, int32_t fontId, int32_t bigId,
                           double height, double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                           const KcGeMatrix2d* matrix, double d) {
  if (!str.IsEmpty() && KvShapeFontsLack(str, fontId, bigId)) {
    // Neither the text's shape fonts nor the default ones can be had: the substitute outline face draws
    // it, in one line, placed as the shape fonts' text would be.
    KvTextPlacement place;
    place.refPt = pos;
    place.rotation = rot;
    place.oblique = obl;
    place.backward = backward;
    place.upsideDown = upside;
    place.horzMode = h;
    place.vertMode = v;
    place.matrix = matrix;
    std::vector<std::vector<KcGePoint2d>> contours;
    if (KvOutlineTextContours(str, KvOutlineTextFace(), height, wf, place, contours)) {
      OutlineUnit(contours, str, pos, rot, height, wf);
    }
    return;
  }
  auto* unit = NewTextUnit(pos, h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical, matrix);
  if (!unit) {
    return;
  }
  unit->m_text = str;
  unit->m_fitLength = d;
  KvMeasureShapeTextUnit(*unit);
  Deliver(unit);
}

void GraphUnitOpt::ShapText(double x, double y, int shapeNo, int h, int v, int32_t fontId, int32_t bigId, double height,
                            double rot, double wf, double obl, bool upside, bool backward, bool vertical,
                            const KcGeMatrix2d* matrix) {
  auto* unit =
      NewTextUnit(KcGePoint2d(x, y), h, v, fontId, bigId, height, rot, wf, obl, upside, backward, vertical, matrix);
  if (!unit) {
    return;
  }
  unit->m_bShape = true;
  unit->m_nShapeNo = shapeNo;
  KvMeasureShapeTextUnit(*unit);
  Deliver(unit);
}

void GraphUnitOpt::OutlineUnit(std::vector<std::vector<KcGePoint2d>>& contours, const CString& text,
                               const KcGePoint2d& pos, double rot, double height, double wf) {
  if (contours.empty()) {
    return;
  }
  auto* unit = NewUnit<stuOutlineUnit>(kOutlineUnit);
  if (!unit) {
    return;
  }
  bool first = true;
  for (const auto& contour : contours) {
    for (const KcGePoint2d& p : contour) {
      GrowBox(unit->m_ext, p.x, p.y, first);
    }
  }
  unit->m_contours.swap(contours);
  unit->m_scale = GetViewUnitsPerPixel();
  unit->m_text = text;
  unit->m_pos = pos;
  unit->m_rotation = rot;
  unit->m_height = height;
  unit->m_widthFactor = wf;
  Deliver(unit);
}

// --- Pictures, callbacks, viewports, grips, meshes.

void GraphUnitOpt::Image(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
                         Gdiplus::Image*& img, const std::vector<KcGePoint2d>& clip) {
  Gdiplus::Image* owned = img;  // ownership passes to the unit from here on
  img = nullptr;
  auto* unit = NewUnit<stuImageUnit>(kImageUnit);
  if (!unit) {
    KvDeleteGraphImage(owned);
    return;
  }
  unit->m_corners[0] = p1;
  unit->m_corners[1] = p2;
  unit->m_corners[2] = p3;
  unit->m_corners[3] = p4;
  unit->m_pImage = owned;
  unit->m_clip = clip;
  PointsBox(unit->m_corners, 4, unit->m_ext);
  Deliver(unit);
}

void GraphUnitOpt::Ole(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3, const KcGePoint2d& p4,
                       COleDocument* doc, COleClientItem* item) {
  auto* unit = NewUnit<stuOleUnit>(kOleUnit);
  if (!unit) {
    KvDeleteOleData(doc, item);  // ownership passed with the call
    return;
  }
  unit->m_corners[0] = p1;
  unit->m_corners[1] = p2;
  unit->m_corners[2] = p3;
  unit->m_corners[3] = p4;
  unit->m_pDoc = doc;
  unit->m_pItem = item;
  PointsBox(unit->m_corners, 4, unit->m_ext);
  Deliver(unit);
}

void GraphUnitOpt::OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user, KvOwnerDrawFun draw,
                             KvOwnerReleaseFun release, bool f1, bool f2) {
  auto* unit = NewUnit<stuOwnerDrawUnit>(kOwnerDrawUnit);
  if (!unit) {
    if (release) {
      release(user);
    }
    return;
  }
  unit->m_p1 = p1;
  unit->m_p2 = p2;
  unit->m_pUser = user;
  unit->m_draw = draw;
  unit->m_release = release;
  unit->m_bFlag1 = f1;
  unit->m_bFlag2 = f2;
  const KcGePoint2d corners[2] = {p1, p2};
  PointsBox(corners, 2, unit->m_ext);
  Deliver(unit);
}

void GraphUnitOpt::ViewPort(const KcGePoint3d& ll, const KcGePoint3d& ur, const KcArray<KcGePoint3d>& boundary,
                            void* display, double factor) {
  auto* unit = NewUnit<stuViewPortUnit>(kViewPortUnit);
  if (!unit) {
    return;
  }
  unit->m_ll = ll;
  unit->m_ur = ur;
  for (int32_t i = 0; i < boundary.length(); ++i) {
    unit->m_boundary.push_back(boundary[i]);
  }
  // The unit holds the display of the model window: the caller may release its own hold at once.
  KvDisplay::AddRef(static_cast<KvDisplay*>(display));
  unit->m_pDisplay = display;
  unit->m_factor = factor;
  const KcGePoint2d corners[2] = {{ll.x, ll.y}, {ur.x, ur.y}};
  PointsBox(corners, 2, unit->m_ext);
  Deliver(unit);
}

void GraphUnitOpt::PermanentGrid(const KcGePoint3d& p, int32_t colour, uint32_t size) {
  auto* unit = NewUnit<stuPermanentGripUnit>(kPermanentGripUnit);
  if (!unit) {
    return;
  }
  unit->m_point = p;
  unit->m_nColour = colour;
  unit->m_nSize = size;
  unit->m_ext[0] = unit->m_ext[2] = p.x;
  unit->m_ext[1] = unit->m_ext[3] = p.y;
  Deliver(unit);
}

void GraphUnitOpt::drawKvShell(std::vector<Kv::stuShell*>* shells, const KcGeMatrix3d* matrix) {
  if (!shells || shells->empty()) {
    return;
  }
  auto* unit = NewUnit<stuShellUnit>(kShellUnit);
  if (!unit) {
    return;  // the shells stay the caller's
  }
  unit->m_shells.swap(*shells);
  if (matrix) {
    unit->m_bHasMatrix = true;
    unit->m_matrix = *matrix;
  }
  bool first = true;
  for (const Kv::stuShell* sh : unit->m_shells) {
    for (uint16_t i = 0; sh && sh->pts && i < sh->nPts; ++i) {
      KcGePoint3d p = sh->pts[i];
      if (matrix) {
        p.transformBy(*matrix);
      }
      GrowBox(unit->m_ext, p.x, p.y, first);
    }
  }
  Deliver(unit);
}

void GraphUnitOpt::drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data,
                                       const KcGeMatrix3d* matrix) {
  if (!data) {
    return;
  }
  auto* unit = NewUnit<stuExchangeUnit>(kExchangeUnit);
  if (!unit) {
    return;
  }
  unit->m_data = *data;
  if (matrix) {
    unit->m_bHasMatrix = true;
    unit->m_matrix = *matrix;
  }
  Deliver(unit);
}

// --- Freeing.

void GraphUnitOpt::FreeGraphUnitStatic(stuGraphUnit* unit) {
  if (unit && unit->m_pContext && unit->Space()) {
    KvDisplay::UnfileGraphUnit(unit);
  }
  FreeGraphUnitNoPrvGraph(unit);
}

void GraphUnitOpt::FreeGraphUnitNoPrvGraph(stuGraphUnit* unit) {
  if (!unit) {
    return;
  }
  const uint32_t offset = unit->m_nStoreOffset;
  DestroyUnitPayload(unit);
  KvGraphUnitRelease(unit, offset);
}
