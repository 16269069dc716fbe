// MakeDimensions: the arrowhead blocks of dimensions and the helpers that add one entity to a
// block record. A standard arrow block is drawn for size 1 with its tip at the origin pointing
// toward +X and its body along -X; the dimension inserts it scaled by the arrow size.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/Resbuf.h"

#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

using namespace KvDimShared;

namespace {

KcGePoint3d turned(double x, double y, double angle) {
  return KcGePoint3d(x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle), 0.0);
}

using P = KcGePoint3d;

//! Draws the pieces of a standard arrow (unit size, tip at the origin, body along -x) into a block
//! on layer "0" by block colour and lineweight; `ok` turns false at the first piece that fails.
struct ArrowPen {
  KcDbBlockTableRecord* block;
  bool ok = true;
  static constexpr int kColour = 0;
  static constexpr int kWeight = -2;

  void line(const P& a, const P& b) {
    ok = ok && MakeDimensions::appendLine(u"0", kColour, kWeight, a, b, block) == KvRb::kRtNorm;
  }
  void solid(const P& a, const P& b, const P& c, const P& d) {
    ok = ok && MakeDimensions::appendSolid(u"0", kColour, kWeight, a, b, c, d, block) == KvRb::kRtNorm;
  }
  void circle(const P& c, double r) {
    ok = ok && MakeDimensions::appendCircle(u"0", kColour, kWeight, c, block, r) == KvRb::kRtNorm;
  }
  //! A dot: a closed polyline of two half-circle arcs of width 0.5 and half length `half`.
  void dot(double half, int dotColour) {
    const MakeDimensions::PolyVertex v[2] = {{P(-half, 0, 0), 0.0, 0.5, 0.5}, {P(half, 0, 0), 0.5, 0.5, 0.5}};
    ok = ok && MakeDimensions::appendPolyline(u"0", dotColour, kWeight, 1, block, v, 2) == KvRb::kRtNorm;
  }
};

//! The arrows drawn of lines only; false for a name that is not one of them.
bool drawLineArrow(const std::wstring& name, ArrowPen& pen) {
  const P kOrigin(0, 0, 0);
  const P kTail(-1, 0, 0);
  if (name == L"_CLOSED" || name == L"_CLOSEDBLANK") {
    pen.line(kOrigin, P(-1, -kSixth, 0));
    pen.line(P(-1, -kSixth, 0), P(-1, kSixth, 0));
    pen.line(P(-1, kSixth, 0), kOrigin);
    if (name == L"_CLOSED") {
      pen.line(kOrigin, kTail);
    }
  } else if (name == L"_OBLIQUE") {
    pen.line(P(-0.5, -0.5, 0), P(0.5, 0.5, 0));
    pen.line(kOrigin, kOrigin);
  } else if (name == L"_OPEN") {
    pen.line(kOrigin, P(-1, -kSixth, 0));
    pen.line(P(-1, kSixth, 0), kOrigin);
    pen.line(kOrigin, kTail);
  } else if (name == L"_OPEN90" || name == L"_OPEN30") {
    const double a = name == L"_OPEN90" ? kPi / 4 : kPi / 12;
    pen.line(kOrigin, turned(-1, 0, -a));
    pen.line(kOrigin, turned(-1, 0, a));
    pen.line(kOrigin, kTail);
  } else if (name == L"_BOXBLANK") {
    pen.line(P(-0.5, 0.5, 0), P(0.5, 0.5, 0));
    pen.line(P(0.5, 0.5, 0), P(0.5, -0.5, 0));
    pen.line(P(0.5, -0.5, 0), P(-0.5, -0.5, 0));
    pen.line(P(-0.5, -0.5, 0), P(-0.5, 0.5, 0));
    pen.line(P(-0.5, 0, 0), kTail);
  } else if (name == L"_DATUMBLANK") {
    pen.line(P(0, 0.5, 0), P(0, -0.5, 0));
    pen.line(P(0, -0.5, 0), kTail);
    pen.line(kTail, P(0, 0.5, 0));
  } else if (name == L"_INTEGRAL") {
    const double sixty = 1.0471975511965976;
    const double thirty = 0.5235987755982988;
    const P p = turned(-0.25, 0, sixty);
    const P r = turned(p.x, p.y, -thirty);
    const P q = turned(r.x - 0.25, r.y, thirty);
    pen.line(kOrigin, p);
    pen.line(p, q);
    pen.line(kOrigin, P(-p.x, -p.y, 0));
    pen.line(P(-p.x, -p.y, 0), P(-q.x, -q.y, 0));
    pen.line(kOrigin, kTail);
  } else {
    return false;
  }
  return true;
}

//! The arrows with a dot, circle or filled shape; false for a name that is not one of them.
bool drawShapeArrow(const std::wstring& name, ArrowPen& pen, int dimClrD) {
  const P kOrigin(0, 0, 0);
  const P kTail(-1, 0, 0);
  if (name == L"_DOT") {
    pen.dot(0.25, ArrowPen::kColour);
    pen.line(P(-0.5, 0, 0), kTail);
  } else if (name == L"_ARCHTICK") {
    const double q = kPi / 4;
    pen.solid(turned(0.5, -0.0625, q), turned(0.5, 0.0625, q), turned(-0.5, -0.0625, q), turned(-0.5, 0.0625, q));
    pen.line(kOrigin, kTail);
  } else if (name == L"_ORIGIN") {
    pen.circle(kOrigin, 0.5);
    pen.line(kOrigin, kTail);
  } else if (name == L"_DOTBLANK") {
    pen.circle(kOrigin, 0.5);
    pen.line(P(-0.5, 0, 0), kTail);
  } else if (name == L"_DOTSMALL") {
    pen.dot(0.0625, dimClrD);
    pen.line(kOrigin, kTail);
  } else if (name == L"_BOXFILLED") {
    pen.solid(P(-0.5, 0.5, 0), P(0.5, 0.5, 0), P(-0.5, -0.5, 0), P(0.5, -0.5, 0));
    pen.line(P(-0.5, 0, 0), kTail);
  } else if (name == L"_DATUMFILLED") {
    pen.solid(P(0, 0.5, 0), P(0, -0.5, 0), kTail, kTail);
  } else {
    return false;
  }
  return true;
}

//! Draws the entities of standard arrow `name` (upper case) into `block`; false when one fails or
//! the name is no standard arrow ("_NONE" draws nothing).
bool drawArrow(const std::wstring& name, KcDbBlockTableRecord* block, int dimClrD) {
  if (name == L"_NONE") {
    return true;
  }
  ArrowPen pen{block};
  if (!drawLineArrow(name, pen) && !drawShapeArrow(name, pen, dimClrD)) {
    return false;
  }
  return pen.ok;
}

}  // namespace

int KvDimShared::appendEntity(KcDbEntity* entity, const XCHAR* layer, int colour, int lineWeight,
                              KcDbBlockTableRecord* block) {
  if (block == nullptr) {
    delete entity;
    return KvRb::kRtError;
  }
  entity->setColorIndex(static_cast<std::uint16_t>(static_cast<std::int16_t>(colour)), true);
  entity->setLineWeight(static_cast<KcDb::LineWeight>(static_cast<std::int16_t>(lineWeight)), true);
  if (block->appendAcDbEntity(entity) != Kcad::eOk) {
    delete entity;
    return KvRb::kRtError;
  }
  entity->setLayer(layer, true);
  entity->close();
  return KvRb::kRtNorm;
}

int MakeDimensions::appendLine(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& start,
                               const KcGePoint3d& end, KcDbBlockTableRecord* block) {
  return appendEntity(new KcDbLine(start, end), layer, colour, lineWeight, block);
}

int MakeDimensions::appendSolid(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& p0,
                                const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                                KcDbBlockTableRecord* block) {
  return appendEntity(new KcDbSolid(p0, p1, p2, p3), layer, colour, lineWeight, block);
}

int MakeDimensions::appendCircle(const XCHAR* layer, int colour, int lineWeight, const KcGePoint3d& centre,
                                 KcDbBlockTableRecord* block, double radius) {
  auto* circle = new KcDbCircle(centre, KcGeVector3d(0, 0, 1), radius);
  circle->setLinetype(u"BYBLOCK", true);
  return appendEntity(circle, layer, colour, lineWeight, block);
}

int MakeDimensions::appendPolyline(const XCHAR* layer, int colour, int lineWeight, int closed,
                                   KcDbBlockTableRecord* block, const PolyVertex* vertices, int count) {
  auto* polyline = new KcDbPolyline();
  for (int i = 0; i < count; ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), vertices[i].point, vertices[i].bulge, vertices[i].startWidth,
                          vertices[i].endWidth);
  }
  polyline->setClosed((closed & 1) != 0);
  polyline->setLinetype(u"BYBLOCK", true);
  return appendEntity(polyline, layer, colour, lineWeight, block);
}

int MakeDimensions::ensureArrowBlock(KcDbDatabase* database, const std::wstring& name, int dimClrD) {
  const std::wstring key = upper(name);
  if (database == nullptr || key.empty() || !isStandardArrowName(key)) {
    return 0;
  }
  const std::u16string blockName = toXchar(key);
  KcDbBlockTable* table = nullptr;
  if (database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || table == nullptr) {
    return 0;
  }
  KcDbBlockTableRecord* existing = nullptr;
  if (table->getAt(blockName.c_str(), existing, KcDb::kForRead) == Kcad::eOk && existing != nullptr) {
    existing->close();
    table->close();
    return 1;
  }
  if (table->upgradeOpen() != Kcad::eOk) {
    table->close();
    return 0;
  }
  auto* record = new KcDbBlockTableRecord();
  if (record->setName(blockName.c_str()) != Kcad::eOk || table->add(record) != Kcad::eOk) {
    delete record;
    table->close();
    return 0;
  }
  table->close();
  const bool drawn = drawArrow(key, record, dimClrD);
  record->close();
  return drawn ? 1 : 0;
}

void MakeDimensions::resolveArrowBlocks(const DimVarTable& table, std::wstring& first, std::wstring& second,
                                        KcDbDatabase* database) {
  const bool separate = table.integer(kDIMSAH) != 0;
  auto pick = [&](int own) {
    if (separate && !table.text(own).empty()) {
      return table.text(own);
    }
    return table.text(kDIMBLK);
  };
  first = pick(kDIMBLK1);
  second = pick(kDIMBLK2);
  // The built-in closed filled arrow is drawn without a block, in any letter case.
  for (std::wstring* name : {&first, &second}) {
    if (upper(*name) == L"_CLOSEFILLED") {
      name->clear();
    }
    if (!name->empty()) {
      ensureArrowBlock(database, *name, table.integer(kDIMCLRD));
    }
  }
}
