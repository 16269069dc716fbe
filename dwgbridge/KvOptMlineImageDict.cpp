// The multiline-style and image-definition handlers of the named-objects dictionary pass, both directions.
#include "dwgbridge/KvOptObjectsDictionary.h"

#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdError.h"

#include <memory>

namespace {

// Fills a program style that addProgramEntry has already stored and left open. Linetypes are
// translated through the owner, because a kit object id has no meaning in the program database.
void copyMlineStyleOd2Kc(KvOptDatabase& owner, const OdDbMlineStyle& source, KcDbMlineStyle* target) {
  target->setDescription(CString(source.description().c_str()));
  target->setName(CString(source.name().c_str()));
  target->setShowMiters(source.showMiters());
  target->setStartSquareCap(source.startSquareCap());
  target->setStartRoundCap(source.startRoundCap());
  target->setStartInnerArcs(source.startInnerArcs());
  target->setEndSquareCap(source.endSquareCap());
  target->setEndRoundCap(source.endRoundCap());
  target->setEndInnerArcs(source.endInnerArcs());
  target->setFillColor(ConvertColorOd2Kc(source.fillColor()));
  target->setFilled(source.filled());
  target->setStartAngle(source.startAngle());
  target->setEndAngle(source.endAngle());
  // Elements are appended in the kit's order, so element 0 there is added first here. The three
  // locals are declared anew for each element, and no value carries over from the one before.
  for (int i = 0; i < source.numElements(); ++i) {
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    source.getElementAt(i, offset, color, linetype);
    int index = 0;
    target->addElement(index, offset, ConvertColorOd2Kc(color), owner.LineTypeIdOd2Kc(linetype), true);
  }
}

// The element loop only appends and removes nothing, which is why Kc2Od_MlineStyleDict calls
// initMlineStyle on the kit style before it comes here.
void copyMlineStyleKc2Od(KvOptDatabase& owner, KcDbMlineStyle* source, OdDbMlineStyle* target) {
  target->setDescription(OdString(source->description().GetString()));
  target->setName(OdString(source->name().GetString()));
  target->setShowMiters(source->showMiters());
  target->setStartSquareCap(source->startSquareCap());
  target->setStartRoundCap(source->startRoundCap());
  target->setStartInnerArcs(source->startInnerArcs());
  target->setEndSquareCap(source->endSquareCap());
  target->setEndRoundCap(source->endRoundCap());
  target->setEndInnerArcs(source->endInnerArcs());
  target->setFillColor(ConvertColorKc2Od(source->fillColor()));
  target->setFilled(source->filled());
  target->setStartAngle(source->startAngle());
  target->setEndAngle(source->endAngle());
  for (int i = 0; i < source->numElements(); ++i) {
    double offset = 0.0;
    KcCmColor color;
    KcDbObjectId linetype;
    source->getElementAt(i, offset, color, linetype);
    target->addElement(offset, ConvertColorKc2Od(color), owner.LineTypeIdKc2Od(linetype), true);
  }
}

// Both directions file the pixel size under the program definition's id, so the caller must have a
// definition that is already in the program database.
void recordImageSize(KvOptDatabase& owner, const KcDbObjectId& definition, const CString& path) {
  // The path comes out of the drawing, so the permission test stands before the file is touched. A
  // refused path simply leaves the definition without a recorded size.
  if (!KvBridgePaths::MayOpenFromDrawing(path)) {
    return;
  }
  int width = 0;
  int height = 0;
  // Zero from GetImageSize means no size was obtained. Nothing is recorded then, so the initial 0
  // by 0 is not taken for a real size.
  if (KvT::GetImageSize(path, width, height) != 0) {
    owner.SetImageSize(definition, width, height);
  }
}

}  // namespace

// ---- multiline styles ---------------------------------------------------------------------------------------

bool KvOptObjectsDictionary::Od2Kc_MlineStyleDict(OdDbDictionary* source, KcDbDictionary* target) {
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    const OdString name = it->name();
    if (name.isEmpty()) {
      continue;
    }
    // An entry of another class (or one that does not open) is left out; the other styles are carried.
    OdSmartPtr<OdDbMlineStyle> kitStyle;
    try {
      // Both failures end in a null pointer: a raised error leaves kitStyle unset, and the cast
      // gives null for another class. The single null test below handles them together.
      kitStyle = OdDbMlineStyle::cast(it->objectId().openObject());
    } catch (const OdError&) {
    }
    if (kitStyle.isNull()) {
      AfxOutputDebugString(u"ACAD_MLINESTYLE entry that is no multiline style, skipped");
      continue;
    }
    auto* style = new KcDbMlineStyle;
    // addProgramEntry takes over the new style. On false it has already deleted it, so the loop
    // must go on without touching the pointer; on true the style is still open and has to be
    // closed here.
    if (!addProgramEntry(target, name.c_str(), style, kitStyle->getDbHandle())) {
      continue;
    }
    // The pair can only be recorded now, since the style gets its object id by entering the
    // dictionary.
    m_pOwner->pair(KvOptDatabase::kMlineStyles).insertOd2Kc(kitStyle->objectId(), style->objectId());
    copyMlineStyleOd2Kc(*m_pOwner, *kitStyle, style);
    style->close();
  }
  return true;
}

// A kit error from opening an existing entry leaves the whole method, while an error during the
// field copy ends only the style concerned. Program entries that do not open or have no name are
// passed over.
bool KvOptObjectsDictionary::Kc2Od_MlineStyleDict(KcDbDictionary* source, OdDbDictionary* target) {
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbMlineStyle> style(it->objectId(), KcDb::kForRead);
    const OdString name(it->name() ? it->name() : u"");
    if (style.openStatus() != Kcad::eOk || name.isEmpty()) {
      continue;
    }
    OdSmartPtr<OdDbMlineStyle> kitStyle;
    // A kit style of the same name is refilled in place, so it keeps its object id and handle.
    // Only a newly created style goes through AddOdObjectWithHandle, which must run before setAt
    // so that the style is in the database when it is named.
    if (target->has(name)) {
      kitStyle = target->getAt(name, OdDb::kForWrite);  // another class raises the kit's error
    } else {
      kitStyle = OdDbMlineStyle::createObject();
      m_pOwner->AddOdObjectWithHandle(target->objectId(), style.object(), kitStyle.get());
      target->setAt(name, kitStyle.get());
    }
    // Recorded before the copy, so the style stays mapped even when copyMlineStyleKc2Od raises an
    // error.
    m_pOwner->pair(KvOptDatabase::kMlineStyles).insertKc2Od(style->objectId(), kitStyle->objectId());
    kitStyle->initMlineStyle();
    try {
      copyMlineStyleKc2Od(*m_pOwner, style.object(), kitStyle.get());
    } catch (const OdError&) {
      AfxOutputDebugString(u"Error Kc2Od_MlineStyleDict ");
    }
  }
  return true;
}

// ---- image definitions ------------------------------------------------------------------------------------------

CString KvOptObjectsDictionary::RepairImagePath(const CString& path) const {
  // Settles which path the program definition will store. With the drawing in C:\Jobs, a missing
  // D:\pics\a.png becomes C:\Jobs\a.png, and just a.png when the folder is not known.
  CFileStatus status;
  if (!KvBridgePaths::MayOpenFromDrawing(path)) {
    // A network path is not probed: the file of its name beside the drawing, else the path as written.
    const CString leaf = KvBridgePaths::FileNameOf(path);
    // An empty string stands for "no candidate", whether the folder is unknown or the join was
    // refused, and it keeps GetStatus from being called below.
    const CString beside =
        m_pOwner->folder().IsEmpty() ? CString() : KvBridgePaths::JoinInFolder(m_pOwner->folder(), leaf);
    return !beside.IsEmpty() && CFile::GetStatus(beside.GetString(), status) ? beside : path;
  }
  // Web paths are returned without a look at the disk, and a file that exists keeps its path. An
  // empty path skips the probe and falls through.
  if (KvT::IsWebPath(path) || (!path.IsEmpty() && CFile::GetStatus(path.GetString(), status))) {
    return path;
  }
  // For pics\a.png the last backslash is at 4, so Mid(5) gives a.png. Without a backslash the
  // result is -1 and the whole path is the name.
  const int slash = path.ReverseFind(u'\\');
  const CString name = slash < 0 ? path : path.Mid(slash + 1);
  if (m_pOwner->folder().IsEmpty()) {
    return name;
  }
  // The name joins the drawing's folder only when it stays inside it.
  const CString joined = KvBridgePaths::JoinInFolder(m_pOwner->folder(), name);
  // Unlike the network branch, this one does not ask whether the joined file exists: the
  // definition then names the place beside the drawing where the image is expected.
  return joined.IsEmpty() ? name : joined;
}

// The target comes first here, the reverse of Od2Kc_MlineStyleDict. Entries that cannot be carried
// are skipped and do not change the result, which is true in every case.
bool KvOptObjectsDictionary::Od2Kc_ImageDict(KcDbDictionary* target, OdDbDictionary* source) {
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    OdSmartPtr<OdDbRasterImageDef> kitDefinition;
    try {
      kitDefinition = OdDbRasterImageDef::cast(it->objectId().safeOpenObject());
    } catch (const OdError&) {
      continue;
    }
    const OdString name = it->name();
    if (kitDefinition.isNull() || name.isEmpty()) {
      continue;
    }
    auto* definition = new KcDbRasterImageDef;
    const CString path = RepairImagePath(CString(kitDefinition->sourceFileName().c_str()));
    definition->setSourceFileName(path.GetString());
    if (!addProgramEntry(target, name.c_str(), definition, kitDefinition->getDbHandle())) {
      continue;
    }
    // The size is read from the repaired path, the same one the definition stores. recordImageSize
    // tests the permission again because RepairImagePath may hand back a refused path as written.
    recordImageSize(*m_pOwner, definition->objectId(), path);
    m_pOwner->pair(KvOptDatabase::kImageDefs).insertOd2Kc(kitDefinition->objectId(), definition->objectId());
    definition->close();
  }
  return true;
}

// Each program definition gets a newly created kit definition, without the has() test used for
// multiline styles. The stored path is written as it stands; RepairImagePath serves only the
// reading direction.
bool KvOptObjectsDictionary::Kc2Od_ImageDict(KcDbDictionary* source, OdDbDictionary* target) {
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbRasterImageDef> definition(it->objectId(), KcDb::kForRead);
    const OdString name(it->name() ? it->name() : u"");
    if (definition.openStatus() != Kcad::eOk || name.isEmpty()) {
      continue;
    }
    const CString path = definition->sourceFileName() ? definition->sourceFileName() : u"";
    OdSmartPtr<OdDbRasterImageDef> kitDefinition = OdDbRasterImageDef::createObject();
    kitDefinition->setSourceFileName(OdString(path.GetString()));
    m_pOwner->AddOdObjectWithHandle(target->objectId(), definition.object(), kitDefinition.get());
    target->setAt(name, kitDefinition.get());
    // The kit opens the image file only when IsCorrectImageSize is false and the path passes the
    // same permission test as in recordImageSize. A failed load is reported, and the definition
    // stays in the dictionary and is still paired below.
    if (!Kv::IsCorrectImageSize() && KvBridgePaths::MayOpenFromDrawing(path)) {
      try {
        kitDefinition->load();  // reads the image file's header for its pixel size
      } catch (const OdError&) {
        AfxOutputDebugString(u"OdDbRasterImageDefPtr load Failed");
      }
    }
    recordImageSize(*m_pOwner, definition->objectId(), path);
    m_pOwner->pair(KvOptDatabase::kImageDefs).insertKc2Od(definition->objectId(), kitDefinition->objectId());
  }
  return true;
}
