// CommentFunctions: the definitions of what CommentFunctions.h declares (described there).
#include "plugins/expresstools/CommentFunctions.h"

#include "plugins/expresstools/CInsertCommentJig.h"
#include "plugins/expresstools/DrawingQueries.h"
#include "plugins/expresstools/KvCommentEntity.h"

#include "control/api/KvStrList.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvResultList.h"

#include <algorithm>
#include <vector>

namespace ExpressTools {
namespace {

// Creates, lists, edits and removes comment entities for the custom functions, which take their
// values from a packed string or an argument list. Missing values are replaced before an entity is
// built: the height by the drawing's trimmed mean, the colour by the current one, while an empty
// layer name leaves the layer untouched. A new comment belongs to the function until it has been
// added to the current space, and is deleted here when that fails. The bulk functions select by
// filter and then open one entity at a time.
constexpr double kTiny = 0.001;
constexpr double kFallbackHeight = 15.0;
// Share of the sorted heights dropped at each end, so twice this share is left out of the mean.
constexpr double kLeftOutShare = 0.16;

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

//! A packed colour (red in the low byte) as a colour; the drawing's current colour when not given.
KcCmColor ColorOf(int value, KcDbDatabase* database) {
  // Tested before unpacking, since the marker would otherwise be split into bytes like a real
  // colour. Example: 16711680 is 0xFF0000, which unpacks to red 0, green 0, blue 255.
  if (value == kNotGiven) {
    return database != nullptr ? database->cecolor() : KcCmColor();
  }
  KcCmColor color;
  color.setRGB(static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>((value >> 16) & 0xFF));
  return color;
}

//! The height rule of the drawing functions: a height not above 0.001 takes the drawing's typical
//! height, 15.0 when it has no text.
double HeightOrDefault(double height) {
  // A height that was not given arrives as a large negative number and so takes the default too.
  // The -1.0 of a drawing without text fails the second test and ends as 15.0.
  if (height > kTiny) {
    return height;
  }
  const double typical = GetDefaultCommentHeight();
  return typical < kTiny ? kFallbackHeight : typical;
}

// The null id for an empty name tells callers to skip setLayer.
KcDbObjectId LayerOf(const CString& name) {
  return name.IsEmpty() ? KcDbObjectId() : KvxDbgUtils::addLayer(name.GetString(), KcDbObjectId(), nullptr);
}

}  // namespace

KcDbObjectId GetCommentTextStyle(KcDbDatabase* database, double xScale) {
  // Zero and negative scales also become 1.0; exactly 0.1 is kept.
  return KvxDbgUtils::addTrueTypeTextStyle(kCommentTextStyleName, kCommentTypeface, xScale < 0.1 ? 1.0 : xScale,
                                           database);
}

double GetDefaultCommentHeight() {
  std::vector<double> heights;
  const KcArray<KcDbObjectId> found = SelectAllOf(Kv::kcutBuildList(5020, u"MTEXT,TEXT", 0));
  for (int i = 0; i < found.length(); ++i) {
    const KcDbObjectId& id = found[i];
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      // Entities that do not open are left out of the count as well as the sum.
      continue;
    }
    if (const KcDbText* text = KcDbText::cast(entity.object())) {
      heights.push_back(text->height());
    } else if (const KcDbMText* mtext = KcDbMText::cast(entity.object())) {
      heights.push_back(mtext->textHeight());
    }
  }
  // Returning here keeps the division below from meeting a count of zero; callers recognise the
  // negative value by comparing with kTiny.
  if (heights.empty()) {
    return -1.0;
  }
  std::sort(heights.begin(), heights.end());
  const std::size_t n = heights.size();
  // The cut is rounded down. Ten heights give 1.6, so 1: indices 1 to 8 are summed and divided by
  // 8. Up to six heights give 0 and all of them count; seven give 1 and the middle five count.
  const auto cut = static_cast<std::size_t>(static_cast<double>(n) * kLeftOutShare);
  double sum = 0.0;
  for (std::size_t i = cut; i < n - cut; ++i) {
    sum += heights[i];
  }
  // Never zero: the two cuts together take at most 32 % of a list that is not empty.
  return sum / static_cast<double>(n - 2 * cut);
}

// Places the comment without asking the user; base point and elbow start at the same spot.
bool DrawComment(KvResbuf* arguments, KvResbuf* /*result*/) {
  const CString packed = arguments != nullptr ? arguments->AtString(0) : CString();
  if (packed.IsEmpty()) {
    return false;
  }
  KvStrList items(packed);
  KcDbDatabase* database = WorkingDatabase();
  const KcGePoint3d at(items.GetDoubleAt(0), items.GetDoubleAt(1), 0.0);
  const double height = HeightOrDefault(items.GetDoubleAt(3));
  const KcCmColor color = ColorOf(items.GetIntAt(5), database);
  const KcDbObjectId layer = LayerOf(items.GetStrAt(4));
  auto* comment = new KvCommentEntity();
  comment->setTextStyleId(KvxDbgUtils::addTrueTypeTextStyle(kCommentTextStyleName, kCommentTypeface, 1.0));
  comment->setText(items.GetStrAt(2));
  comment->setTextHeight(height);
  comment->setTextPoint(at);
  comment->setBasePoint(at);
  comment->setColor(color, true);
  if (!layer.isNull()) {
    comment->setLayer(layer, true);
  }
  // On success the drawing owns the comment and it is already closed, so it must not be touched
  // again; on failure it is still ours to delete.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(comment) != 0) {
    delete comment;
  }
  return true;
}

bool DrawComment2(KvResbuf* arguments, KvResbuf* /*result*/) {
  const CString packed = arguments != nullptr ? arguments->AtString(0) : CString();
  if (packed.IsEmpty()) {
    return false;
  }
  KvStrList items(packed);
  KcDbDatabase* database = WorkingDatabase();
  const KcCmColor color = ColorOf(items.GetIntAt(3), database);
  const int frame = items.GetIntAt(4);
  double height = items.GetDoubleAt(1);
  // The scale applies to the typical height only, not to a given height or the 15.0 fallback. With
  // a typical height of 3.0, scale 2 gives 6.0, while 0.5 or a missing scale leaves 3.0.
  if (height <= kTiny) {
    height = GetDefaultCommentHeight();
    const double scale = items.GetDoubleAt(5);
    height = height < kTiny ? kFallbackHeight : (scale > 1.0 ? height * scale : height);
  }
  const double radius = items.GetDoubleAt(6);
  const KcDbObjectId layer = LayerOf(items.GetStrAt(2));
  const KcDbObjectId style = KvxDbgUtils::addTrueTypeTextStyle(kCommentTextStyleName, kCommentTypeface, 1.0);
  auto* comment = new KvCommentEntity();
  comment->setTextStyleId(style);
  comment->setText(items.GetStrAt(0));
  comment->setTextHeight(height);
  comment->setColor(color, true);
  comment->setFrameKind(frame == kNotGiven ? 0 : frame);
  comment->setFrameRadius(radius < kTiny ? 0.0 : radius);
  // The comment is placed in its own colour.
  const KcCmColor current = database != nullptr ? database->cecolor() : KcCmColor();
  // This changes the drawing's current colour for the length of the drag, so every way out below
  // has to pass the restore at the end.
  if (database != nullptr) {
    database->setCecolor(color);
  }
  CInsertCommentJig jig(comment);
  // A cancelled drag skips the adding. The variant that leaves the comment open is used because
  // its properties are still to be set.
  const bool placed = jig.doIt() && KvxDbgUtils::addToCurrentSpace(comment) == 0;
  if (placed) {
    // Style and colour are set a second time because the drag gives the comment the drawing's
    // current properties.
    comment->setTextStyleId(style);
    comment->setColor(color, true);
    if (!layer.isNull()) {
      comment->setLayer(layer, true);
    }
    comment->close();
  } else {
    // Reached by a cancelled pick and by a failed add; in both cases no drawing has taken the
    // comment.
    delete comment;
  }
  if (database != nullptr) {
    database->setCecolor(current);
  }
  return placed;
}

// Appends five items per comment in a fixed order, so a reader steps through the result in fives.
// No comments, or no result list, still answers true.
bool GetAllComment(KvResbuf* /*arguments*/, KvResbuf* result) {
  const KcArray<KcDbObjectId> found = SelectAllOf(Kv::kcutBuildList(5020, u"CommentEntity", 0));
  for (int i = 0; i < found.length(); ++i) {
    const KcDbObjectId& id = found[i];
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    const KvCommentEntity* comment =
        entity.openStatus() == Kcad::eOk ? KvCommentEntity::cast(entity.object()) : nullptr;
    if (comment == nullptr || result == nullptr) {
      continue;
    }
    CString handle;
    KvxDbgUtils::objIdToHandleStr(id, handle);
    result->AddDouble(comment->textPoint().x, KvResbuf::kStandardCode);
    result->AddDouble(comment->textPoint().y, KvResbuf::kStandardCode);
    result->AddString(comment->text().GetString(), KvResbuf::kStandardCode);
    result->AddString(handle.GetString(), KvResbuf::kStandardCode);
    result->AddDouble(comment->textHeight(), KvResbuf::kStandardCode);
  }
  return true;
}

bool DeleteAllComment(KvResbuf* arguments, KvResbuf* /*result*/) {
  KvStrList items(arguments != nullptr ? arguments->AtString(0) : CString());
  // The comparison is exact, so any other mode, "Clear" included, erases.
  const bool clearing = items.GetStrAt(0) == u"clear";
  const CString layer = items.GetStrAt(1);
  // Either chain is released by SelectAllOf, not here.
  resbuf* filter = layer.IsEmpty() ? Kv::kcutBuildList(5020, u"CommentEntity", 0)
                                   : Kv::kcutBuildList(5020, u"CommentEntity", 8, layer.GetString(), 0);
  const KcArray<KcDbObjectId> found = SelectAllOf(filter);
  for (int i = 0; i < found.length(); ++i) {
    const KcDbObjectId& id = found[i];
    KcDbObjectPointer<KvCommentEntity> comment(id, KcDb::kForWrite);
    if (comment.openStatus() != Kcad::eOk) {
      continue;
    }
    if (clearing) {
      comment->clear();
    } else {
      comment->erase(true);
    }
  }
  return true;
}

bool DeleteComment(KvResbuf* /*arguments*/, KvResbuf* /*result*/) { return false; }

bool SetCommentText(KvResbuf* arguments, KvResbuf* /*result*/) {
  const KcDbObjectId id = idFromArgument(arguments);
  // Also covers a null argument list, for which the id is null; that is why the list can be used
  // unchecked below.
  if (id.isNull()) {
    return false;
  }
  const CString text = arguments->AtString(1);
  KcDbObjectPointer<KvCommentEntity> comment(id, KcDb::kForWrite);
  if (comment.openStatus() != Kcad::eOk) {
    return false;
  }
  comment->setText(text);
  return true;
}

}  // namespace ExpressTools
