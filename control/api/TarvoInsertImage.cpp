// Placing an inserted picture: its definition by name, the entity turned and scaled.
#include "control/api/TarvoInsertImage.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "geometry/KcGeVector3d.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double kSmallestRadius = 0.00001;
constexpr double kLargestScale = 100000;
// Display options switched on for an inserted image: shown, and shown when not aligned with the screen.
constexpr std::int32_t kShowImage = 2;
constexpr std::int32_t kShowUnaligned = 4;

}  // namespace

namespace TarvoInsertImage {

CString ImageName(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  CString name = path.Mid(slash + 1);
  if (const int dot = name.ReverseFind(u'.'); dot >= 0) {
    name = name.Left(dot);
  }
  return name;
}

CString FolderOf(const CString& path) { return path.Left(path.ReverseFind(u'\\') + 1); }

double ScaleBaseLength(double width, double height) {
  const double radius = (width + height) / 3;
  return radius < kSmallestRadius ? 1 : radius;
}

double ScaleForDistance(double distance, double width, double height) {
  return std::min(distance / ScaleBaseLength(width, height), kLargestScale);
}

KcDbObjectId Place(KcDbDatabase* database, const Placement& placement) {
  if (database == nullptr || placement.name.IsEmpty()) {
    return KcDbObjectId();
  }
  const KcDbObjectId definition =
      KvxDbgUtils::addImageDefine(placement.path.GetString(), placement.name.GetString(), database);
  if (definition.isNull()) {
    return KcDbObjectId();
  }
  const KcGeVector3d z(0, 0, 1);
  KcGeVector3d u = KcGeVector3d::kXAxis * (placement.width * placement.scale);
  KcGeVector3d v = KcGeVector3d::kYAxis * (placement.height * placement.scale);
  u.rotateBy(placement.angle, z);
  v.rotateBy(placement.angle, z);
  auto image = std::make_unique<KcDbRasterImage>();
  image->setOrientation(placement.point, u, v);
  image->setImageDefId(definition);
  image->setDisplayOpt(kShowImage, true);
  image->setDisplayOpt(kShowUnaligned, true);
  if (KvxDbgUtils::addToCurrentSpace(image.get(), database) != 0) {
    return KcDbObjectId();
  }
  KcDbRasterImage* added = image.release();
  const KcDbObjectId id = added->objectId();
  added->close();
  return id;
}

}  // namespace TarvoInsertImage
