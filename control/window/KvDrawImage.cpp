// Raster image insertion.
#include "control/window/KvDrawImage.h"

#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include "base/KvError.h"
#include "base/KvPathHelpers.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <numbers>

namespace KvDrawImage {
namespace {

constexpr const XCHAR* kImageDictionary = u"ACAD_IMAGE_DICT";

//! How the image lies: origin and the vectors of its width and height.
struct Orientation {
  KcGePoint3d origin;
  KcGeVector3d u;
  KcGeVector3d v;
};

void RemoveFile(const CString& path) {
  if (Kv::IsFileExist(path.GetString(), false)) {
    try {
      CFile::Remove(path.GetString());
    } catch (const CException&) {
    }
  }
}

KcDbObjectId Fail(const XCHAR* text) {
  Kv::ErrObj().Set2(text);
  return KcDbObjectId();
}

//! A local file for `path`: a web picture is fetched into a temporary file of the process's own (its
//! extension kept when it is a bmp, jpg or png). Empty after setting the error when the fetch fails.
CString LocalPicture(const CString& path, bool& fetched) {
  fetched = false;
  if (!KvWebFiles::IsWebPath(path, true)) {
    return path;
  }
  const int dot = path.ReverseFind(u'.');
  const CString extension = dot < 0 ? CString() : path.Mid(dot);
  const bool picture = extension.CompareNoCase(u".bmp") == 0 || extension.CompareNoCase(u".jpg") == 0 ||
                       extension.CompareNoCase(u".png") == 0;
  const CString local = KvRasterImageTempFiles::newFileName(picture ? extension.GetString() : nullptr);
  if (!KvWebFiles::GetWebFile(nullptr, path, local, true)) {
    CString text;
    text.Format(u"从网址:%s读取文件失败", path);
    Kv::ErrObj().Set2(text.GetString());
    RemoveFile(local);
    return CString();
  }
  fetched = true;
  return local;
}

//! The definition named `name` in the image dictionary, made for `path` when missing; `made` tells
//! which. The null id with the error set on failure.
KcDbObjectId ImageDefinition(KcDbDatabase* database, const CString& name, const CString& path, bool& made) {
  made = false;
  KcDbDictionary* named = nullptr;
  if (database->getNamedObjectsDictionary(named, KcDb::kForWrite) != Kcad::eOk || named == nullptr) {
    Kv::ErrObj().Set2(u"getNamedObjectsDictionary失败");
    return KcDbObjectId();
  }
  KcDbObjectId imagesId;
  if (named->getAt(kImageDictionary, imagesId) != Kcad::eOk) {
    auto* images = new KcDbDictionary();
    if (named->setAt(kImageDictionary, images, imagesId) == Kcad::eOk) {
      images->close();
    } else {
      delete images;
    }
  }
  named->close();
  KcDbObjectPointer<KcDbDictionary> images(imagesId, KcDb::kForWrite);
  KcDbObjectId defId;
  if (images.openStatus() == Kcad::eOk && images->getAt(name.GetString(), defId) != Kcad::eOk) {
    auto* definition = new KcDbRasterImageDef();
    definition->setSourceFileName(path.GetString());
    if (images->setAt(name.GetString(), definition, defId) == Kcad::eOk) {
      made = true;
      definition->close();
    } else {
      delete definition;
      defId = KcDbObjectId();
    }
  }
  if (defId.isNull()) {
    Kv::ErrObj().Set2(u"imageDefId.isNull");
  }
  return defId;
}

KcDbObjectId AppendImage(const KcDbObjectId& blockId, const KcDbObjectId& defId, const Orientation& at) {
  auto* image = new KcDbRasterImage();
  image->setOrientation(at.origin, at.u, at.v);
  image->setImageDefId(defId);
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite);
  KcDbObjectId id;
  if (block.openStatus() != Kcad::eOk || block->appendAcDbEntity(id, image) != Kcad::eOk) {
    delete image;
    return Fail(u"KcDbBlockTableRecord open filed");
  }
  image->close();
  return id;
}

//! The common steps; `orient` turns the picture's pixel size into its orientation.
template <class Orient>
KcDbObjectId DrawImage(KcDbDatabase* database, const CString& path, const KcDbObjectId& blockId, const XCHAR* name,
                       Orient orient) {
  if (path.IsEmpty()) {
    return Fail(u"路径名为空");
  }
  bool fetched = false;
  const CString local = LocalPicture(path, fetched);
  if (local.IsEmpty()) {
    return fetched || KvWebFiles::IsWebPath(path, true) ? KcDbObjectId() : Fail(u"文件名为空");
  }
  CString imageName = name != nullptr && *name != 0 ? CString(name) : KvT::AnalyzeFileName(path.GetString(), 0);
  if (imageName.IsEmpty()) {
    return Fail(u"取Image名称失败");
  }
  unsigned width = 0;
  unsigned height = 0;
  if (!ImagePixelSize(local, width, height)) {
    CString text;
    text.Format(u"打开文件%s失败", local);
    return Fail(text.GetString());
  }
  bool made = false;
  const KcDbObjectId defId = ImageDefinition(database, imageName, local, made);
  if (fetched && !made && KvRasterImageTempFiles::holders(local) == 0) {
    RemoveFile(local);  // an existing definition is used: the fetched copy is not needed
  }
  if (defId.isNull()) {
    return KcDbObjectId();
  }
  return AppendImage(blockId, defId, orient(width, height));
}

}  // namespace

KcDbObjectId DrawImageAtPoint(KcDbDatabase* database, const CString& path, double x, double y, double scale,
                              double angle, const KcDbObjectId& blockId, const XCHAR* name) {
  const double factor = scale == 0.0 ? 1.0 : scale;
  return DrawImage(database, path, blockId, name, [&](unsigned width, unsigned height) {
    const KcGeMatrix3d turn = KcGeMatrix3d::rotation(angle * std::numbers::pi / 180.0, KcGeVector3d::kZAxis);
    Orientation at{KcGePoint3d(x, y, 0), KcGeVector3d::kXAxis * (width * factor),
                   KcGeVector3d::kYAxis * (height * factor)};
    at.u.transformBy(turn);
    at.v.transformBy(turn);
    return at;
  });
}

KcDbObjectId DrawImageByCorners(KcDbDatabase* database, const CString& path, const KcGePoint3d& p1,
                                const KcGePoint3d& p2, const KcGePoint3d& /*p3*/, const KcGePoint3d& p4,
                                const KcDbObjectId& blockId, const XCHAR* name) {
  return DrawImage(database, path, blockId, name, [&](unsigned, unsigned) {
    return Orientation{p1, p4 - p1, p2 - p1};
  });
}

}  // namespace KvDrawImage
