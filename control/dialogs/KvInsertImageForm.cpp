// The insert-image dialog's check at OK.
#include "control/dialogs/KvInsertImageForm.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include "base/KvTextHelpers.h"

#include "afx/core/afxcrt.h"

#include <memory>

namespace {

bool IsNumber(const CString& text) { return KvT::IsNumerical(text.GetString()); }

}  // namespace

CString KvInsertImageRefusal(const KvInsertImageForm& form) {
  // A value to be picked on screen is not looked at, so text left in its field cannot block OK.
  // The same holds for the angle and the scale below.
  if (!form.pointOnScreen && (!IsNumber(form.x) || !IsNumber(form.y) || !IsNumber(form.z))) {
    return u"插入点坐标必须是数字!";
  }
  if (!form.angleOnScreen && !IsNumber(form.angle)) {
    return u"旋转角度必须是数字!";
  }
  if (!form.scaleOnScreen && !IsNumber(form.scale)) {
    return u"缩放比例必须是数字!";
  }
  if (!IsNumber(form.width)) {
    return u"宽度必须是数字!";
  }
  if (!IsNumber(form.height)) {
    return u"高度必须是数字!";
  }
  // Both sizes are known to be numbers by now, so a width of "0" with a height of "abc" is
  // answered with the height's message. The limit is 1: 0.5 is refused, 1 passes.
  if (afx::wtof(form.width.GetString()) < 1) {
    return u"宽度必须大于0!";
  }
  if (afx::wtof(form.height.GetString()) < 1) {
    return u"高度必须大于0!";
  }
  return CString();
}

std::vector<CString> KvImageDefinitionSources(KcDbDatabase* database) {
  std::vector<CString> sources;
  if (database == nullptr) {
    return sources;
  }
  KcDbObjectId id;
  {
    // Only the id leaves this block; the named objects dictionary is closed again before the image
    // dictionary is opened.
    KcDbObjectPointer<KcDbDictionary> named(database->namedObjectsDictionaryId(), KcDb::kForRead);
    if (named.openStatus() != Kcad::eOk || named->getAt(u"ACAD_IMAGE_DICT", id) != Kcad::eOk) {
      return sources;
    }
  }
  KcDbObjectPointer<KcDbDictionary> images(id, KcDb::kForRead);
  if (images.openStatus() != Kcad::eOk) {
    return sources;
  }
  // The caller owns the iterator. Declared after `images`, it is destroyed before the dictionary
  // closes.
  const std::unique_ptr<KcDbDictionaryIterator> it(images->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbRasterImageDef> definition(it->objectId(), KcDb::kForRead);
    // Entries that do not open as image definitions are passed over. Two definitions of the same
    // file give two equal entries, since nothing is merged here.
    if (definition.openStatus() == Kcad::eOk) {
      sources.emplace_back(definition->sourceFileName());
    }
  }
  return sources;
}
