// KvTableSearch::Do: the texts of one block record are collected; each line of texts holding the
// header units in order is a header line; under (or over) each header the texts of its column are
// gathered until a gap of five header heights, and the columns are cut into rows by the vertical
// band of an anchor cell, the nearest untaken cell of all columns.
#include "control/graph/KvTableSearch.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

// One drawing text with its bounding box. Headers and cells are both of this type, and columns and
// header hits refer to it by raw pointer.
struct KvTableText {
  CString text;
  KcGePoint3d minPoint;
  KcGePoint3d maxPoint;
  KcGePoint3d center;
  KcDbObjectId entityId;
  // Set once the text serves as a header or as a gathered cell, which keeps it out of later header
  // lines and columns.
  std::uint8_t used = 0;
  // Set when a column first considers the text and not cleared during a search, so where the
  // strips of two columns overlap, the text goes to the column handled first.
  std::uint8_t examined = 0;
  double Height() const { return maxPoint.y - minPoint.y; }
  double Width() const { return maxPoint.x - minPoint.x; }
};

struct KvTableHeadHit {
  CString text;
  double reach = 1.0;
  KvTableText* head = nullptr;
};

struct KvTableColumn {
  // Index of the first cell that no row has taken or passed. It only moves forward.
  std::size_t position = 0;
  // Keyed by the vertical distance between the centres of text and header, so begin() is the
  // nearest text and texts at equal distances are all kept.
  std::multimap<double, KvTableText*> aboveTexts;
  std::multimap<double, KvTableText*> belowTexts;
  std::vector<KvTableText*> cells;
  // Runs parallel to cells: distances[i] belongs to cells[i].
  std::vector<double> distances;
  KvTableHeadHit hit;
};

struct KvTableSearchData {
  std::vector<KvTableSearch::Unit> units;
  // Finds the ids of all texts with a given string. A multimap, because the first header may occur
  // once per table.
  std::multimap<CString, KcDbObjectId> index;
  // Owns the texts. Each has its own allocation, so the raw pointers held by hits and columns stay
  // valid for the whole search.
  std::map<KcDbObjectId, std::unique_ptr<KvTableText>> texts;
  std::vector<std::vector<CString>> rows;
};

//! Keeps the texts in distance order from the nearest while each gap stays under `limit`.
void Trim(std::multimap<double, KvTableText*>& list, double limit) {
  // Starting at 0, the header's own centre, makes the first gap the one from header to nearest
  // text. With limit 15 and distances 5, 12 and 30 the gaps are 5, 7 and 18, so 30 and everything
  // beyond it is erased.
  double previous = 0.0;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->first - previous >= limit) {
      list.erase(it, list.end());
      return;
    }
    previous = it->first;
  }
}

class KvTableSearchImp {
 public:
  KvTableSearchImp(KvTableSearchData& data, KcDbDatabase* database, const XCHAR* block)
      : m_data(data), m_database(database), m_block(block) {}

  bool Run() {
    // The test for units comes first because HeaderLines takes the front unit without checking.
    if (m_data.units.empty() || !Collect()) {
      return false;
    }
    // All header lines are found and marked before any table is extracted, so the header of one
    // table cannot end up as a cell of another.
    const std::vector<std::vector<KvTableHeadHit>> lines = HeaderLines();
    for (const auto& line : lines) {
      Extract(line);
    }
    return !m_data.rows.empty();
  }

 private:
  bool Collect() {
    KcDbDatabase* database = m_database;
    if (database == nullptr) {
      KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
      database = services != nullptr ? services->workingDatabase() : nullptr;
    }
    if (database == nullptr) {
      return false;
    }
    KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> record(m_block ? m_block : u"*Model_Space", database,
                                                              KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    // The open status is tested before the record is dereferenced to make the iterator.
    if (record.openStatus() != Kcad::eOk || record->newIterator(it) != Kcad::eOk || it == nullptr) {
      return false;
    }
    for (; !it->done(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      AddText(id);
    }
    delete it;
    return !m_data.texts.empty();
  }

  // Entities that cannot be opened, are not texts, hold an empty string or have no extents are
  // passed over without failing the search.
  void AddText(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return;
    }
    const KcDbText* text = KcDbText::cast(entity.object());
    KcDbExtents box;
    if (text == nullptr || text->textStringConst() == nullptr || text->textStringConst()[0] == 0 ||
        text->getGeomExtents(box) != Kcad::eOk) {
      return;
    }
    auto record = std::make_unique<KvTableText>();
    record->text = CString(text->textStringConst());
    record->minPoint = box.minPoint();
    record->maxPoint = box.maxPoint();
    record->center =
        KcGePoint3d((record->minPoint.x + record->maxPoint.x) / 2, (record->minPoint.y + record->maxPoint.y) / 2,
                    (record->minPoint.z + record->maxPoint.z) / 2);
    record->entityId = id;
    // The index entry reads record->text, so it has to be made before the record is moved into the
    // map.
    m_data.index.emplace(record->text, id);
    m_data.texts.emplace(id, std::move(record));
  }

  std::vector<std::vector<KvTableHeadHit>> HeaderLines() {
    std::vector<std::vector<KvTableHeadHit>> lines;
    const auto range = m_data.index.equal_range(m_data.units.front().text);
    for (auto it = range.first; it != range.second; ++it) {
      KvTableText* d = m_data.texts.at(it->second).get();
      if (d->used) {
        continue;
      }
      std::vector<KvTableHeadHit> line;
      if (MatchLine(d, line)) {
        // Marking waits until the whole line has matched, so a failed attempt leaves its texts
        // free for other lines.
        for (KvTableHeadHit& hit : line) {
          hit.head->used = 1;
        }
        lines.push_back(std::move(line));
      }
    }
    return lines;
  }

  // Starts from d, an occurrence of the first unit, and looks for the other units to its right at
  // the same level. On failure the line may be partly filled, and the caller drops it.
  bool MatchLine(KvTableText* d, std::vector<KvTableHeadHit>& line) {
    const auto& units = m_data.units;
    if (units.size() == 1) {
      line.push_back({units[0].text, units[0].reach, d});
      return true;
    }
    // An eighth of the height is ignored at both edges. For d from y 0 to 8, a text must reach up
    // to at least 1 and begin no higher than 7 to count as level with it.
    const double margin = d->Height() / 8;
    std::multimap<double, KvTableText*> row{{d->center.x, d}};
    for (auto& [id, t] : m_data.texts) {
      if (t->used || t.get() == d || t->center.x <= d->center.x) {
        continue;
      }
      if (t->maxPoint.y >= d->minPoint.y + margin && t->minPoint.y <= d->maxPoint.y - margin) {
        row.emplace(t->center.x, t.get());
      }
    }
    if (row.size() < units.size()) {
      return false;
    }
    // Since emplace ignores a key already present and the row is walked by ascending x, each
    // string keeps its leftmost text and that text's position.
    std::map<CString, std::pair<int, KvTableText*>> leftmost;
    int index = 0;
    for (const auto& entry : row) {
      leftmost.emplace(entry.second->text, std::make_pair(index++, entry.second));
    }
    int previous = -1;
    for (const auto& unit : units) {
      const auto found = leftmost.find(unit.text);
      // Other texts may stand between the headers, but the order must hold. For units A, B, C, a
      // row A, X, B, C matches, while A, C, B fails because C at 1 lies before B at 2.
      if (found == leftmost.end() || found->second.first < previous) {
        return false;
      }
      previous = found->second.first;
      line.push_back({unit.text, unit.reach, found->second.second});
    }
    return true;
  }

  void Gather(KvTableColumn& column, double limit, bool& examinedAny) {
    const KvTableText* head = column.hit.head;
    // A reach of 1 gives the header's own width. For a header from x 20 to 30 and a reach of 1.5,
    // widen is 5 and the strip runs from 15 to 35.
    const double widen = (column.hit.reach - 1) * head->Width();
    const double left = head->minPoint.x - widen;
    const double right = head->maxPoint.x + widen;
    for (auto& [id, t] : m_data.texts) {
      if (t->used || t->examined || t.get() == head) {
        continue;
      }
      // Touching the strip is enough; the text need not lie wholly inside it.
      if (t->maxPoint.x < left || t->minPoint.x > right) {
        continue;
      }
      t->examined = 1;
      examinedAny = true;
      const double distance = std::fabs(t->center.y - head->center.y);
      (t->center.y >= head->center.y ? column.aboveTexts : column.belowTexts).emplace(distance, t.get());
    }
    Trim(column.aboveTexts, limit);
    Trim(column.belowTexts, limit);
  }

  void Extract(const std::vector<KvTableHeadHit>& line) {
    std::vector<KvTableColumn> columns(line.size());
    int above = 0;
    int below = 0;
    int anchor = -1;
    double nearest = 0.0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      KvTableColumn& column = columns[i];
      column.hit = line[i];
      bool examined = false;
      Gather(column, 5 * column.hit.head->Height(), examined);
      if (!examined) {
        continue;
      }
      const auto& up = column.aboveTexts;
      const auto& down = column.belowTexts;
      // Each column votes for the side holding more texts, and a tie counts as below. With 3 above
      // and 2 below it votes above; with neither it does not vote.
      if (!down.empty() && (up.empty() || up.size() <= down.size())) {
        ++below;
      } else if (!up.empty()) {
        ++above;
      }
      for (const auto* list : {&up, &down}) {
        if (!list->empty() && (anchor == -1 || list->begin()->first < nearest)) {
          anchor = static_cast<int>(i);
          nearest = list->begin()->first;
        }
      }
    }
    // One direction serves the whole table, and an equal vote reads downward.
    const bool upward = above > below;
    if (anchor == -1) {
      return;
    }
    for (KvTableColumn& column : columns) {
      // The lists are in distance order, so cells run outward from the header, which CutRows and
      // TakeCell rely on.
      for (const auto& [distance, text] : upward ? column.aboveTexts : column.belowTexts) {
        column.cells.push_back(text);
        column.distances.push_back(distance);
      }
    }
    CutRows(columns, static_cast<std::size_t>(anchor), upward);
    for (KvTableColumn& column : columns) {
      for (KvTableText* cell : column.cells) {
        cell->used = 1;
      }
    }
  }

  void CutRows(std::vector<KvTableColumn>& columns, std::size_t anchorColumn, bool upward) {
    // Each round cuts one row. The anchor cell meets its own band, so its column moves on by at
    // least one cell and the loop must end.
    while (true) {
      KvTableColumn& lead = columns[anchorColumn];
      if (lead.position >= lead.cells.size()) {
        return;
      }
      const KvTableText* anchor = lead.cells[lead.position];
      // The band is the anchor's height less an eighth at each edge. For an anchor from y 0 to 8
      // it is 1 to 7, so a cell from 6 to 14 joins the row and one from 7.5 to 15 does not.
      const double eighth = anchor->Height() / 8;
      const double bandLow = anchor->minPoint.y + eighth;
      const double bandHigh = anchor->maxPoint.y - eighth;
      std::vector<CString> row;
      // Every column adds one string, empty if it has no cell here, so all rows of a table have
      // equal length and follow the header order.
      for (KvTableColumn& column : columns) {
        row.push_back(TakeCell(column, bandLow, bandHigh, anchor->center.y, upward));
      }
      m_data.rows.push_back(std::move(row));
      int next = -1;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const KvTableColumn& c = columns[i];
        // The next anchor is the untaken cell nearest to its header; at equal distances the
        // earlier column wins.
        if (c.position < c.cells.size() &&
            (next == -1 || c.distances[c.position] < columns[next].distances[columns[next].position])) {
          next = static_cast<int>(i);
        }
      }
      if (next == -1) {
        return;
      }
      anchorColumn = static_cast<std::size_t>(next);
    }
  }

  //! The column's string for the row of the band: the first of its cells meeting the band.
  static CString TakeCell(KvTableColumn& column, double bandLow, double bandHigh, double anchorY, bool upward) {
    // The scan uses its own index, so cells lying farther out than the band are looked at but
    // remain available for later rows.
    std::size_t i = column.position;
    for (; i < column.cells.size(); ++i) {
      const KvTableText* cell = column.cells[i];
      const bool meets = cell->maxPoint.y >= bandLow && cell->minPoint.y <= bandHigh;
      if (meets) {
        column.position = i + 1;
        return cell->text;
      }
      // Reading upward, the header lies below, so a cell centred lower than the anchor is on the
      // header side; reading downward it is the reverse.
      const bool headerSide = upward ? cell->center.y < anchorY : cell->center.y > anchorY;
      if (headerSide) {
        column.position = i + 1;  // left behind by the rows already cut
      }
    }
    return CString();
  }

  KvTableSearchData& m_data;
  KcDbDatabase* m_database;
  const XCHAR* m_block;
};

}  // namespace

KvTableSearch::KvTableSearch() = default;
KvTableSearch::KvTableSearch(const KvTableSearch& other) = default;
KvTableSearch& KvTableSearch::operator=(const KvTableSearch& other) = default;
KvTableSearch::~KvTableSearch() = default;

bool KvTableSearch::AddTableHeadUnit(const CString& text, double reach) {
  m_units.push_back({text, reach});
  return true;
}

bool KvTableSearch::Do(std::vector<std::vector<CString>>& rows, KcDbDatabase* database, const XCHAR* block) {
  KvTableSearchData data;
  for (const Unit& unit : m_units) {
    // A repeated unit is dropped and the reach of its first entry counts. MatchLine finds one text
    // per string, so a repeat would give two columns with the same header.
    bool seen = false;
    for (const Unit& kept : data.units) {
      seen = seen || kept.text == unit.text;
    }
    if (!seen) {
      data.units.push_back(unit);
    }
  }
  KvTableSearchImp search(data, database, block);
  if (search.Run()) {
    rows = std::move(data.rows);
  }
  return !rows.empty();
}
