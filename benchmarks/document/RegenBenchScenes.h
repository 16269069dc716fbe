// The scenes of the regeneration benchmarks, shared by the native Google Benchmark program and the Windows
// timing program run under Wine: a document whose model space holds n mixed entities (lines, circles,
// arcs, light-weight polylines and solid hatches, from one fixed seed) with a 1920 x 1080 display, and
// the floor of its regeneration: the units the regeneration made, captured once, built again straight
// through the search-space builder into the same display (reset first, as the regeneration resets it),
// each under its own entity with its own display record, without the database walk, the opens and the
// entities' drawing; that walk alone; and the entities' own geometry built straight from their data.
#pragma once

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvPrefetch_p.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace kv_regen_bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kExtent = 20000.0;

//! The document with its drawing and a display sized to the picture.
struct Drawing {
  KvDocArx doc;
  KvDisplay* display = nullptr;
};

inline KcDbEntity* MixedEntity(int i, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> pos(0.0, kExtent), off(-40.0, 40.0), radius(1.0, 30.0), angle(0.0, 6.28);
  const double x = pos(rng), y = pos(rng);
  switch (i % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      return new KcDbLine(KcGePoint3d(x, y, 0), KcGePoint3d(x + off(rng), y + off(rng), 0));
    case 4:
    case 5:
      return new KcDbCircle(KcGePoint3d(x, y, 0), KcGeVector3d(0, 0, 1), radius(rng));
    case 6:
      return new KcDbArc(KcGePoint3d(x, y, 0), radius(rng), angle(rng), angle(rng));
    case 7:
    case 8: {
      auto* p = new KcDbPolyline;
      for (unsigned v = 0; v < 6; ++v) {
        p->addVertexAt(v, KcGePoint2d(x + off(rng), y + off(rng)), v == 2 ? 0.5 : 0.0);
      }
      return p;
    }
    default: {
      auto* h = new KcDbHatch;
      h->setPattern(KcDbHatch::kPreDefined, u"SOLID");
      const double s = radius(rng);
      KcArray<KcGePoint2d> square;
      square.append(KcGePoint2d(x, y));
      square.append(KcGePoint2d(x + s, y));
      square.append(KcGePoint2d(x + s, y + s));
      square.append(KcGePoint2d(x, y + s));
      h->appendLoop(KcDbHatch::kExternal, square, KcArray<double>());
      return h;
    }
  }
}

//! The drawing of `entities` mixed entities, made once per count and destroyed at exit.
inline Drawing& MixedDrawing(int entities) {
  static std::map<int, std::unique_ptr<Drawing>> drawings;
  std::unique_ptr<Drawing>& d = drawings[entities];
  if (d) {
    return *d;
  }
  ArxBuiltInClasses::registerAll();
  d = std::make_unique<Drawing>();
  KcDbDatabase* db = d->doc.DataBase();
  std::mt19937_64 rng(37);
  std::uniform_int_distribution<int> colour(1, 7);
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(db->modelSpace(), KcDb::kForWrite);
    for (int i = 0; i < entities; ++i) {
      KcDbEntity* e = MixedEntity(i, rng);
      KcCmColor c;
      c.setColorIndex(static_cast<std::int16_t>(colour(rng)));
      e->setColor(c);
      KcDbObjectId id;
      space->appendAcDbEntity(id, e);
      e->close();
    }
  }
  d->doc.CreateLayoutDisplay();
  d->display = d->doc.DisplayHandle();
  KvViewData* view = KvDisplay::GetViewData(d->display);
  view->SetViewSize(kWidth, kHeight, true);
  view->ZoomW(0, 0, kExtent, kExtent);
  return *d;
}

inline bool Regenerate(Drawing& d) {
  return KvBulidSpaceDataOpt::Do(d.display, d.doc.GetCurLayoutBlockTableRecordId(), nullptr, true, false, -1.0, false);
}

//! The visit a regeneration makes of each entity before it draws, alone: the block record's ids
//! gathered, each entity read in place, its class tested, its common data and its layer's frozen flag
//! read, with the memory of the entities a few ahead requested as the regeneration requests it. Answers
//! the entities visited (the sum of their colours goes to `checksum`). What the regeneration costs
//! beyond this and its builder floor is the entities' own drawing and the traits.
inline std::int64_t Walk(Drawing& d, std::uint64_t& checksum) {
  KcDbBlockTableRecord* block = nullptr;
  if (kcdbOpenObject(block, d.doc.GetCurLayoutBlockTableRecordId(), KcDb::kForRead) != Kcad::eOk || !block) {
    return 0;
  }
  std::vector<KcDbObjectId> ids;
  KcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Kcad::eOk && it) {
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.push_back(id);
      }
    }
    delete it;
  }
  block->close();
  CDisableAssertRead noReadCheck;
  constexpr std::size_t kAhead = 6;
  std::int64_t visited = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i + 2 * kAhead < ids.size()) {
      Kv::PrefetchBytes(reinterpret_cast<const void*>(static_cast<std::intptr_t>(ids[i + 2 * kAhead].asOldId())),
                        Kv::kCacheLineBytes);
    }
    if (i + kAhead < ids.size()) {
      Kv::PrefetchBytes(KvIdAccess::residentObject(ids[i + kAhead]), 2 * Kv::kCacheLineBytes);
    }
    KvInPlaceRead read(ids[i]);
    KcDbEntity* entity = read.object() ? KcDbEntity::cast(read.object()) : nullptr;
    if (!entity || read.erased()) {
      continue;
    }
    const KcDbEntityImp* data = entity->GetEntityImp();
    KvInPlaceRead readLayer(data->m_layerId);
    KcDbObject* object = KvIdAccess::residentObject(data->m_layerId);
    const KcDbLayerTableRecord* layer = object ? KcDbLayerTableRecord::cast(object) : nullptr;
    if (layer && layer->GetLayerImp()->isFrozen()) {
      continue;
    }
    checksum += data->m_color.color() + static_cast<std::uint64_t>(data->m_linetypeId.asOldId());
    ++visited;
  }
  return visited;
}

//! The units of a regeneration as primitives to build again, in filing order.
class Replay {
 public:
  //! Captures the units filed in the display; false when one is of a kind the replay does not build.
  bool Capture(KvDisplay* display) {
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(display, units);
    m_prims.clear();
    m_runs.clear();
    m_fills.clear();
    for (SpaceData::stuGraphUnit* u : units) {
      if (!Add(*u)) {
        return false;
      }
    }
    return true;
  }

  size_t UnitCount() const { return m_prims.size(); }

  //! Resets the display and builds the captured units into it.
  void Build(KvDisplay* display) {
    KvDisplay::ReSetSpaceData(display);
    GraphUnitOptForSearchSpace b(display, -1);
    KvGraphDisplayRecord rec;
    b.m_pCurDisplay = &rec;
    int64_t entity = 0;
    for (const Prim& p : m_prims) {
      rec.pProp = p.prop;
      rec.drawClass = p.drawClass;
      rec.drawOrderHigh = p.orderHigh;
      rec.drawOrderLow = p.orderLow;
      b.m_nFileId = p.fileId;
      if (p.entityId != entity || b.m_pEntityFirstUnit == nullptr) {
        entity = p.entityId;
        b.m_nEntityId = entity;
        b.m_pEntityFirstUnit = nullptr;
        b.m_nEntityUnitCount = 0;
      }
      switch (p.what) {
        case kLine:
          b.Line(m_runs[p.index][0], m_runs[p.index][1]);
          break;
        case kRun:
          b.Lines(m_runs[p.index], (p.flags & SpaceData::kPerSegmentPattern) != 0,
                  (p.flags & SpaceData::kCurveRun) != 0);
          break;
        case kArc:
          b.Arc(KcGePoint2d(p.arc[0], p.arc[1]), p.arc[2], p.arc[3], p.arc[4]);
          break;
        case kFill: {
          Fill& f = m_fills[p.index];
          b.SolidFill(f.loops, f.ext[0], f.ext[1], f.ext[2], f.ext[3], f.frame, f.alpha, f.drawFrame, f.pathMode);
          break;
        }
      }
    }
  }

 private:
  enum What { kLine, kRun, kArc, kFill };
  struct Prim {
    What what = kLine;
    uint32_t flags = 0;
    int64_t fileId = 0, entityId = 0;
    const Kv::stuLineGraphProperty* prop = nullptr;
    int32_t drawClass = 0;
    uint32_t orderHigh = 0, orderLow = 0;
    size_t index = 0;
    double arc[5] = {};
  };
  struct Fill {
    std::vector<GraphUnitOpt::stuLoop> loops;
    double ext[4] = {};
    unsigned char alpha = 255;
    bool frame = false, drawFrame = false, pathMode = false;
  };

  bool Add(const SpaceData::stuGraphUnit& u) {
    if (u.Clip() || u.PathCount() != 1) {
      return false;
    }
    Prim p{};
    p.flags = u.m_nFlag;
    p.fileId = u.m_nOldId;
    p.entityId = u.EntityId();
    p.prop = u.Prop();
    p.drawClass = u.DrawClass();
    p.orderHigh = u.DrawOrderHigh();
    p.orderLow = u.DrawOrderLow();
    if (u.Kind() == SpaceData::kStrokeUnit) {
      const auto& s = static_cast<const SpaceData::stuStrokeUnit&>(u);
      if (s.IsDashed()) {
        return false;
      }
      if (s.m_nNodeKind == SpaceData::stuStrokeUnit::kArc) {
        p.what = kArc;
        for (int i = 0; i < 5; ++i) {
          p.arc[i] = s.Arc()[i];
        }
      } else {
        const bool plain = s.m_nPoints == 2 && !s.IsPerSegmentPattern() && !s.IsCurveRun();
        p.what = plain ? kLine : kRun;
        p.index = m_runs.size();
        KcGePoint2d line[2];
        const KcGePoint2d* pts = s.Points(line);
        m_runs.emplace_back(pts, pts + s.m_nPoints);
      }
    } else if (u.Kind() == SpaceData::kSolidFillUnit) {
      const auto& s = static_cast<const SpaceData::stuSolidFillUnit&>(u);
      Fill f;
      std::copy(u.m_ext, u.m_ext + 4, f.ext);
      f.alpha = s.m_alpha;
      f.frame = s.m_bFrame;
      f.drawFrame = s.m_bDrawFrame;
      f.pathMode = s.m_bPathMode;
      for (const SpaceData::stuFillLoop& l : s.m_loops) {
        GraphUnitOpt::stuLoop loop;
        for (const KcGePoint2d& q : l.pts) {
          loop.pts.append(q);
        }
        loop.islandMark = l.islandMark;
        f.loops.push_back(std::move(loop));
      }
      p.what = kFill;
      p.index = m_fills.size();
      m_fills.push_back(std::move(f));
    } else {
      return false;
    }
    m_prims.push_back(p);
    return true;
  }

  std::vector<Prim> m_prims;
  std::vector<std::vector<KcGePoint2d>> m_runs;
  std::vector<Fill> m_fills;
};

//! The entities' own geometry alone: each entity's primitives computed straight from its data (a line's
//! ends, a circle, an arc, a polyline's runs and its bulge's arc, a hatch's loop flattened into rings)
//! and built into the display under the display record its regeneration used, with the entities found
//! once beforehand: no walk over the ids, no world draw or sinks, no traits. What a regeneration costs
//! beyond this and the walk is the drawing's dispatch and the traits.
class Geometry {
 public:
  //! Takes the entities of the current layout and the record of each one's first unit from the display
  //! a regeneration filled; false when an entity is of a kind this does not draw.
  bool Capture(Drawing& d) {
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(d.display, units);
    std::map<std::int64_t, Record> records;
    for (SpaceData::stuGraphUnit* u : units) {
      Record r{u->Prop(), u->DrawClass(), u->DrawOrderHigh(), u->DrawOrderLow(), 255};
      if (u->Kind() == SpaceData::kSolidFillUnit) {
        r.alpha = static_cast<const SpaceData::stuSolidFillUnit*>(u)->m_alpha;
      }
      records.emplace(u->EntityId(), r);
    }
    KcDbBlockTableRecord* block = nullptr;
    if (kcdbOpenObject(block, d.doc.GetCurLayoutBlockTableRecordId(), KcDb::kForRead) != Kcad::eOk || !block) {
      return false;
    }
    m_items.clear();
    KcDbBlockTableRecordIterator* it = nullptr;
    bool known = block->newIterator(it) == Kcad::eOk && it;
    for (; known && !it->done(); it->step()) {
      KcDbObjectId id;
      known = it->getEntityId(id) == Kcad::eOk && records.count(id.asOldId()) != 0;
      Item item{};
      item.id = id.asOldId();
      item.record = known ? records[item.id] : Record{};
      KcDbObject* object = KvIdAccess::residentObject(id);
      item.object = object;
      if (!known || !object) {
        known = false;
      } else if ((item.line = KcDbLine::cast(object)) != nullptr) {
      } else if ((item.circle = KcDbCircle::cast(object)) != nullptr) {
      } else if ((item.arc = KcDbArc::cast(object)) != nullptr) {
      } else if ((item.polyline = KcDbPolyline::cast(object)) != nullptr) {
      } else if ((item.hatch = KcDbHatch::cast(object)) != nullptr) {
      } else {
        known = false;
      }
      m_items.push_back(item);
    }
    delete it;
    block->close();
    return known;
  }

  //! Resets the display and builds every entity's primitives into it.
  void Build(KvDisplay* display) {
    KvDisplay::ReSetSpaceData(display);
    GraphUnitOptForSearchSpace b(display, -1);
    KvGraphDisplayRecord rec;
    b.m_pCurDisplay = &rec;
    CDisableAssertRead noReadCheck;
    // The memory of the entities a few ahead is requested as the regeneration requests it, so that
    // this measures the geometry's work rather than one wait on memory after another.
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (i + kAhead < m_items.size()) {
        const KcDbObject* ahead = m_items[i + kAhead].object;
        Kv::PrefetchBytes(ahead, 5 * Kv::kCacheLineBytes);
        Kv::PrefetchBytes(ahead->GetImp(), Kv::kCacheLineBytes);
      }
      const Item& item = m_items[i];
      rec.pProp = item.record.prop;
      rec.drawClass = item.record.drawClass;
      rec.drawOrderHigh = item.record.orderHigh;
      rec.drawOrderLow = item.record.orderLow;
      b.m_nFileId = item.id;
      b.m_nEntityId = item.id;
      b.m_pEntityFirstUnit = nullptr;
      b.m_nEntityUnitCount = 0;
      if (item.line) {
        b.Line(item.line->startPoint(), item.line->endPoint());
      } else if (item.circle) {
        b.circle(item.circle->center(), item.circle->radius());
      } else if (item.arc) {
        const KcGePoint3d c = item.arc->center();
        b.Arc(KcGePoint2d(c.x, c.y), item.arc->radius(), item.arc->startAngle(), item.arc->endAngle());
      } else if (item.polyline) {
        Polyline(b, *item.polyline->imp());
      } else if (item.hatch) {
        m_rings.reset(false);
        item.hatch->imp()->flatten(b, true, nullptr, -1.0, false, m_rings);
        b.SolidFill(m_rings.rings, m_rings.minx, m_rings.miny, m_rings.maxx, m_rings.maxy, false, item.record.alpha,
                    false, false);
      }
    }
  }

 private:
  struct Record {
    const Kv::stuLineGraphProperty* prop = nullptr;
    int32_t drawClass = 0;
    uint32_t orderHigh = 0, orderLow = 0;
    unsigned char alpha = 255;
  };
  struct Item {
    std::int64_t id = 0;
    const KcDbObject* object = nullptr;
    Record record;
    KcDbLine* line = nullptr;
    KcDbCircle* circle = nullptr;
    KcDbArc* arc = nullptr;
    KcDbPolyline* polyline = nullptr;
    KcDbHatch* hatch = nullptr;
  };

  //! An open polyline of thin segments: its straight runs and the arcs of its bulges.
  void Polyline(GraphUnitOptForSearchSpace& b, const KcDbPolylineImp& p) {
    m_run.clear();
    for (const PolylineVertex* v = p.head(); v; v = v->next) {
      m_run.emplace_back(v->x, v->y);
      if (!v->next || !v->hasBulge()) {
        continue;
      }
      Flush(b);
      const KcGeCircArc2d::Values arc =
          KcGeCircArc2d::bulgeArcValues(KcGePoint2d(v->x, v->y), KcGePoint2d(v->next->x, v->next->y), v->bulge, false);
      double a0 = 0.0, a1 = 0.0;
      polylineArcAngles(arc, a0, a1);
      b.Arc(arc.center, arc.radius, a0, a1);
    }
    Flush(b);
  }
  void Flush(GraphUnitOptForSearchSpace& b) {
    if (m_run.size() == 2) {
      b.Line(m_run[0], m_run[1]);
    } else if (m_run.size() > 2) {
      b.Lines(m_run, true, false);
    }
    m_run.clear();
  }

  std::vector<Item> m_items;
  std::vector<KcGePoint2d> m_run;
  KvHatchRings m_rings;
};

}  // namespace kv_regen_bench
