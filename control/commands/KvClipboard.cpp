// Copy, cut and paste through temporary drawing files of the own format.
#include "control/commands/KvClipboard.h"

#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoLanguage.h"
#include "control/commands/KvClipboardPlatform_p.h"
#include "control/commands/KvEditSteps.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxpath.h"
#include "base/KvConstants.h"
#include "base/KvProcessFiles.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Copies entities by writing them to a new drawing file in the temporary folder and putting that
// file's path, not the drawing data, on the clipboard. Pasting reads the path back, checks it,
// loads the file into a second database and merges that into the active drawing. Paste then hides
// the new entities, lets a dragger supply the translation and shows them at their place, while
// PasteOriginal leaves them at their stored coordinates. The file name's prefix tells Paste
// whether the user had chosen a base point. System event reactors are told before a copy and after
// a paste.
constexpr PCXSTR kPlainPrefix = u"~kv$clipboardfile";
constexpr PCXSTR kBasePointPrefix = u"~kv$clipboardbasepointfile";
// Written into each block and also the highest version DecodeBlock accepts.
constexpr std::int32_t kBlockVersion = 1;
// Names tried before giving up: a taken name (even a dangling link, which looks absent) is stepped
// over, and a folder refusing new files costs no more than this.
constexpr int kMaxNames = 1000;

// Null means that Paste falls back on AskInsertionPoint.
KvClipboard::Dragger g_dragger = nullptr;

CString Text(PCXSTR key, PCXSTR chinese, PCXSTR english) {
  return TarvoLanguage::Get()->GetLanguageText(key, chinese, english);
}

COcxDlg* ControlOf(KvDocArx* document) {
  COcxDlgObjectAlloc* controls = Tarvo52::Data().m_instances;
  return (document && controls) ? controls->FindByDocument(document) : nullptr;
}

HWND OwnerWindow() {
  COcxDlg* control = ControlOf(Kv::ActiveArxDoc());
  return control ? control->GetSafeHwnd() : nullptr;
}

std::filesystem::path FsPath(const CString& path) {
  const CString native = afx::ToNativePath(path);
  return std::filesystem::path(std::u16string(native.GetString(), static_cast<std::size_t>(native.GetLength())));
}

//! The folder part of a path with its separators unified to '\' and no trailing one.
CString FolderOf(const CString& path) {
  // For example "C:/Temp/a.kvg" gives "C:\Temp", and a bare "a.kvg" gives an empty string, which
  // can't match the temporary folder in AcceptableFile.
  CString unified = path;
  unified.Replace(u'/', u'\\');
  const int slash = unified.ReverseFind(u'\\');
  return slash < 0 ? CString() : unified.Left(slash);
}

// The id list is passed by reference and may be changed by a reactor, so each reactor sees what
// the earlier ones left, and the caller has to check the length again afterwards.
void FireCopyClip(KvDocArx* document, bool cut, KcArray<KcDbObjectId>& ids) {
  CTarvoSystemEventManager& reactors = CTarvoSystemEventManager::Instance();
  for (auto it = reactors.Begin(); it != reactors.End(); ++it) {
    (*it)->CopyClip(document->KcApDoc(), cut, ids);
  }
}

void FirePasteClip(KvDocArx* document, const KcArray<KcDbObjectId>& ids) {
  CTarvoSystemEventManager& reactors = CTarvoSystemEventManager::Instance();
  for (auto it = reactors.Begin(); it != reactors.End(); ++it) {
    (*it)->PasteClip(document->KcApDoc(), ids);
  }
}

void EraseAll(const KcArray<KcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase(true);
    }
  }
}

//! The lower-left corner of the pasted entities' extents; the origin when none has extents.
KcGePoint3d LowerLeftOf(const KcArray<KcDbObjectId>& ids, double& width) {
  // Entities that can't be opened or have no valid extents are left out of the box. If none
  // remains, the width is 0, which makes ScaleViewToPaste do nothing.
  KcDbExtents all;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    KcDbExtents extents;
    if (entity.openStatus() == Kcad::eOk && entity->getGeomExtents(extents) == Kcad::eOk && extents.IsValid()) {
      all.addExt(extents);
    }
  }
  width = all.IsValid() ? all.maxPoint().x - all.minPoint().x : 0.0;
  return all.IsValid() ? KcGePoint3d(all.minPoint().x, all.minPoint().y, 0.0) : KcGePoint3d(0.0, 0.0, 0.0);
}

//! Zooms so that the pasted extents take half the view's width.
void ScaleViewToPaste(KvDocArx* document, double pastedWidth) {
  KvDisplay* display = document->DisplayHandle();
  KvViewData* view = display ? KvDisplay::GetViewData(display) : nullptr;
  if (view == nullptr) {
    return;
  }
  // The view's width in drawing units, taken as the difference between its right and left edges so
  // that the view's position cancels out.
  const double viewWidth = view->VxToDx(view->GetVxlong(), 0) - view->VxToDx(0, 0);
  if (std::fabs(viewWidth) > KvConst::kZeroTol && std::fabs(pastedWidth) > KvConst::kZeroTol) {
    // With a view 400 wide and a paste 50 wide the factor is 2 * 50 / 400 = 0.25: the view must
    // shrink to 100 for 50 to fill half of it. The test above keeps a zero width, such as that of
    // a vertical line, from giving a zero factor or a division by zero.
    Kv::ZoomScale(2.0 * pastedWidth / viewWidth);
  }
}

//! Moves every pasted entity by `translation` and shows it, with the progress meter running.
void PlacePasted(KvDocArx* document, const KcArray<KcDbObjectId>& ids, const KcGeVector3d& translation,
                 const CString& progress) {
  const KcGeMatrix3d move = KcGeMatrix3d::translation(translation);
  Kv::kcedSetStatusBarProgressMeter(progress.GetString(), ids.length());
  for (int i = 0; i < ids.length(); ++i) {
    // Set before the entity is opened, so the meter also advances for skipped entities and ends at
    // the full count.
    Kv::kcedSetStatusBarProgressMeterPos(i + 1);
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KvEditSteps::Transform(entity.object(), move);  // a multi-line text keeps its own layout
    // Undoes the hiding done by Paste. For PasteOriginal, which hides nothing, it still makes each
    // entity visible.
    entity->setVisibility(KcDb::kVisible, true);
  }
  Kv::kcedRestoreStatusBar();
  // Comes after the loop, so the reactors find the entities at their final place and closed again.
  FirePasteClip(document, ids);
}

//! The default drag: the insertion point asked with a rubber line from the base point.
bool AskInsertionPoint(KvDocArx* /*document*/, const KcArray<KcDbObjectId>& /*ids*/, const KcGePoint3d& base,
                       const CString& prompt, KcGeVector3d& translation) {
  const double from[3] = {base.x, base.y, base.z};
  double to[3] = {0.0, 0.0, 0.0};
  // Any result other than a point, such as a cancel, returns false and leaves the translation
  // untouched; Paste then erases what it had merged.
  if (Kv::kcedGetPoint(from, prompt.GetString(), to) != KvRb::kRtNorm) {
    return false;
  }
  translation = KcGeVector3d(to[0] - base.x, to[1] - base.y, to[2] - base.z);
  return true;
}

}  // namespace

void KvClipboard::SetDragger(Dragger dragger) { g_dragger = dragger; }

KvClipboard::Dragger KvClipboard::GetDragger() { return g_dragger; }

KvClipboard::~KvClipboard() = default;

// Block layout: the version in the first four bytes, then the path in UTF-16 units. The block
// starts out zeroed and at most kPathUnits - 1 units are copied, so a terminating zero always
// follows the path; a longer path is cut there.
std::vector<std::uint8_t> KvClipboard::EncodeBlock(const CString& path) {
  std::vector<std::uint8_t> block(kBlockSize, 0);
  const std::int32_t version = kBlockVersion;
  std::memcpy(block.data(), &version, sizeof(version));
  const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(path.GetLength()), kPathUnits - 1);
  std::memcpy(block.data() + sizeof(version), path.GetString(), units * sizeof(char16_t));
  return block;
}

std::optional<CString> KvClipboard::DecodeBlock(const std::uint8_t* block, std::size_t length) {
  // A longer block is accepted and its extra bytes are ignored. The null test also covers the
  // empty vector that GetFileName may pass on.
  if (block == nullptr || length < kBlockSize) {
    return std::nullopt;
  }
  std::int32_t version = 0;
  std::memcpy(&version, block, sizeof(version));
  // Blocks of version 1 or lower are read with the present layout; a higher number means a layout
  // this code doesn't know.
  if (version > kBlockVersion) {
    return std::nullopt;
  }
  std::u16string path;
  for (std::size_t i = 0; i < kPathUnits; ++i) {
    char16_t unit = 0;
    // Copied byte by byte because the block pointer need not be aligned for a char16_t.
    std::memcpy(&unit, block + sizeof(version) + i * sizeof(char16_t), sizeof(unit));
    if (unit == 0) {
      return CString(path.c_str(), static_cast<int>(path.size()));
    }
    path.push_back(unit);
  }
  return std::nullopt;  // no terminating zero inside the block
}

CString KvClipboard::TempFolder() { return Kv::GetTempPathW(); }

// Any program can fill the clipboard, so a path from it is used only if it names an existing
// drawing of the own format directly inside the temporary folder. The tests on the text come
// first, and the disk is touched only for a path that passes them.
bool KvClipboard::AcceptableFile(const CString& path) {
  CString folder = TempFolder();
  folder.Replace(u'/', u'\\');
  // FolderOf returns no trailing separator, so the one at the end of the temporary folder has to
  // go before the two are compared.
  folder.TrimRight(u'\\');
  CString unified = path;
  unified.Replace(u'/', u'\\');
  const int dot = unified.ReverseFind(u'.');
  const int slash = unified.ReverseFind(u'\\');
  // A last dot that stands before the last backslash belongs to a folder name, which means the
  // file itself has no extension.
  if (folder.IsEmpty() || FolderOf(path).CompareNoCase(folder) != 0 || dot < slash ||
      unified.Mid(dot + 1).CompareNoCase(u"kvg") != 0 || unified.Find(u"\\..\\") >= 0) {
    return false;
  }
  return Kv::IsFileExist(path.GetString(), true) && Kv::IsKvgFile(path);
}

CString KvClipboard::FreeFileName(bool withBasePoint) {
  // The file is made exclusively: a file or link someone else placed at a name is stepped over, never
  // written through.
  const CString folder = TempFolder();
  // The format puts no separator between folder and prefix, so TempFolder must end with one. If
  // the names with 1 and 2 are taken, the result ends in 3.kvg, and that file already exists,
  // empty, when the name is returned. An empty string means no name could be had.
  for (int n = 1; n <= kMaxNames; ++n) {
    CString name;
    name.Format(u"%s%s%d.kvg", folder, withBasePoint ? kBasePointPrefix : kPlainPrefix, n);
    if (afx::wcreatenew(name.GetString())) {
      return name;
    }
  }
  return CString();
}

void KvClipboard::DeletePlainFiles() {
  std::error_code failed;
  const CString prefix = kPlainPrefix;
  // If the folder can't be listed, the error code version gives an empty range and the loop does
  // nothing.
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(TempFolder()), failed)) {
    std::error_code ignored;
    if (!entry.is_regular_file(ignored)) {
      continue;
    }
    const std::u16string name = entry.path().filename().u16string();
    const CString file(name.c_str(), static_cast<int>(name.size()));
    // The base point prefix doesn't begin with the plain one, so files copied with a base point
    // are left alone. Case is ignored in both comparisons.
    if (file.Left(prefix.GetLength()).CompareNoCase(prefix) == 0 && file.Right(4).CompareNoCase(u".kvg") == 0) {
      std::filesystem::remove(entry.path(), ignored);  // a file that cannot go stays
    }
  }
}

// Returns the path as the block states it, without looking at the disk; empty when there is no
// readable block. GetExistingFileName adds the checks.
CString KvClipboard::GetFileName() {
  const std::vector<std::uint8_t> block = KvClipboardPlatform::ReadBlock(OwnerWindow());
  return DecodeBlock(block.data(), block.size()).value_or(CString());
}

CString KvClipboard::GetExistingFileName() {
  const CString path = GetFileName();
  return (!path.IsEmpty() && AcceptableFile(path)) ? path : CString();
}

// The block holds nothing but the path, so the file must stay on disk for as long as a paste
// should work.
void KvClipboard::PutFileName(const CString& path) {
  KvClipboardPlatform::WriteBlock(OwnerWindow(), EncodeBlock(path));
}

void KvClipboard::CopyToClipboard(bool withBasePoint, bool cut) {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) {
    return;
  }
  KcGePoint3d base(0.0, 0.0, 0.0);
  if (withBasePoint) {
    double point[3] = {0.0, 0.0, 0.0};
    // The base point is asked before the selection; a cancel here ends the command with drawing
    // and clipboard unchanged.
    if (Kv::kcedGetPoint(nullptr, Text(u"KvClipboard_T1", u"指定基点", u"Specify base point").GetString(), point) !=
        KvRb::kRtNorm) {
      return;
    }
    base = KcGePoint3d(point[0], point[1], point[2]);
  }
  KvxDbgSelSet selection;
  const CString prompt = Text(u"KvClipboard_T2", u"选择对象", u"Select object");
  if (selection.userSelect(prompt.GetString(), nullptr) != KvxDbgSelSet::kSelected) {
    return;
  }
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  if (ids.length() > 0) {
    CopySelection(document, ids, base, withBasePoint, cut);
  }
}

// The ids are taken by value, so that reactors can edit the list without changing the caller's
// array. Returns the path of the written file, or an empty string when nothing was copied.
CString KvClipboard::CopySelection(KvDocArx* document, KcArray<KcDbObjectId> ids, const KcGePoint3d& basePoint,
                                   bool withBasePoint, bool cut) {
  KcDbDatabase* working = document ? document->DataBase() : nullptr;
  if (working == nullptr) {
    return CString();
  }
  FireCopyClip(document, cut, ids);
  // A reactor may have emptied the list, which is how it can stop the copy.
  if (ids.length() == 0) {
    return CString();
  }
  KcDbDatabase* drawing = new KcDbDatabase(true, false);
  std::unique_ptr<KcDbDatabase> owned(drawing);
  if (working->wblock(drawing, ids, basePoint) != Kcad::eOk) {
    return CString();
  }
  // Placed after wblock, so a failure there leaves the earlier files alone, and before
  // FreeFileName, because the new file can carry the same prefix and would be deleted too.
  DeletePlainFiles();
  const CString path = FreeFileName(withBasePoint);
  if (path.IsEmpty()) {
    return CString();
  }
  // FreeFileName has already created the file empty, so its existence alone proves nothing; the
  // write must also report success.
  const bool written = drawing->writeKvFile(path.GetString(), 1, nullptr, 1, nullptr, nullptr, false) == Kcad::eOk &&
                       Kv::IsFileExist(path.GetString(), true);
  // Frees the temporary database as soon as it is written; `drawing` must not be used below this
  // line.
  owned.reset();
  if (!written) {
    // Nothing on the clipboard changes, and a cut keeps its entities: they exist nowhere else.
    afx::wremove(path.GetString());
    return CString();
  }
  PutFileName(path);
  // Erasing comes last, when the file is written and its path handed to the clipboard.
  if (cut) {
    EraseAll(ids);
  }
  return path;
}

bool KvClipboard::PasteFile(KvDocArx* document, const CString& path, KcArray<KcDbObjectId>& ids,
                            KcGePoint3d& insertionBase) {
  KcDbDatabase* working = document ? document->DataBase() : nullptr;
  if (working == nullptr || path.IsEmpty()) {
    return false;
  }
  // Lives only for this call: once Paste has merged it, the ids refer to entities of the working
  // database.
  KcDbDatabase source(true, false);
  if (source.readKvFile(path.GetString(), nullptr) != Kcad::eOk) {
    return false;
  }
  insertionBase = source.insbase();
  return working->GetImp()->Paste(&source, ids) == Kcad::eOk;
}

void KvClipboard::Paste() {
  KvDocArx* document = Kv::ActiveArxDoc();
  const CString path = GetExistingFileName();
  KcArray<KcDbObjectId> ids;
  KcGePoint3d insertionBase;
  if (document == nullptr || path.IsEmpty() || !PasteFile(document, path, ids, insertionBase)) {
    return;
  }
  if (ids.length() == 0) {
    Kv::kcutPrintf(u"%s", Text(u"KvClipboard_T3", u"\n 没有粘贴对象", u"No paste object").GetString());
    return;
  }
  // The file name is the sole record of the choice, as the block has no field for it. A drawing
  // copied with a base point is held at its stored insertion base, any other at the lower-left
  // corner of its extents.
  const bool withBasePoint = path.Find(kBasePointPrefix) >= 0;
  double width = 0.0;
  const KcGePoint3d lowerLeft = LowerLeftOf(ids, width);
  const KcGePoint3d base = withBasePoint ? insertionBase : lowerLeft;
  if (!withBasePoint && Tarvo52::Data().m_pasteAutoScale != 0) {
    ScaleViewToPaste(document, width);
  }
  // Hides the merged entities at their original coordinates while the user picks a place;
  // PlacePasted shows them again after the move.
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->setVisibility(KcDb::kInvisible, true);
    }
  }
  KcGeVector3d translation;
  const CString prompt = Text(u"KvClipboard_T4", u"\n 指定插入点:", u"Specify insertion point");
  const Dragger drag = g_dragger ? g_dragger : AskInsertionPoint;
  if (!drag(document, ids, base, prompt, translation)) {
    // The entities are in the drawing already, so a cancelled drag has to erase them; the paste
    // reactors aren't called in that case.
    EraseAll(ids);
    return;
  }
  PlacePasted(document, ids, translation, Text(u"KvClipboard_T5", u"正在粘贴对象...", u"Pasting object..."));
}

void KvClipboard::PasteOriginal() {
  KvDocArx* document = Kv::ActiveArxDoc();
  const CString path = GetExistingFileName();
  KcArray<KcDbObjectId> ids;
  KcGePoint3d insertionBase;
  if (document == nullptr || path.IsEmpty() || !PasteFile(document, path, ids, insertionBase)) {
    return;
  }
  // A zero translation keeps the stored coordinates, so neither the insertion base nor the extents
  // are needed. The call is still made for its other effects: the progress meter, the visibility
  // and the paste reactors.
  PlacePasted(document, ids, KcGeVector3d(0.0, 0.0, 0.0), u"正在粘贴对象...");
}
