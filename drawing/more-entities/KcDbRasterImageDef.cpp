// KcDbRasterImageDef: source name, record, deep clone into the image dictionary, and the register of
// the process's own picture files.
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"
#include "base/KvDebug.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

const XCHAR kImageDictionary[] = u"ACAD_IMAGE_DICT";
// Put into each name newFileName makes, and searched for by setSourceFileName, so that ordinary
// picture names never need the lock.
const XCHAR kMarker[] = u"6E1F0B52-3C7A-4D19-A8E4-97B25C0D3F68";

// The map is shared by all definitions of the process, so each access to it is made under the
// lock.
struct OwnedFiles {
  std::mutex lock;
  // name → number of definitions holding it; a name is in the map from newFileName until deleted.
  std::map<std::u16string, int> holders;
};

OwnedFiles& owned() {
  static OwnedFiles files;
  return files;
}

// The text is compared exactly: two spellings of one path, differing in case for example, are two
// keys.
std::u16string key(const CString& path) { return std::u16string(path.GetString(), path.GetLength()); }

}  // namespace

// --- KvRasterImageTempFiles

const XCHAR* KvRasterImageTempFiles::marker() { return kMarker; }

// Registers the name with no holder yet; its file is deleted only after a definition has taken the
// name and the last one has let go.
CString KvRasterImageTempFiles::newFileName(const XCHAR* extension) {
  CString prefix = kMarker;
  prefix += u"_";
  CString name = KvT::GetTmpFileNameEx(prefix.GetString());
  // The extension has to bring its own dot: ".png" turns "x_1.tmp" into "x_1.png". A name with
  // another ending is left alone.
  if (extension && *extension && name.GetLength() > 4 && name.Right(4).CompareNoCase(u".tmp") == 0) {
    name = name.Left(name.GetLength() - 4) + extension;
  }
  std::lock_guard<std::mutex> guard(owned().lock);
  owned().holders.emplace(key(name), 0);
  return name;
}

// True from newFileName on, even with no holder, and false again once the last holder has released
// the name.
bool KvRasterImageTempFiles::isOwned(const CString& path) {
  std::lock_guard<std::mutex> guard(owned().lock);
  return owned().holders.count(key(path)) != 0;
}

// 0 can mean an unknown name or one that nobody holds yet; isOwned tells them apart.
int KvRasterImageTempFiles::holders(const CString& path) {
  std::lock_guard<std::mutex> guard(owned().lock);
  const auto it = owned().holders.find(key(path));
  return it == owned().holders.end() ? 0 : it->second;
}

// --- KcDbRasterImageDefImp

KcDbRasterImageDefImp::KcDbRasterImageDefImp() = default;

KcDbRasterImageDefImp::~KcDbRasterImageDefImp() { release(); }

void KcDbRasterImageDefImp::setSourceFileName(const XCHAR* name) {
  m_name = name ? name : u"";
  // Setting the held name again must stop here: going on would release it first, and a sole holder
  // would thereby delete the picture it is about to use.
  if (m_name == m_held) {
    return;
  }
  release();
  // A name without the marker is an ordinary file, which is never counted and so never deleted.
  if (m_name.Find(kMarker) < 0) {
    return;
  }
  std::lock_guard<std::mutex> guard(owned().lock);
  const auto it = owned().holders.find(key(m_name));
  if (it != owned().holders.end()) {  // a marked name this process did not make is never held
    ++it->second;
    m_held = m_name;
  }
}

void KcDbRasterImageDefImp::release() {
  if (m_held.IsEmpty()) {
    return;
  }
  // The hold is cleared before anything else, so a second call does nothing and the count drops
  // once per hold.
  const CString path = m_held;
  m_held.Empty();
  {
    // The lock covers only the counting; the file is deleted after it is let go, so other threads
    // do not wait for the disk.
    std::lock_guard<std::mutex> guard(owned().lock);
    const auto it = owned().holders.find(key(path));
    // With two definitions on a file the first release goes from 2 to 1 and returns; the second
    // reaches 0 and goes on to delete it.
    if (it == owned().holders.end() || --it->second > 0) {
      return;
    }
    owned().holders.erase(it);
  }
  // A file already gone is no failure; one that cannot be deleted is only logged, and its name is
  // no longer registered.
  if (afx::waccess(path.GetString(), 0) && !afx::wremove(path.GetString())) {
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", u"KcDbRasterImageDefImp", 54);
    debug.OutInfoEndNoFormat(u"DeleFileFaild");
  }
}

// --- KcDbRasterImageDef

KCRX_DEFINE_MEMBERS(KcDbRasterImageDef, KcDbObject, KcRxFamily::create<KcDbRasterImageDef>)

KcDbRasterImageDef::KcDbRasterImageDef() : m_pImp(new KcDbRasterImageDefImp()) {}

KcDbRasterImageDef::~KcDbRasterImageDef() { delete m_pImp; }

Kcad::ErrorStatus KcDbRasterImageDef::setSourceFileName(const XCHAR* name) {
  GetImp()->writeCheck(KvWrite::kUndoRedraw);
  m_pImp->setSourceFileName(name);
  return Kcad::eOk;
}

const XCHAR* KcDbRasterImageDef::sourceFileName() const {
  GetImp()->readCheck();
  return m_pImp->sourceFileName().GetString();
}

Kcad::ErrorStatus KcDbRasterImageDef::dwgOutFields(KcDbDwgFiler* filer) const {
  GetImp()->readCheck();
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeString(m_pImp->sourceFileName().GetString());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbRasterImageDef::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  XCHAR* text = nullptr;
  filer->readString(&text);
  // Going through this setter makes a definition read from a record, and therefore a clone, a
  // further holder of a file this process made.
  m_pImp->setSourceFileName(text);
  if (text) {
    // The filer's string is ours to free; the name has been copied by now.
    Kv::kcutDelString(text);
  }
  return Kcad::eOk;
}

// Copies the definition through an in-memory record, puts the copy into a dictionary and notes the
// new id in the mapping.
Kcad::ErrorStatus KcDbRasterImageDef::deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                                bool) const {
  GetImp()->readCheck();
  clone = nullptr;
  KcDbIdPair pair(objectId(), KcDbObjectId(), false, false, true);
  {
    KcDbIdPair found(objectId(), KcDbObjectId(), false);
    // Already cloned in this operation: success with a null clone, so several images sharing a
    // definition end up with one copy.
    if (idMapping.compute(found) && !found.value().isNull()) {
      return Kcad::eOk;
    }
  }
  if (!owner) {
    return Kcad::eInvalidInput;
  }
  KcRxObject* made = isA()->create();
  if (!made) {
    return Kcad::eOutOfMemory;
  }
  // Holds the copy until a dictionary has accepted it; each earlier return deletes it.
  std::unique_ptr<KcDbRasterImageDef> copy(KcDbRasterImageDef::cast(made));
  if (!copy) {
    delete made;
    return Kcad::eInvalidInput;
  }
  {
    KcDbDeepCloneFiler filer;
    dwgOut(&filer);
    // Back to the start, so that dwgIn reads what dwgOut has just written.
    filer.seek(0, 0);
    copy->dwgIn(&filer);
  }
  // The target: the owner when it is a dictionary, else the image dictionary of its database.
  KcDbObjectId target;
  if (KcDbDictionary::cast(owner)) {
    target = owner->objectId();
  } else if (KcDbDatabase* db = owner->database()) {
    // Opened for writing because the image dictionary may have to be created here.
    KcDbObjectPointer<KcDbDictionary> named(db->namedObjectsDictionaryId(), KcDb::kForWrite);
    if (named.openStatus() == Kcad::eOk && named->getAt(kImageDictionary, target) != Kcad::eOk) {
      auto* images = new KcDbDictionary();
      if (named->setAt(kImageDictionary, images, target) == Kcad::eOk) {
        images->close();
      } else {
        // The dictionary was not accepted, so it is still ours; the null target then leads to the
        // error return below.
        delete images;
        target = KcDbObjectId();
      }
    }
  }
  // Declared outside the block so that the dictionary stays open until setAt is done. An owner
  // that is itself a dictionary is used directly and not opened again.
  std::unique_ptr<KcDbObjectPointer<KcDbDictionary>> opened;
  KcDbDictionary* dictionary = KcDbDictionary::cast(owner);
  if (!dictionary && !target.isNull()) {
    opened = std::make_unique<KcDbObjectPointer<KcDbDictionary>>(target, KcDb::kForWrite);
    dictionary = opened->openStatus() == Kcad::eOk ? opened->object() : nullptr;
  }
  KcDbObjectId id;
  if (!dictionary || dictionary->setAt(u"", copy.get(), id) != Kcad::eOk) {
    // The failure is recorded too, as a pair with a null id, which the test at the top does not
    // take for a finished clone.
    idMapping.assign(pair);
    return Kcad::eInvalidInput;
  }
  idMapping.assign(KcDbIdPair(objectId(), id, true, false, true));
  // Ownership is given up only after setAt has succeeded.
  clone = copy.release();
  return Kcad::eOk;
}
