// SameTypeBlockSearch: the definitions of what SameTypeBlockSearch.h declares (described there).
#include "plugins/showcase/SameTypeBlockSearch.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"

#include <map>
#include <set>
#include <vector>

namespace Showcase {
namespace {

// Finds block and label pairs that resemble a pre-selected sample. The selection yields the
// sample's string, block and definition, and the sample block's size sets the search radius. Then
// each other reference of that definition in the space looks for a label around its centre. The
// sets of used blocks and texts are shared across this loop, so the outcome depends on the order
// in which references are visited.
constexpr double kDefaultFactor = 1.5;

//! The ids the type filter (code 5020) selects: the pre-selection, all of the current space, or a
//! crossing window (world corners).
enum class Pick { kImplied, kAll, kCrossing };
KcArray<KcDbObjectId> Select(Pick pick, const XCHAR* types, const KcGePoint3d& first = {},
                             const KcGePoint3d& second = {}) {
  resbuf* filter = Kv::kcutBuildList(5020, types, 0);
  KvxDbgSelSet selection;
  if (pick == Pick::kImplied) {
    selection.impliedSelect(filter);
  } else if (pick == Pick::kAll) {
    selection.allSelect(filter);
  } else {
    double a[3] = {first.x, first.y, first.z};
    double b[3] = {second.x, second.y, second.z};
    // The window corners arrive in world coordinates, but the selection is handed user
    // coordinates, so both are converted first.
    KvxDbgUtils::wcsToUcs(a);
    KvxDbgUtils::wcsToUcs(b);
    selection.crossingSelect(KcGePoint3d(a[0], a[1], a[2]), KcGePoint3d(b[0], b[1], b[2]), filter);
  }
  // The filter list is needed only during the selection and is freed here for all three ways of
  // picking.
  Kv::kcutRelRb(filter);
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

// Doubles as the type test: false means the entity is neither kind of text, and the string is left
// untouched.
bool TextString(const KcDbEntity& entity, CString& string) {
  if (const KcDbText* text = KcDbText::cast(&entity)) {
    string = text->textStringConst();
    return true;
  }
  if (const KcDbMText* mtext = KcDbMText::cast(&entity)) {
    string = mtext->contents();
    return true;
  }
  return false;
}

KcGePoint3d Centre(const KcDbExtents& extents) {
  return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5;
}

struct SamplePair {
  CString string;
  //! Every text taken while the string was still empty (an empty text does not end the taking).
  std::set<KcDbObjectId> texts;
  KcDbObjectId block;
  KcDbObjectId definition;
};

// The first non-empty text and the first block reference win; further ones in the selection are
// ignored. Both must have extents, and their order doesn't matter.
void TakeSample(const KcArray<KcDbObjectId>& ids, SamplePair& sample) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    CString string;
    if (sample.string.IsEmpty() && TextString(*entity.object(), string)) {
      if (entity->getGeomExtents(extents) == Kcad::eOk) {
        sample.string = string;
        sample.texts.insert(ids[i]);
      }
    } else if (const KcDbBlockReference* reference = KcDbBlockReference::cast(entity.object());
               reference != nullptr && sample.block.isNull() && reference->getGeomExtents(extents) == Kcad::eOk) {
      sample.definition = reference->blockTableRecord();
      sample.block = ids[i];
    }
  }
}

//! The nearest unpaired text of the string around the centre, strictly within the radius; null when
//! none.
KcDbObjectId NearestLabel(const KcGePoint3d& centre, double radius, const CString& string,
                          const std::set<KcDbObjectId>& paired) {
  // The window is a square of side twice the radius, which only narrows the candidates. With
  // radius 10, a text centred 9 right and 9 up is inside it but 12.7 away, and is turned down by
  // the distance test.
  const KcArray<KcDbObjectId> texts = Select(Pick::kCrossing, u"TEXT,MTEXT", {centre.x - radius, centre.y - radius, 0},
                                             {centre.x + radius, centre.y + radius, 0});
  // Sorted by distance, so the first entry is the nearest; of equally distant texts the one
  // selected first is taken.
  std::multimap<double, KcDbObjectId> byDistance;
  for (int i = 0; i < texts.length(); ++i) {
    if (paired.count(texts[i]) != 0) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(texts[i], KcDb::kForRead);
    KcDbExtents extents;
    CString other;
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk &&
        TextString(*entity.object(), other) && other == string) {
      byDistance.emplace(Centre(extents).distanceTo(centre), texts[i]);
    }
  }
  // Written so that a text exactly at the radius is refused.
  if (byDistance.empty() || !(radius > byDistance.begin()->first)) {
    return {};
  }
  return byDistance.begin()->second;
}

}  // namespace

bool SearchTheSameTypeBlocks(KvResbuf* arguments, KvResbuf* result) {
  double factor = kDefaultFactor;
  arguments->AtDouble(0, factor);
  const KcArray<KcDbObjectId> selected = Select(Pick::kImplied, u"INSERT,TEXT,MTEXT");
  if (selected.length() == 0) {
    Kv::kcutPrintf(u"\n 选择的内容为空");
    return false;
  }
  SamplePair sample;
  TakeSample(selected, sample);
  // A null definition also means that no block was taken, since the two are set together.
  if (sample.string.IsEmpty() || sample.definition.isNull()) {
    Kv::kcutPrintf(u"\n 选择的内容不正确!");
    return false;
  }
  double radius = 0;
  {
    KcDbObjectPointer<KcDbBlockReference> reference(sample.block, KcDb::kForRead);
    KcDbExtents extents;
    if (reference.openStatus() != Kcad::eOk || reference->getGeomExtents(extents) != Kcad::eOk) {
      return false;
    }
    // A sample block with extents of 3 by 4 has a diagonal of 5, so the default factor gives a
    // radius of 7.5. The same radius serves every reference, whatever its own scale.
    radius = extents.minPoint().distanceTo(extents.maxPoint()) * factor;
  }
  // Seeded with the sample, so that its block isn't visited again and its texts can't be given to
  // another reference.
  std::set<KcDbObjectId> blocks{sample.block};
  std::set<KcDbObjectId> texts = sample.texts;
  std::vector<std::pair<KcDbObjectId, KcDbObjectId>> pairs{{sample.block, *texts.begin()}};
  const KcArray<KcDbObjectId> references = Select(Pick::kAll, u"INSERT");
  for (int i = 0; i < references.length(); ++i) {
    if (blocks.count(references[i]) != 0) {
      continue;
    }
    KcGePoint3d centre;
    {
      KcDbObjectPointer<KcDbBlockReference> reference(references[i], KcDb::kForRead);
      KcDbExtents extents;
      if (reference.openStatus() != Kcad::eOk || reference->blockTableRecord() != sample.definition ||
          reference->getGeomExtents(extents) != Kcad::eOk) {
        continue;
      }
      centre = Centre(extents);
    }
    // Labels are handed out first come, first served. If a text lies 2 from reference A and 1 from
    // B and A is visited first, A gets it and B must find another or is left out.
    const KcDbObjectId label = NearestLabel(centre, radius, sample.string, texts);
    if (!label.isNull()) {
      blocks.insert(references[i]);
      texts.insert(label);
      pairs.emplace_back(references[i], label);
    }
  }
  // Blocks and pairs grow together, so this is the number of pairs with the sample included, at
  // least 1. Finding only the sample still counts as success.
  Kv::kcutPrintf(u"找到%d组相同的对象", static_cast<int>(blocks.size()));
  for (const auto& [block, text] : pairs) {
    AppendId(result, block);
    AppendId(result, text);
  }
  return true;
}

}  // namespace Showcase
