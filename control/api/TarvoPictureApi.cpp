// The facade's picture-entity members: raster images through the control's image placement, image
// marks with their pictures fetched through download guards, and the background and OLE switches.
#include "control/api/TarvoPictureApi.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoText_p.h"
#include "control/window/KvDrawImage.h"
#include "control/window/KvWebFiles.h"

#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"

#include "base/KvError.h"

#include <memory>

namespace {

KcDbObjectId ownerOr(KcDbDatabase* database, const KcDbObjectId& owner) {
  // The current space is read at the moment of the call, so the same null owner can mean a
  // different block after the user changes layout.
  return owner.isNull() ? database->currentSpaceId() : owner;
}

// The local names of the blinking pictures joined by ",", and whether any was downloaded; the guards
// stay with the caller until the pictures are read.
CString joinBlinkFiles(const std::vector<CString>& files, std::vector<std::unique_ptr<CDownLoadToTempFile>>& guards,
                       bool& downloaded) {
  CString joined;
  for (const CString& name : files) {
    // The guard is stored even when its fetch fails. Holding guards by pointer keeps each one at a
    // fixed address while the vector grows.
    guards.push_back(std::make_unique<CDownLoadToTempFile>(name, false));
    const CString& local = guards.back()->GetFileName();
    if (local.IsEmpty()) {
      continue;
    }
    // The flag is only ever raised, never reset, so the caller's starting value counts. One
    // downloaded picture among three sets it for the whole list, since the list is handled as one
    // string.
    downloaded = downloaded || guards.back()->IsTemporary();
    // Files a, b and c with b unavailable give "a,c": no empty item is left, and the order is
    // kept.
    joined = joined.IsEmpty() ? local : joined + u"," + local;
  }
  return joined;
}

// A given owner block decides the database and `control` is then ignored, so the mark cannot be
// prepared for one drawing and appended to a block of another.
KcDbDatabase* markDatabase(COcxDlg* control, KcDbBlockTableRecord* owner) {
  if (owner != nullptr) {
    return owner->database();
  }
  return TarvoApiDocs::DatabaseOf(TarvoApiDocs::ControlOrActive(control));
}

// Appends the mark to its owner (or the current space), behind the other entities, on its layer.
KcDbObjectId appendMark(std::unique_ptr<KcDbKvImageMark> mark, KcDbDatabase* database, KcDbBlockTableRecord* owner,
                        const KcDbObjectId& layerId) {
  KcDbObjectId id;
  // The two calls report success differently: the block returns eOk, the helper returns 0. The
  // mark stays with the unique_ptr until one succeeds, so a failure deletes it.
  const bool added = owner != nullptr ? owner->appendAcDbEntity(id, mark.get()) == Kcad::eOk
                                      : KvxDbgUtils::addToCurrentSpace(mark.get(), database) == 0;
  if (!added) {
    return KcDbObjectId();
  }
  // From here the database owns the mark, which is still open; the steps below rely on that, and
  // the close must come last.
  KcDbKvImageMark* appended = mark.release();
  Kv::SetEnityDrawOrder(appended, -1);
  if (!layerId.isNull()) {
    appended->setLayer(layerId, true);
  }
  // Read from the mark itself because the current-space branch does not fill `id`.
  id = appended->objectId();
  appended->close();
  return id;
}

}  // namespace

KcDbObjectId TarvoPictureApi::DrawImage(COcxDlg* control, const wchar_t* file, double x, double y, double width,
                                        double height, KcDbObjectId owner, const wchar_t* text) {
  Kv::ErrObj().Set2(u"");
  // The control is passed on as given, without the fallback to the active one that the image mark
  // members use.
  KcDbDatabase* database = TarvoApiDocs::DatabaseOf(control);
  if (database == nullptr) {
    return KcDbObjectId();
  }
  const CString name = TarvoText::FromWide(text);
  const KcGePoint3d origin(x, y, 0);
  // The corners run from the origin up the left side, across and down the right side. With x 10, y
  // 20, width 30 and height 40 they are (10,20), (10,60), (40,60) and (40,20).
  return KvDrawImage::DrawImageByCorners(database, TarvoText::FromWide(file), origin, KcGePoint3d(x, y + height, 0),
                                         KcGePoint3d(x + width, y + height, 0), KcGePoint3d(x + width, y, 0),
                                         ownerOr(database, owner), text != nullptr ? name.GetString() : nullptr);
}

KcDbObjectId TarvoPictureApi::DrawImage(COcxDlg* control, const wchar_t* file, KcGePoint3d p1, KcGePoint3d p2,
                                        KcGePoint3d p3, KcGePoint3d p4, KcDbObjectId owner, const wchar_t* text) {
  Kv::ErrObj().Set2(u"");
  KcDbDatabase* database = TarvoApiDocs::DatabaseOf(control);
  if (database == nullptr) {
    return KcDbObjectId();
  }
  const CString name = TarvoText::FromWide(text);
  // The points go on in the order given, which matches the other overload: origin, end of the
  // height side, opposite corner, end of the width side. A turned picture is placed by turning all
  // four.
  return KvDrawImage::DrawImageByCorners(database, TarvoText::FromWide(file), p1, p2, p3, p4, ownerOr(database, owner),
                                         text != nullptr ? name.GetString() : nullptr);
}

KcDbObjectId TarvoPictureApi::DrawImageMark(COcxDlg* control, CString file, KcGePoint3d position, double scale,
                                            bool dcDraw, bool drawFlag, double width, double height,
                                            std::vector<CString>* blinkFiles, const wchar_t* text, double textHeight,
                                            int colorIndex, bool readIn, KcDbBlockTableRecord* owner, double angle,
                                            KcDbObjectId layerId) {
  KcDbDatabase* database = markDatabase(control, owner);
  if (database == nullptr) {
    return KcDbObjectId();
  }
  // Declared outside the block below so that the local file still exists when ReadImageData opens
  // it.
  std::unique_ptr<CDownLoadToTempFile> picture;
  if (!file.IsEmpty()) {
    picture = std::make_unique<CDownLoadToTempFile>(file, false);
    // A named picture that cannot be fetched stops the mark, while an empty name goes on and gives
    // a mark without a picture, for instance one with text only.
    if (picture->GetFileName().IsEmpty()) {
      return KcDbObjectId();
    }
    // A fetched picture's file goes with the guard: its pixels must live in the entity.
    readIn = readIn || picture->IsTemporary();
  }
  auto mark = std::make_unique<KcDbKvImageMark>();
  // Read in, the mark keeps the caller's file name together with the pixels. Otherwise it keeps
  // only the local path and depends on that file staying in place.
  if (picture && readIn) {
    mark->setImageFile(file);
    mark->ReadImageData(picture->GetFileName());
  } else {
    mark->setImageFile(picture ? picture->GetFileName() : CString());
  }
  mark->setWidth(width);
  mark->setHeight(height);
  mark->setPosition(position);
  mark->setCDCDraw(dcDraw);
  mark->setDrawFlag(drawFlag);
  mark->setScale(scale);
  mark->setAngel(angle);
  if (blinkFiles != nullptr) {
    std::vector<std::unique_ptr<CDownLoadToTempFile>> guards;
    // Starts from `readIn`, which a fetched main picture has already raised, so the blinking
    // pictures are then read in too. The reverse does not hold: a fetched blinking picture leaves
    // the main one as it was set above.
    bool blinkReadIn = readIn;
    const CString joined = joinBlinkFiles(*blinkFiles, guards, blinkReadIn);
    // The reading must happen inside this block, because the guards end with it. In the other
    // branch no guard is temporary, so the stored paths do not depend on them.
    if (!joined.IsEmpty() && blinkReadIn) {
      mark->ReadTwinkeImageData(joined);
    } else if (!joined.IsEmpty()) {
      mark->setTwinkeImageFile(joined);
    }
  }
  if (text != nullptr) {
    mark->setText(TarvoText::FromWide(text));
  }
  mark->setTextHeight(textHeight);
  // A negative index, such as -1, leaves the new mark's colour as it is.
  if (colorIndex >= 0) {
    mark->setColorIndex(static_cast<std::uint16_t>(colorIndex), true);
  }
  return appendMark(std::move(mark), database, owner, layerId);
}

bool TarvoPictureApi::SetImageMarkFilName(KcDbKvImageMark* mark, CString file) {
  if (mark == nullptr) {
    return false;
  }
  mark->setImageFile(file);
  // The old pixels are dropped so that they do not stay behind under the new name. For an empty
  // name this is the whole job: the mark ends up without a picture.
  mark->ClearImageData();
  if (file.IsEmpty()) {
    return true;
  }
  const CDownLoadToTempFile picture(file, false);
  if (picture.GetFileName().IsEmpty()) {
    return false;
  }
  // A file that was already local is only named, and its pixels are not read here. A fetched one
  // has to be read now, before the guard takes its copy away at return.
  if (picture.IsTemporary()) {
    mark->ReadImageData(picture.GetFileName());
  }
  return true;
}

bool TarvoPictureApi::SetImageMarkTwinkeFilName(KcDbKvImageMark* mark, const std::vector<CString>& files) {
  if (mark == nullptr) {
    return false;
  }
  std::vector<std::unique_ptr<CDownLoadToTempFile>> guards;
  bool downloaded = false;
  const CString joined = joinBlinkFiles(files, guards, downloaded);
  // Checked before the mark is touched: an empty list, or one in which nothing could be fetched,
  // leaves the present blinking pictures alone.
  if (joined.IsEmpty()) {
    return false;
  }
  if (downloaded) {
    // The stored names are emptied because the fetched copies vanish with the guards; the mark
    // then lives on the pixels read next.
    mark->setTwinkeImageFile(CString());
    mark->ReadTwinkeImageData(joined);
  } else {
    mark->setTwinkeImageFile(joined);
  }
  return true;
}

bool TarvoPictureApi::ReDrawBackGroundObject(COcxDlg* control) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(TarvoApiDocs::ControlOrActive(control));
  KvLayoutViewportComponent* component = doc != nullptr ? doc->GetViewprotComponent() : nullptr;
  // No document, no component and no custom background all end in the null id, so past the check
  // below `doc` is known to be set.
  const KcDbObjectId id = component != nullptr ? component->CustomBackgroundId() : KcDbObjectId();
  if (id.isNull()) {
    return false;
  }
  // Declared before the object pointer on purpose: locals are destroyed in reverse order, so the
  // object is closed while this guard is still in force.
  CNoRecordUndoManager noUndo(doc->DataBase()->GetImp()->UndoController(), false);
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
  if (object.openStatus() != Kcad::eOk) {
    return false;
  }
  // No property is changed. The call only marks the background object as modified, and that is
  // what makes it draw again once it is closed.
  object->assertWriteEnabled(true, true, true);
  return true;
}

// Returns the previous setting, so a caller can switch OLE display off for a while and pass the
// returned value back afterwards.
bool TarvoPictureApi::EnableOleShow(bool on) {
  const bool before = Kv::IsEnableOleShow();
  Kv::SetEnableOleShow(on);
  return before;
}

void TarvoPictureApi::FreeAllOleData() {
  const TarvoData& data = Tarvo52::Data();
  // Nothing is freed while OLE display is off, so a caller that wants both must free the data
  // first and then switch the display off.
  if (!Kv::IsEnableOleShow() || data.m_instances == nullptr) {
    return;
  }
  for (COcxDlg* control : data.m_instances->Controls()) {
    // A control without a document or without a display table is passed over, and the remaining
    // ones are still handled.
    if (KvDocBase* doc = control->GetDocument(); doc != nullptr && doc->GetDisplayTable() != nullptr) {
      doc->GetDisplayTable()->FreeAllOleData();
    }
  }
}

void TarvoPictureApi::SetIsCorrectImageSize(bool on) { Kv::SetIsCorrectImageSize(on); }
