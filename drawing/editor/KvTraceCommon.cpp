// The trackers' shared steps.
#include "drawing/editor/KvTraceCommon_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcCmColor.h"

#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cmath>

namespace {

//! The regeneration kind of the trackers' pictures.
constexpr auto kTraceRegen = static_cast<KcGiRegenType>(4);

KcCmColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  KcCmColor color;
  color.setRGB(r, g, b);
  return color;
}

KvDabebaseSystemVariable* VarsOf(KcDbDatabase* db) {
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

}  // namespace

namespace KvTrace {

KcDbDatabase* DatabaseOf(KvDocBase* doc) {
  if (doc == nullptr || !KvDocBase::IsLiveDoc(doc) || doc->DisplayHandle() == nullptr ||
      !doc->IsKindOf(&KvDocArx::classKvDocArx)) {
    return nullptr;
  }
  return static_cast<KvDocArx*>(doc)->DataBase();
}

KvViewData* ViewOf(KvDocBase* doc) {
  return DatabaseOf(doc) != nullptr ? KvDisplay::GetViewData(doc->DisplayHandle()) : nullptr;
}

KvTempDisplayObjectControl* TempListOf(KvDocBase* doc) {
  return DatabaseOf(doc) != nullptr ? KvDisplay::GetTempDisplayObjectControl(doc->DisplayHandle()) : nullptr;
}

std::int32_t IntVar(KcDbDatabase* db, const char16_t* name, std::int32_t fallback) {
  std::int32_t value = fallback;
  if (KvDabebaseSystemVariable* vars = VarsOf(db); vars == nullptr || !vars->GetSysVar(name, value)) {
    return fallback;
  }
  return value;
}

std::int32_t PointStatus(KcDbDatabase* db) { return IntVar(db, u"GETPOINTESTATUS", 0); }

bool ScalesOf(KvDocBase* doc, Scales& scales) {
  KvViewData* view = ViewOf(doc);
  KvDabebaseSystemVariable* vars = VarsOf(DatabaseOf(doc));
  if (view == nullptr || vars == nullptr) {
    return false;
  }
  scales.pick = vars->GetPickBox();
  scales.capture = 2 * scales.pick;
  scales.viewLength = std::max(view->GetVxlong(), view->GetVylong()) * view->GetUnitsPerPixel();
  return true;
}

KcDbObjectId DashedLinetype(KcDbDatabase* db) {
  KcDbObjectId id;
  KcDbSymbolTable* table = nullptr;
  if (db != nullptr && db->getLinetypeTable(table, KcDb::kForRead) == Kcad::eOk && table != nullptr) {
    table->getAt(u"ACAD_ISO07W100", id);
    table->close();
  }
  return id;
}

KcGePoint3d ClosestOnLine(const KcGePoint3d& base, const KcGeVector3d& direction, const KcGePoint3d& p) {
  const double len2 = direction.x * direction.x + direction.y * direction.y;
  if (len2 <= 0) {
    return KcGePoint3d(base.x, base.y, 0);
  }
  const double t = ((p.x - base.x) * direction.x + (p.y - base.y) * direction.y) / len2;
  return KcGePoint3d(base.x + t * direction.x, base.y + t * direction.y, 0);
}

void AddCross(std::vector<KcDbLine*>& crosses, const KcGePoint3d& at, double size) {
  const double h = size / 2;
  crosses.push_back(new KcDbLine(KcGePoint3d(at.x + h, at.y + h, 0), KcGePoint3d(at.x - h, at.y - h, 0)));
  crosses.push_back(new KcDbLine(KcGePoint3d(at.x - h, at.y + h, 0), KcGePoint3d(at.x + h, at.y - h, 0)));
}

void DeleteAll(std::vector<KcDbLine*>& lines) {
  for (KcDbLine* line : lines) {
    delete line;
  }
  lines.clear();
}

double LtScale(KcDbDatabase* db) {
  KvDabebaseSystemVariable* vars = VarsOf(db);
  return vars != nullptr ? vars->GetLTSCALE() : 1.0;
}

void DrawInto(KcDbEntity* tracker, KcDbDatabase* db, KcEdJigSubGraphData* data) {
  if (data == nullptr) {
    return;
  }
  EntityWorldDrawOption option(data, db, false, false, false, 1.0, kTraceRegen, false);
  option.WorldDraw(tracker);
}

void DrawLines(KcGiWorldDraw* worldDraw, const std::vector<KcDbLine*>& crosses, const std::vector<KcDbLine*>& lines,
               const KcDbObjectId& linetype, double ltscale) {
  KcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  KcGiWorldGeometry& geometry = worldDraw->geometry();
  traits.setTrueColor(Rgb(255, 0, 0));
  for (const KcDbLine* cross : crosses) {
    geometry.line(cross->startPoint(), cross->endPoint());
  }
  if (!linetype.isNull()) {
    traits.setLineType(linetype);
    double scale = geometry.ViewLongToDocLong(1.0) * 4 / 3;
    if (std::fabs(ltscale) > KvBase::kDblEpsilon) {
      scale /= ltscale;
    }
    traits.setLineTypeScale(scale);
    traits.commitLinetype();
  }
  traits.setTrueColor(Rgb(255, 255, 255));
  for (const KcDbLine* line : lines) {
    geometry.line(line->startPoint(), line->endPoint());
  }
}

}  // namespace KvTrace
