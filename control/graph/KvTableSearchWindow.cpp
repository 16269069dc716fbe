// KvTableSearch::Do2: the texts (single-line and multi-line) of a window, those of the dominant
// height only, are cut into rows from the top down (a row takes every text whose anchor lies within
// the average height of the topmost one) and into columns by the caller's widths.
#include "control/graph/KvTableSearch.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Two points are kept because they serve different ends: reference decides whether the text is in
// the window and which column it falls in, while anchor decides its row and its order within the
// row.
struct TextFacts {
  KcGePoint3d reference;
  KcGePoint3d anchor;
  double height = 0.0;
  CString text;
};

//! What the reader needs of a text or multi-line text; false for anything else.
bool ReadText(const KcDbObjectId& id, TextFacts& facts) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbExtents box;
  // Missing extents do not reject the text; its reference point then falls back to the anchor.
  const bool hasBox = entity->getGeomExtents(box) == Kcad::eOk;
  if (const KcDbText* text = KcDbText::cast(entity.object())) {
    facts.anchor = text->alignmentPoint();
    facts.height = text->height();
    facts.text = CString(text->textStringConst());
  } else if (const KcDbMText* mtext = KcDbMText::cast(entity.object())) {
    facts.anchor = mtext->location();
    facts.height = mtext->textHeight();
    facts.text = mtext->contents();
  } else {
    return false;
  }
  facts.reference = facts.anchor;
  if (hasBox) {
    const KcGePoint3d lo = box.minPoint();
    const KcGePoint3d hi = box.maxPoint();
    facts.reference = KcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
  }
  return true;
}

class WindowReader {
 public:
  WindowReader(const KcGePoint3d& lo, const KcGePoint3d& hi, const std::vector<double>& widths)
      : m_lo(lo), m_hi(hi), m_widths(widths) {}

  bool Run(std::vector<std::vector<CString>*>& rows) {
    if (!FindContent()) {
      return false;
    }
    std::vector<CString> row;
    bool placed = false;
    // ReadRow finishes at least one text per call, so the loop ends. A row whose texts all miss
    // the columns is used up but not output.
    while (ReadRow(row, placed)) {
      if (placed) {
        rows.push_back(new std::vector<CString>(row));
      }
    }
    return !rows.empty();
  }

 private:
  // Fills m_content with the ids of the largest height group and m_height with their average
  // height, both of which ReadRow needs.
  bool FindContent() {
    KvxDbgSelSet selection;
    resbuf* filter = Kv::kcutBuildList(KvRb::kDxf0, u"TEXT,MTEXT", 0);
    const bool selected = selection.crossingSelect(m_lo, m_hi, filter) == KvxDbgSelSet::kSelected;
    // Released before the result is tested, so the filter list is freed on both paths.
    Kv::kcutRelRb(filter);
    if (!selected) {
      return false;
    }
    KcArray<KcDbObjectId> ids;
    selection.asArray(ids);
    std::vector<std::pair<double, std::vector<KcDbObjectId>>> groups;
    for (int i = 0; i < ids.length(); ++i) {
      TextFacts facts;
      // A crossing selection also returns texts that merely touch the window's edge; this keeps
      // those whose reference point lies strictly inside.
      if (!ReadText(ids[i], facts) || !Inside(facts.reference)) {
        continue;
      }
      // A text joins the first group whose founding height differs by less than a fifth of the
      // text's own height. Against a group of 2.5, a height of 3.0 joins (0.5 is under 0.6), while
      // 2.0 starts a new group (0.5 is not under 0.4).
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& g) { return std::fabs(g.first - facts.height) < 0.2 * facts.height; });
      if (group == groups.end()) {
        groups.push_back({facts.height, {}});
        group = groups.end() - 1;
      }
      group->second.push_back(ids[i]);
    }
    const std::vector<KcDbObjectId>* largest = nullptr;
    for (const auto& group : groups) {
      // With equal counts the group found first stays the largest.
      if (largest == nullptr || group.second.size() > largest->size()) {
        largest = &group.second;
      }
    }
    if (largest == nullptr || largest->empty()) {
      return false;
    }
    double sum = 0.0;
    for (const KcDbObjectId& id : *largest) {
      TextFacts facts;
      ReadText(id, facts);
      sum += facts.height;
      m_content.insert(id);
    }
    m_height = sum / static_cast<double>(largest->size());
    return true;
  }

  bool Inside(const KcGePoint3d& p) const { return p.x > m_lo.x && p.x < m_hi.x && p.y > m_lo.y && p.y < m_hi.y; }

  bool ReadRow(std::vector<CString>& row, bool& placed) {
    // Run passes the same vector for every row, so it is reset here to one empty string per width.
    row.assign(m_widths.size(), CString());
    placed = false;
    std::map<KcDbObjectId, TextFacts> open;
    bool any = false;
    double rowY = 0.0;
    for (const KcDbObjectId& id : m_content) {
      if (m_done.count(id) != 0) {
        continue;
      }
      TextFacts facts;
      if (!ReadText(id, facts)) {
        // Marked as done so that later rows do not try to open it again.
        m_done.insert(id);
        continue;
      }
      // After the loop rowY is the highest anchor among the texts still waiting.
      rowY = any ? std::max(rowY, facts.anchor.y) : facts.anchor.y;
      any = true;
      open.emplace(id, facts);
    }
    if (!any) {
      return false;
    }
    std::multimap<double, const TextFacts*> inRow;
    for (const auto& [id, facts] : open) {
      // With an average height of 3 and rowY at 100, anchors above 97 join the row and one at
      // exactly 97 waits. The equality test takes the topmost text even when the average height is
      // 0, without which Run would not end.
      if (std::fabs(facts.anchor.y - rowY) < m_height || facts.anchor.y == rowY) {
        m_done.insert(id);
        // Ordered by anchor x, so texts that share a cell are joined from left to right. The
        // pointers refer into open, which outlives this map.
        inRow.emplace(facts.anchor.x, &facts);
      }
    }
    for (const auto& entry : inRow) {
      Place(*entry.second, row, placed);
    }
    return true;
  }

  void Place(const TextFacts& facts, std::vector<CString>& row, bool& placed) const {
    double bound = m_lo.x;
    // Columns are half-open and start at the window's left edge. With that edge at 5 and widths 10
    // and 20 they cover 5 to 15 and 15 to 35, so x 15 falls in the second. A text at 35 or beyond
    // is left out.
    for (std::size_t k = 0; k < m_widths.size(); ++k) {
      const double next = bound + m_widths[k];
      if (facts.reference.x >= bound && facts.reference.x < next) {
        CString& cell = row[k];
        cell = cell.IsEmpty() ? facts.text : cell + u" " + facts.text;
        placed = true;
        return;
      }
      bound = next;
    }
  }

  KcGePoint3d m_lo;
  KcGePoint3d m_hi;
  // Refers to the caller's vector, so a reader must not outlive it; Do2 uses its reader within one
  // expression.
  const std::vector<double>& m_widths;
  std::set<KcDbObjectId> m_content;
  std::set<KcDbObjectId> m_done;
  double m_height = 0.0;
};

}  // namespace

bool KvTableSearch::Do2(KcGePoint3d first, KcGePoint3d second, const std::vector<double>& widths,
                        std::vector<std::vector<CString>*>& rows) {
  // The corners may come in any order; sorting each coordinate gives the lower-left and
  // upper-right points that Inside and Place expect.
  const KcGePoint3d lo(std::min(first.x, second.x), std::min(first.y, second.y), 0.0);
  const KcGePoint3d hi(std::max(first.x, second.x), std::max(first.y, second.y), 0.0);
  return WindowReader(lo, hi, widths).Run(rows);
}
