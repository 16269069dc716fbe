// TableRecognition: the definitions of what TableRecognition.h declares (described there). Both
// recognisers run one engine; they differ only in where the row-line candidates come from.
#include "plugins/showcase/TableRecognition.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Showcase {

double RoundTenth(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return std::strtod(text, nullptr);
}

namespace {

constexpr double kExact = 1e-5;
constexpr double kColumnMargin = 2.0;

struct RowLine {
  KcGePoint3d left;
  KcGePoint3d right;
  KcDbObjectId id;
};

//! The unconsumed entities crossing the box between two world points.
std::vector<KcDbObjectId> Crossing(const KcGePoint3d& first, const KcGePoint3d& second, const UsedSet& used,
                                   const resbuf* filter = nullptr) {
  double a[3] = {first.x, first.y, first.z};
  double b[3] = {second.x, second.y, second.z};
  KvxDbgUtils::wcsToUcs(a);
  KvxDbgUtils::wcsToUcs(b);
  KvxDbgSelSet selection;
  std::vector<KcDbObjectId> kept;
  if (selection.crossingSelect(KcGePoint3d(a[0], a[1], a[2]), KcGePoint3d(b[0], b[1], b[2]), filter) !=
      KvxDbgSelSet::kSelected) {
    return kept;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    if (used.count(ids[i]) == 0) {
      kept.push_back(ids[i]);
    }
  }
  return kept;
}

//! The row lines among the candidates: the largest set (3 or more) of one rounded length and one
//! rounded left x, longest length first, by rounded left y.
bool PickRowLines(const std::vector<KcDbObjectId>& candidates, LineMap& lines, UsedSet& used, double widthFilter) {
  std::map<double, std::vector<RowLine>> byLength;
  for (const KcDbObjectId& id : candidates) {
    if (used.count(id) != 0) {
      continue;
    }
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    if (line.openStatus() != Kcad::eOk || line->visibility() == KcDb::kInvisible) {
      continue;
    }
    KcGePoint3d left = line->startPoint();
    KcGePoint3d right = line->endPoint();
    if (left.x > right.x) {
      std::swap(left, right);
    }
    if (std::fabs(left.y - right.y) >= kExact) {
      continue;
    }
    const double length = RoundTenth(left.distanceTo(right));
    if (widthFilter > 0 && std::fabs(length - widthFilter) >= kExact) {
      continue;
    }
    byLength[length].push_back({left, right, id});
  }
  std::vector<RowLine> picked;
  for (auto group = byLength.rbegin(); group != byLength.rend() && picked.empty(); ++group) {
    if (group->second.size() < 2) {
      continue;
    }
    std::map<double, std::map<double, RowLine>> byLeftX;
    for (const RowLine& line : group->second) {
      byLeftX[RoundTenth(line.left.x)].emplace(RoundTenth(line.left.y), line);
    }
    const std::map<double, RowLine>* largest = nullptr;
    for (const auto& [x, sameX] : byLeftX) {
      if (largest == nullptr || sameX.size() > largest->size()) {
        largest = &sameX;
      }
    }
    if (largest != nullptr && largest->size() > 2) {
      for (const auto& [y, line] : *largest) {
        picked.push_back(line);
      }
    }
  }
  if (picked.size() >= 3) {
    for (const RowLine& line : picked) {
      if (lines.emplace(RoundTenth(line.left.y), line.id).second) {
        used.insert(line.id);
      }
    }
  }
  return !lines.empty();
}

bool ColumnLines(LineMap& lines, UsedSet& used, const KcDbObjectId& rowLineId) {
  KcDbObjectPointer<KcDbLine> rowLine(rowLineId, KcDb::kForRead);
  if (rowLine.openStatus() != Kcad::eOk) {
    return false;
  }
  for (const KcDbObjectId& id : Crossing(rowLine->startPoint(), rowLine->endPoint(), used)) {
    if (id == rowLineId) {
      continue;
    }
    KcDbObjectPointer<KcDbLine> column(id, KcDb::kForRead);
    if (column.openStatus() != Kcad::eOk || std::fabs(column->startPoint().x - column->endPoint().x) >= kExact) {
      continue;
    }
    KcArray<KcGePoint3d> points;
    double distance = 0;
    if (rowLine->intersectWith(column.object(), KcDb::kOnBothOperands, points, 0, 0, 15) != Kcad::eOk ||
        points.length() == 0 || rowLine->getDistAtPoint(points[0], distance) != Kcad::eOk) {
      continue;
    }
    lines.emplace(distance, id);
    used.insert(id);
  }
  return !lines.empty();
}

bool LineLength(const KcDbObjectId& id, double& length) {
  KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
  double end = 0;
  return line.openStatus() == Kcad::eOk && line->getEndParam(end) == Kcad::eOk &&
         line->getDistAtParam(end, length) == Kcad::eOk;
}

bool Rows(const std::vector<KcGePoint3d>& border, UsedSet& used, TableRows& rows, TableIdRows& ids, double tableHeight,
          double rowHeight) {
  const double limit = tableHeight - rowHeight + 0.5;
  // A row height of zero would never climb past the limit.
  if (limit <= 0 || rowHeight <= 0 || border.size() < 2) {
    return false;
  }
  bool appended = false;
  for (double bottom = 0; bottom < limit; bottom += rowHeight) {
    const double top = bottom + rowHeight;
    std::vector<CString> strings;
    std::vector<KcDbObjectId> rowIds;
    bool anyText = false;
    for (std::size_t i = 0; i + 1 < border.size(); ++i) {
      CString text;
      anyText = ReadTableCell(rowIds, text, used, border[i] + bottom * KcGeVector3d::kYAxis,
                              border[i + 1] + top * KcGeVector3d::kYAxis) ||
                anyText;
      strings.push_back(text);
    }
    if (anyText) {
      rows.push_back(std::move(strings));
      ids.push_back(std::move(rowIds));
      appended = true;
    }
  }
  return appended;
}

//! The cell borders along the base line, left to right, from the column distances measured along the
//! second line.
std::vector<KcGePoint3d> BorderPoints(const KcDbLine& base, const LineMap& columns, double width) {
  const KcGePoint3d start = base.startPoint();
  const KcGePoint3d end = base.endPoint();
  std::vector<KcGePoint3d> border;
  auto inner = [&](double distance) {
    KcGePoint3d point;
    if (std::fabs(distance) > kColumnMargin && std::fabs(distance - width) > kColumnMargin &&
        base.getPointAtDist(distance, point) == Kcad::eOk) {
      border.push_back(point);
    }
  };
  if (start.x <= end.x) {
    border.push_back(start);
    for (auto column = columns.begin(); column != columns.end(); ++column) {
      inner(column->first);
    }
    border.push_back(end);
  } else {
    border.push_back(end);
    for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
      inner(column->first);
    }
    border.push_back(start);
  }
  return border;
}

//! True when the first column line reaches one row height below the point where it meets the base line.
bool ColumnsReachBelow(const KcDbLine& base, const LineMap& columns, double rowHeight) {
  KcGePoint3d meet;
  if (base.getPointAtDist(columns.begin()->first, meet) != Kcad::eOk) {
    return false;
  }
  KcDbObjectPointer<KcDbLine> column(columns.begin()->second, KcDb::kForRead);
  if (column.openStatus() != Kcad::eOk) {
    return false;
  }
  KcGePoint3d lower = column->startPoint();
  if (column->endPoint().y < lower.y) {
    lower = column->endPoint();
  }
  return std::fabs(lower.distanceTo(meet) - rowHeight) < 0.01;
}

using RowLineSource = std::function<bool(LineMap&, UsedSet&, double)>;

struct OneTable {
  TableRows rows;
  TableIdRows ids;
};

enum class Pass { kTable, kSkip, kStop };

//! One table of the group from the next row lines; `width` is set by the first table measured.
Pass ReadOneTable(const RowLineSource& rowLines, UsedSet& used, double& width, std::map<double, OneTable>& tables) {
  LineMap lines;
  if (!rowLines(lines, used, width) || lines.size() < 2) {
    return Pass::kStop;
  }
  auto first = lines.begin();
  auto second = std::next(first);
  auto third = std::next(second) != lines.end() ? std::next(second) : first;
  LineMap columns;
  if (!ColumnLines(columns, used, second->second)) {
    return Pass::kSkip;
  }
  double rowHeight = 0;
  double bottomSpacing = 0;
  if (!RowLineSpacing(rowHeight, third->second, second->second) ||
      !RowLineSpacing(bottomSpacing, first->second, second->second)) {
    return Pass::kSkip;
  }
  const bool baseIsFirst = std::fabs(rowHeight - bottomSpacing) < kExact;
  double tableHeight = 0;
  if (!LineLength(columns.begin()->second, tableHeight)) {
    return Pass::kStop;
  }
  if (tableHeight < kExact) {
    return Pass::kSkip;
  }
  KcDbObjectPointer<KcDbLine> base(baseIsFirst ? first->second : second->second, KcDb::kForRead);
  if (base.openStatus() != Kcad::eOk) {
    return Pass::kStop;
  }
  width = base->startPoint().distanceTo(base->endPoint());
  std::vector<KcGePoint3d> border = BorderPoints(*base.object(), columns, width);
  if (baseIsFirst && ColumnsReachBelow(*base.object(), columns, rowHeight)) {
    for (KcGePoint3d& point : border) {
      point -= rowHeight * KcGeVector3d::kYAxis;
    }
  }
  OneTable table;
  Rows(border, used, table.rows, table.ids, tableHeight, rowHeight);
  tables.emplace(RoundTenth(border.back().x), std::move(table));
  return Pass::kTable;
}

bool ReadTableGroup(const RowLineSource& rowLines, TableRows& rows, TableIdRows& ids, double& key, UsedSet& used) {
  std::map<double, OneTable> tables;
  double width = -1;
  for (Pass pass = Pass::kTable; pass != Pass::kStop;) {
    pass = ReadOneTable(rowLines, used, width, tables);
  }
  key = tables.empty() ? 0 : tables.rbegin()->first;
  for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
    rows.insert(rows.end(), table->second.rows.begin(), table->second.rows.end());
    ids.insert(ids.end(), table->second.ids.begin(), table->second.ids.end());
  }
  return !rows.empty();
}

std::vector<KcDbObjectId> SpaceEntities(const KcDbObjectId& space, bool& opened) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(space, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  opened = record.openStatus() == Kcad::eOk && record->newIterator(walk, true, true) == Kcad::eOk;
  if (!opened) {
    return ids;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    if (walk->getEntityId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  delete walk;
  return ids;
}

//! Makes the layout "Model" current for its lifetime and the one before current again afterwards.
class ModelLayoutSwitch {
 public:
  explicit ModelLayoutSwitch(KcDbLayoutManager* manager) : m_manager(manager) {
    if (m_manager != nullptr) {
      m_previous = m_manager->currentLayoutId();
      m_switched = m_manager->setCurrentLayout(u"Model") == Kcad::eOk;
    }
  }
  ~ModelLayoutSwitch() {
    if (m_switched && !m_previous.isNull()) {
      m_manager->setCurrentLayoutId(m_previous);
    }
  }
  ModelLayoutSwitch(const ModelLayoutSwitch&) = delete;
  ModelLayoutSwitch& operator=(const ModelLayoutSwitch&) = delete;
  bool switched() const { return m_switched; }

 private:
  KcDbLayoutManager* m_manager;
  KcDbObjectId m_previous;
  bool m_switched = false;
};

}  // namespace

bool RowLineSpacing(double& distance, const KcDbObjectId& a, const KcDbObjectId& b) {
  KcDbObjectPointer<KcDbLine> lineA(a, KcDb::kForRead);
  if (lineA.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d p = lineA->startPoint();
  KcDbObjectPointer<KcDbLine> lineB(b, KcDb::kForRead);
  if (lineB.openStatus() != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d s = lineB->startPoint();
  const KcGePoint3d q = std::fabs(s.x - p.x) < 0.1 ? s : lineB->endPoint();
  distance = std::hypot(q.x - p.x, q.y - p.y);
  return true;
}

bool ReadTableCell(std::vector<KcDbObjectId>& ids, CString& text, UsedSet& used, const KcGePoint3d& corner1,
                   const KcGePoint3d& corner2) {
  std::map<double, CString> byX;
  bool found = false;
  for (const KcDbObjectId& id : Crossing(corner1, corner2, used)) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    const bool isText = entity->isA() == KcDbText::desc();
    const KcDbMText* mtext = KcDbMText::cast(entity.object());
    KcDbExtents extents;
    if ((!isText && mtext == nullptr) || entity->getGeomExtents(extents) != Kcad::eOk) {
      continue;
    }
    const KcGePoint3d low = extents.minPoint();
    const KcGePoint3d high = extents.maxPoint();
    const double cx = low.x + (high.x - low.x) * 0.5;
    const double cy = low.y + (high.y - low.y) * 0.5;
    if (cx < corner1.x || cx > corner2.x || cy < corner1.y || cy > corner2.y) {
      continue;
    }
    const CString string =
        isText ? CString(static_cast<const KcDbText*>(entity.object())->textStringConst()) : mtext->contents();
    ids.push_back(id);
    used.insert(id);
    byX.emplace(cx, string);
    found = true;
  }
  for (const auto& [x, string] : byX) {
    text += string;
  }
  return found;
}

// --- CSearchTable

CSearchTable::~CSearchTable() = default;

bool CSearchTable::Search(TableRows& rows, TableIdRows& ids) {
  KcDbDatabase* database = WorkingDatabase();
  if (database == nullptr) {
    return false;
  }
  const KcDbObjectId current = database->currentSpaceId();
  if (SearchSpace(rows, ids, current)) {
    return true;
  }
  if (Tarvo::IsRuningCommand(nullptr) == 0) {
    return false;
  }
  const KcDbObjectId model = database->modelSpace();
  if (KcDbObjectPointer<KcDbBlockTableRecord>(model, KcDb::kForRead).openStatus() != Kcad::eOk) {
    return false;
  }
  if (model != current) {
    KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
    ModelLayoutSwitch toModel(services != nullptr ? services->layoutManager() : nullptr);
    if (!toModel.switched()) {
      return false;
    }
    SearchSpace(rows, ids, model);
  }
  return !rows.empty();
}

bool CSearchTable::SearchSpace(TableRows& rows, TableIdRows& ids, const KcDbObjectId& space) {
  UsedSet used;
  std::map<double, OneTable> groups;
  for (;;) {
    OneTable group;
    double key = 0;
    if (!SearchTableGroup(group.rows, group.ids, key, used, space)) {
      break;
    }
    groups.emplace(RoundTenth(key), std::move(group));
  }
  if (!groups.empty()) {
    const OneTable& widest = groups.rbegin()->second;
    rows.insert(rows.end(), widest.rows.begin(), widest.rows.end());
    ids.insert(ids.end(), widest.ids.begin(), widest.ids.end());
  }
  return !rows.empty();
}

bool CSearchTable::SearchTableGroup(TableRows& rows, TableIdRows& ids, double& key, UsedSet& used,
                                    const KcDbObjectId& space) {
  const RowLineSource source = [this, &space](LineMap& lines, UsedSet& inUse, double width) {
    return CollectRowLines(lines, inUse, space, width);
  };
  return ReadTableGroup(source, rows, ids, key, used);
}

bool CSearchTable::CollectRowLines(LineMap& lines, UsedSet& used, const KcDbObjectId& space, double widthFilter) {
  bool opened = false;
  const std::vector<KcDbObjectId> candidates = SpaceEntities(space, opened);
  return opened && PickRowLines(candidates, lines, used, widthFilter);
}

bool CSearchTable::CollectColumnLines(LineMap& lines, UsedSet& used, const KcDbObjectId& rowLine) {
  return ColumnLines(lines, used, rowLine);
}

bool CSearchTable::ReadRows(const std::vector<KcGePoint3d>& border, UsedSet& used, TableRows& rows, TableIdRows& ids,
                            double tableHeight, double rowHeight) {
  return Rows(border, used, rows, ids, tableHeight, rowHeight);
}

// --- CSearchTable2

CSearchTable2::~CSearchTable2() = default;

bool CSearchTable2::Search(const resbuf* filter, TableRows& rows, const KcGePoint3d& corner1,
                           const KcGePoint3d& corner2) {
  const std::vector<KcDbObjectId> selected = Crossing(corner1, corner2, UsedSet(), filter);
  if (selected.empty()) {
    return false;
  }
  m_ids.removeAll();
  for (const KcDbObjectId& id : selected) {
    m_ids.append(id);
  }
  UsedSet used;
  TableIdRows ids;
  double key = 0;
  return SearchTables(rows, ids, key, used);
}

bool CSearchTable2::SearchTables(TableRows& rows, TableIdRows& ids, double& key, UsedSet& used) {
  const RowLineSource source = [this](LineMap& lines, UsedSet& inUse, double width) {
    return CollectRowLines(lines, inUse, width);
  };
  return ReadTableGroup(source, rows, ids, key, used);
}

bool CSearchTable2::CollectRowLines(LineMap& lines, UsedSet& used, double widthFilter) {
  std::vector<KcDbObjectId> candidates;
  for (int i = 0; i < m_ids.length(); ++i) {
    candidates.push_back(m_ids[i]);
  }
  return PickRowLines(candidates, lines, used, widthFilter);
}

bool CSearchTable2::CollectColumnLines(LineMap& lines, UsedSet& used, const KcDbObjectId& rowLine) {
  return ColumnLines(lines, used, rowLine);
}

bool CSearchTable2::ReadRows(const std::vector<KcGePoint3d>& border, UsedSet& used, TableRows& rows, TableIdRows& ids,
                             double tableHeight, double rowHeight) {
  return Rows(border, used, rows, ids, tableHeight, rowHeight);
}

}  // namespace Showcase
