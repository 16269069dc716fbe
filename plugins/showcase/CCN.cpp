// CCN: the definitions of what CCN.h declares (described there).
#include "plugins/showcase/CCN.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxfile.h"
#include "geometry/KcGePoint3d.h"

#include <algorithm>
#include <memory>

namespace {

// Finds title blocks in the current space by an anchor text with two printed labels at known
// offsets, and places, finds or erases signature blocks in their cells. readTitleBlock is the
// centre: each call yields one more title block and records its anchor in the caller's set, so
// repeated calls walk through them. placeSignature runs this walk in the current layout and then
// in the others, handing one block id along so that the source is loaded once. Finding and erasing
// look only at the first title block of the current space.
constexpr XCHAR kAnchor[] = u"项目负责人";
// AddSignature puts signatures on this layer and signatureAt searches only there, so both must use
// the same name.
constexpr XCHAR kSignatureLayer[] = u"MyCustomCN";
// Half the side of the selection square round a point, which is therefore 4 by 4.
constexpr double kProbe = 2.0;
// Larger than the probe because a text that crosses the square may have its insertion point
// outside it.
constexpr double kTextReach = 5.0;
constexpr double kFindReach = 5.0;
constexpr int kShareDenyNone = 0x40;
constexpr std::int32_t kReadAll = 0x11FFFF;

struct Offset {
  double x, y;
};

struct CellOffset {
  const XCHAR* role;
  Offset at;
};

//! A sheet format's title block: the labels at the two probe points and the cells.
struct TitleLayout {
  Offset probe1;
  const XCHAR* label1;
  Offset probe2;
  const XCHAR* label2;
  CellOffset cells[7];
};

// The printed labels and cells of the two sheet formats (offsets of the probes from P, of the cells
// from B = P + 2 Y).
const TitleLayout kA3 = {{32, 0},
                         u"设    计",
                         {0, -8.5},
                         u"项目编号",
                         {{u"项目负责人", {24, 0}},
                          {u"设计", {56, 0}},
                          {u"校核", {87, 0}},
                          {u"总工", {120, 0}},
                          {u"专业负责人", {56, -8.2}},
                          {u"审核", {87, -8.2}},
                          {u"审定", {120, -8.2}}}};
// The number label is 8.3 above the anchor here but 8.5 below it in A3, which helps to tell the
// formats apart. Labels are compared exactly, inner spaces included.
const TitleLayout kA2 = {{41, 0},
                         u"专    业",
                         {0, 8.3},
                         u"项目编号",
                         {{u"项目负责人", {29, 0}},
                          {u"设计", {-13.3, 8.63}},
                          {u"校核", {-13.3, -8.6}},
                          {u"总工", {29, -8.6}},
                          {u"专业负责人", {-13.3, 0}},
                          {u"审核", {-13.3, -16.6}},
                          {u"审定", {29, -16.6}}}};

// Any format other than "A3" is read as A2.
const TitleLayout& LayoutOf(const CString& format) { return format == u"A3" ? kA3 : kA2; }

//! The nearest of the ids (by `positionOf`) within `reach` of the point; null when none.
template <class PositionOf>
KcDbObjectId Nearest(const std::vector<KcDbObjectId>& ids, const KcGePoint3d& point, double reach,
                     PositionOf positionOf) {
  KcDbObjectId best;
  double bestDistance = reach;
  for (const KcDbObjectId& id : ids) {
    KcGePoint3d at;
    // An entity whose position cannot be read is passed over.
    if (!positionOf(id, at)) {
      continue;
    }
    const double d = at.distanceTo(point);
    // The null test lets a first candidate at exactly the reach win. With reach 5 and distances 5,
    // 3, 3 the first is taken, the second replaces it and the third does not, since ties keep the
    // earlier one.
    if (d <= reach && (best.isNull() || d < bestDistance)) {
      best = id;
      bestDistance = d;
    }
  }
  return best;
}

KcGePoint3d Shifted(const KcGePoint3d& p, const Offset& o) { return KcGePoint3d(p.x + o.x, p.y + o.y, p.z); }

//! The file's name without its folder.
CString PlainName(const CString& path) {
  // ReverseFind gives -1 when there is no separator, so Mid(0) then returns the whole text. The
  // extension stays: "d:\sign/li.dwg" becomes "li.dwg".
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return path.Mid(slash + 1);
}

bool IsWebSource(const CString& source) { return source.Find(u"http://") >= 0 || source.Find(u"https://") >= 0; }

//! The block of the drawing file, based at its extents' middle half a unit up and named by its plain
//! name; null when the file does not read or insert.
KcDbObjectId BlockOfFile(const CString& path) {
  KcDbDatabase* database = Showcase::WorkingDatabase();
  if (database == nullptr) {
    return KcDbObjectId();
  }
  // The file is read into a database of its own, freed on every return; only the inserted block
  // remains in the working drawing.
  auto side = std::make_unique<KcDbDatabase>(true, false);
  if (side->readDwgFile(path.GetString(), kShareDenyNone, false, nullptr, kReadAll) != Kcad::eOk) {
    return KcDbObjectId();
  }
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (Kv::GetKcDbDatabaseBound(side.get(), x0, y0, x1, y1)) {
    // Extents (0,0)-(20,10) give the base (10,5.5), so the middle of the signature lands half a
    // unit below the cell point. Without extents the base is left alone.
    side->setInsbase(KcGePoint3d((x0 + x1) / 2, (y0 + y1) / 2 + 0.5, 0));
  }
  KcDbObjectId id;
  if (database->insert(id, PlainName(path).GetString(), side.get(), true, true, false) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

//! The signature block of the source: a web source downloaded into a temporary file first (removed
//! after the read).
KcDbObjectId SignatureBlock(const CString& source) {
  if (!IsWebSource(source)) {
    return BlockOfFile(source);
  }
  CString local = Tarvo::GetTmpFileName(nullptr);
  // Only 1 counts as success; the temporary file is removed on failure too.
  if (Tarvo::DownLoad(source, local, 1) != 1) {
    afx::wremove(local);
    return KcDbObjectId();
  }
  // The file must still exist here, so it is removed after the read. The block is named after the
  // temporary file, not after the web source.
  const KcDbObjectId block = BlockOfFile(local);
  afx::wremove(local);
  return block;
}

bool AddSignature(const KcDbObjectId& block, const KcGePoint3d& cell) {
  auto* reference = new KcDbBlockReference(cell, block);
  if (KvxDbgUtils::addToCurrentSpace(reference) != 0) {
    delete reference;
    return false;
  }
  // Without this layer signatureAt would not find the reference, and the next run would sign the
  // cell again.
  reference->setLayer(KvxDbgUtils::addLayer(kSignatureLayer, KcDbObjectId(), nullptr));
  reference->close();
  return true;
}

KcDbLayoutManager* LayoutManager() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->layoutManager() : nullptr;
}

//! Makes the layout current again at the end of its scope.
class LayoutKept {
 public:
  // The layout to return to is passed in, so create the object before the first switch.
  LayoutKept(KcDbLayoutManager& manager, const KcDbObjectId& layout) : m_manager(manager), m_layout(layout) {}
  ~LayoutKept() {
    // Runs on every way out of the scope, early returns included, and switches only when another
    // layout is current.
    if (m_manager.currentLayoutId() != m_layout) {
      m_manager.setCurrentLayoutId(m_layout);
    }
  }
  LayoutKept(const LayoutKept&) = delete;
  LayoutKept& operator=(const LayoutKept&) = delete;

 private:
  KcDbLayoutManager& m_manager;
  KcDbObjectId m_layout;
};

}  // namespace

CString CCN::textAt(const KcGePoint3d& point) {
  // Selects the texts crossing the square, then takes the one whose insertion point is nearest
  // within kTextReach.
  const std::vector<KcDbObjectId> ids =
      Showcase::CrossingSelect(Shifted(point, {-kProbe, -kProbe}), Shifted(point, {kProbe, kProbe}), u"TEXT");
  const KcDbObjectId nearest = Nearest(ids, point, kTextReach, [](const KcDbObjectId& id, KcGePoint3d& at) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    if (text.openStatus() != Kcad::eOk) {
      return false;
    }
    at = text->position();
    return true;
  });
  KcDbObjectPointer<KcDbText> text(nearest, KcDb::kForRead);
  // Nothing found gives an empty text, which cannot equal any of the printed labels.
  return !nearest.isNull() && text.openStatus() == Kcad::eOk ? CString(text->textStringConst()) : CString();
}

KcDbObjectId CCN::signatureAt(const KcGePoint3d& point, double reach) {
  // Limits the selection to block references on the signature layer; the list is needed until the
  // selection is done and is then released.
  resbuf* filter = Kv::kcutBuildList(5020, u"INSERT", 8, kSignatureLayer, 0);
  const std::vector<KcDbObjectId> ids =
      Showcase::CrossingSelectWith(Shifted(point, {-kProbe, -kProbe}), Shifted(point, {kProbe, kProbe}), filter);
  Kv::kcutRelRb(filter);
  return Nearest(ids, point, reach, [](const KcDbObjectId& id, KcGePoint3d& at) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    if (reference.openStatus() != Kcad::eOk) {
      return false;
    }
    at = reference->position();
    return true;
  });
}

// Returns one title block per call. Pass the same set again to get the next one; false means that
// none is left.
bool CCN::readTitleBlock(const CString& format, std::set<KcDbObjectId>& taken, Cells& cells) {
  const TitleLayout& layout = LayoutOf(format);
  const KcArray<KcDbObjectId> texts = Showcase::CurrentSpaceEntities(u"TEXT");
  for (int i = 0; i < texts.length(); ++i) {
    if (taken.count(texts[i]) != 0) {
      continue;
    }
    KcGePoint3d p;
    {
      KcDbObjectPointer<KcDbText> text(texts[i], KcDb::kForRead);
      // The whole text must equal the anchor; a text that merely contains it is skipped.
      if (text.openStatus() != Kcad::eOk || CString(text->textStringConst()) != kAnchor) {
        continue;
      }
      p = text->position();
    }
    if (textAt(Shifted(p, layout.probe1)) != layout.label1 || textAt(Shifted(p, layout.probe2)) != layout.label2) {
      continue;
    }
    // Marked only after both labels matched, so an anchor that fails for one format stays free for
    // a search of the other.
    taken.insert(texts[i]);
    // For an A2 anchor at (100,50) the base is (100,52), and the cell "设计" at offset (-13.3, 8.63)
    // lies at (86.7, 60.63).
    const KcGePoint3d base = Shifted(p, {0, 2});
    for (const CellOffset& cell : layout.cells) {
      cells[cell.role] = Shifted(base, cell.at);
    }
    return true;
  }
  return false;
}

bool CCN::readTitleBlockA3(std::set<KcDbObjectId>& taken, Cells& cells) { return readTitleBlock(u"A3", taken, cells); }

bool CCN::readTitleBlockA2(std::set<KcDbObjectId>& taken, Cells& cells) { return readTitleBlock(u"A2", taken, cells); }

KcDbObjectId CCN::findSignature(const CString& format, const CString& role) {
  // The set starts empty on each call, so the search begins again at the first title block.
  std::set<KcDbObjectId> taken;
  Cells cells;
  if (!readTitleBlock(format, taken, cells)) {
    return KcDbObjectId();
  }
  const auto cell = cells.find(role);
  return cell == cells.end() ? KcDbObjectId() : signatureAt(cell->second, kFindReach);
}

bool CCN::hasSignature(const CString& format, const CString& role) { return !findSignature(format, role).isNull(); }

bool CCN::eraseSignature(const CString& format, const CString& role) {
  const KcDbObjectId id = findSignature(format, role);
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (id.isNull() || entity.openStatus() != Kcad::eOk) {
    return false;
  }
  // Erases the reference only; the block definition stays in the drawing.
  entity->erase(true);
  return true;
}

// False means only that the signature block could not be loaded. Whether a cell is signed is
// reported through signed_, which is set but not reset here, so it adds up over several passes.
bool CCN::signPass(const CString& format, const CString& role, const CString& source, KcDbObjectId& block,
                   bool& signed_) {
  std::set<KcDbObjectId> taken;
  // Ends because each successful read adds an anchor to the set. The cells are cleared after every
  // round, also after a continue, so none carry over to the next title block.
  for (Cells cells; readTitleBlock(format, taken, cells); cells.clear()) {
    const auto cell = cells.find(role);
    if (cell == cells.end()) {
      continue;
    }
    if (!signatureAt(cell->second).isNull()) {
      // A cell that is already signed counts as success and gets no second signature.
      signed_ = true;
      continue;
    }
    // Loaded at the first empty cell, so the source is not read at all when every cell is signed.
    // Later cells and layouts reuse the id.
    if (block.isNull()) {
      block = SignatureBlock(source);
      if (block.isNull()) {
        return false;
      }
    }
    // AddSignature stands on the left so that it runs even when signed_ is already true.
    signed_ = AddSignature(block, cell->second) || signed_;
  }
  return true;
}

std::vector<CString> CCN::layoutNames() {
  std::vector<CString> names;
  KcDbDatabase* database = Showcase::WorkingDatabase();
  // Without a database the null id simply fails to open, and the test below covers both cases.
  KcDbObjectPointer<KcDbDictionary> layouts(database != nullptr ? database->layoutDictionaryId() : KcDbObjectId(),
                                            KcDb::kForRead);
  if (database == nullptr || layouts.openStatus() != Kcad::eOk) {
    return names;
  }
  std::unique_ptr<KcDbDictionaryIterator> walk(layouts->newIterator());
  for (; walk && !walk->done(); walk->next()) {
    // The names are copied, so the dictionary is closed again before placeSignature starts
    // switching layouts.
    names.emplace_back(walk->name());
  }
  return names;
}

bool CCN::placeSignature(const CString& format, const CString& role, const CString& source) {
  KcDbLayoutManager* manager = LayoutManager();
  if (manager == nullptr) {
    return false;
  }
  const KcDbObjectId current = manager->currentLayoutId();
  CString currentName;
  {
    KcDbObjectPointer<KcDbLayout> layout(current, KcDb::kForRead);
    if (layout.openStatus() != Kcad::eOk) {
      return false;
    }
    const XCHAR* name = nullptr;
    layout->getLayoutName(name);
    // Copied while the layout is still open; it is compared with the other names later.
    currentName = name;
  }
  // Must stand before the first switch, so that the user's layout returns whichever way the
  // function ends.
  const LayoutKept kept(*manager, current);
  KcDbObjectId block;
  bool signed_ = false;
  // The current layout is signed first, which needs no switch; the loop below therefore skips its
  // name.
  if (!signPass(format, role, source, block, signed_)) {
    return false;
  }
  for (const CString& name : layoutNames()) {
    if (name == currentName) {
      continue;
    }
    // A layout that cannot be made current is passed over, and the others are still signed.
    if (manager->setCurrentLayout(name.GetString()) != Kcad::eOk) {
      continue;
    }
    if (!signPass(format, role, source, block, signed_)) {
      return false;
    }
  }
  // True when at least one cell, in any layout visited, was signed now or had been before.
  return signed_;
}
