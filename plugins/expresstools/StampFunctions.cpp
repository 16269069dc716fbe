// StampFunctions: the definitions of what StampFunctions.h declares (described there).
#include "plugins/expresstools/StampFunctions.h"

#include "plugins/expresstools/CInsertStampJig.h"
#include "plugins/expresstools/DrawingQueries.h"
#include "plugins/expresstools/ExpressToolsDialogs.h"
#include "plugins/expresstools/ExpressToolsResources.h"
#include "plugins/expresstools/HexText.h"
#include "plugins/expresstools/KvStampEntity.h"

#include "control/api/KvStrList.h"
#include "control/api/Tarvo.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxfile.h"

#include <memory>
#include <string>
#include <vector>

namespace ExpressTools {
namespace {

constexpr int kReadAll = 0x11FFFF;
constexpr double kSmallestScale = 0.001;
//! The size a block stamp is given in place of a picture's pixel size.
constexpr int kBlockBoxSize = 10;
constexpr int kLongestExtension = 8;
constexpr std::int16_t kStringCode = 1000;
constexpr XCHAR kImageUnreadable[] = u"\n 图片文件不能打开";

std::wstring Wide(const CString& text) { return std::wstring(text.GetString(), text.GetString() + text.GetLength()); }

bool IsWebAddress(const CString& source) { return source.Find(u"http://") >= 0 || source.Find(u"https://") >= 0; }

//! The text after the last "." in lower case; empty without one.
CString ExtensionOf(const CString& source) {
  const int dot = source.ReverseFind(u'.');
  CString extension = dot < 0 ? CString() : source.Mid(dot + 1);
  extension.MakeLower();
  return extension;
}

bool IsImageSource(const CString& source) {
  const CString extension = ExtensionOf(source);
  return extension == u"jpg" || extension == u"bmp" || extension == u"png";
}

//! A name that stays inside the folder it is joined to: no folder, drive or parent in it.
bool IsPlainFileName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(u"\\/:") < 0 && name != u"." && name != u"..";
}

//! A source made local: a web address is fetched into a temporary file of the control's naming (with
//! the address's extension when it is a plain one), removed when the object goes.
class LocalSource {
 public:
  explicit LocalSource(const CString& source) {
    if (!IsWebAddress(source)) {
      m_path = source;
      m_ready = true;
      return;
    }
    CString extension = ExtensionOf(source);
    const bool plain = !extension.IsEmpty() && extension.GetLength() <= kLongestExtension &&
                       extension.SpanIncluding(u"abcdefghijklmnopqrstuvwxyz0123456789") == extension;
    const std::wstring wide = Wide(plain ? extension : CString());
    m_path = Tarvo::GetTmpFileName(plain ? wide.c_str() : nullptr);
    m_temporary = true;
    m_ready = !m_path.IsEmpty() && Tarvo::DownLoad(source, m_path, 1) == 1;
  }
  ~LocalSource() {
    if (m_temporary && !m_path.IsEmpty()) {
      afx::wremove(m_path);
    }
  }
  LocalSource(const LocalSource&) = delete;
  LocalSource& operator=(const LocalSource&) = delete;

  bool ready() const { return m_ready; }
  const CString& path() const { return m_path; }

 private:
  CString m_path;
  bool m_temporary = false;
  bool m_ready = false;
};

//! The picture file's chunks; false (with the message on the command line) when the file cannot be
//! read or is no picture.
bool ReadPicture(const CString& path, std::vector<CString>& chunks, int& width, int& height) {
  chunks.clear();
  if (!FileToHexChunks(path, KvStampEntity::kChunkLength, chunks) || chunks.empty() ||
      Tarvo::GetImageSize(path, width, height) != 1) {
    chunks.clear();
    Kv::kcutPrintf(u"%s", kImageUnreadable);
    return false;
  }
  return true;
}

KcDbObjectId BlockOf(const CString& path, const CString& password) {
  return KvxDbgUtils::addBlockRecord(path.GetString(), nullptr, nullptr, password.GetString(), kReadAll);
}

KcDbObjectId LayerOf(const CString& name) {
  return name.IsEmpty() ? KcDbObjectId() : KvxDbgUtils::addLayer(name.GetString(), KcDbObjectId(), nullptr);
}

//! A chain of one string item per chunk, for the stamp's record; released by the caller.
resbuf* ChunkChain(const std::vector<CString>& chunks) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const CString& chunk : chunks) {
    resbuf* item = Kv::kcutNewRb(kStringCode);
    if (item == nullptr) {
      break;
    }
    Kv::kcutNewString(chunk.GetString(), item->resval.rstring);
    (tail != nullptr ? tail->rbnext : head) = item;
    tail = item;
  }
  return head;
}

//! What a stamp shows: its picture's chunks or its block.
struct StampContent {
  std::vector<CString> chunks;
  KcDbObjectId block;
  bool empty() const { return chunks.empty() && block.isNull(); }
};

//! Places the stamp in the current space, appends its id and, for a picture, stores the record.
bool AddStamp(const StampContent& content, const KcGePoint3d& position, double scale, const KcDbObjectId& layer,
              KvResbuf* result) {
  auto* stamp = new KvStampEntity();
  stamp->setPosition(position);
  stamp->setScale(KcGeScale3d(scale));
  stamp->setBlockId(content.block);
  stamp->setImageData(content.chunks);
  if (KvxDbgUtils::addToCurrentSpace(stamp) != 0) {
    delete stamp;
    return false;
  }
  if (!layer.isNull()) {
    stamp->setLayer(layer, true);
  }
  const KcDbObjectId id = stamp->objectId();
  if (result != nullptr) {
    result->AddObjectId(id.asOldId(), KvResbuf::kStandardCode);
  }
  stamp->close();
  if (!content.chunks.empty()) {
    // The stamp is placed either way; a record that cannot be written only loses the picture in DWG.
    resbuf* chain = ChunkChain(content.chunks);
    saveStampImageData(id, chain);
    Kv::kcutRelRb(chain);
  }
  return true;
}

//! Drags a temporary stamp of `content` from the cursor; the chosen point, false when cancelled.
bool PlaceWithJig(const StampContent& content, double scale, KcGePoint3d& position) {
  const auto dragged = std::make_unique<KvStampEntity>();
  dragged->setPosition(Tarvo::GetInputCursorPos(Tarvo::GetCurOcxHandle()));
  dragged->setScale(KcGeScale3d(scale));
  dragged->setBlockId(content.block);
  dragged->setImageData(content.chunks);
  const ResourceScope resources;
  CInsertStampJig jig(dragged.get());
  if (jig.drag() != KcEdJig::kNormal) {
    return false;
  }
  position = dragged->position();
  return true;
}

//! The block of a block source under KvET_DrawStamp's password rules; null when the user cancels.
KcDbObjectId PasswordBlock(const CString& path, CString password, bool ask) {
  KcDbObjectId block;
  if (!password.IsEmpty() || !ask) {
    block = BlockOf(path, password);
    if (!block.isNull() || !ask) {
      WipeText(password);
      return block;
    }
  }
  WipeText(password);
  if (!AskStampPassword(password)) {
    return KcDbObjectId();
  }
  block = BlockOf(path, password);
  WipeText(password);
  return block;
}

//! The item as a coordinate; false when it is empty or "NULL".
bool Coordinate(const KvStrList& items, int index, double& value) {
  const CString text = items.GetStrAt(index);
  if (text.IsEmpty() || text == u"NULL") {
    return false;
  }
  value = items.GetDoubleAt(index);
  return true;
}

}  // namespace

void DrawStampCommand() {
  CString path;
  path.Format(u"%s\\blk\\Stamp.dwg", Tarvo::GetOcxAppPath().GetString());
  StampContent content;
  content.block = BlockOf(path, CString());
  if (content.block.isNull()) {
    Kv::kcutPrintf(u"\n 图章文件:%s不能找到", path.GetString());
    return;
  }
  KcGePoint3d position;
  if (PlaceWithJig(content, 1.0, position)) {
    AddStamp(content, position, 1.0, KcDbObjectId(), nullptr);
  }
}

bool DrawStamp(KvResbuf* arguments, KvResbuf* result) {
  const CString packed = arguments != nullptr ? arguments->AtString(0) : CString();
  const KvStrList items(packed);
  const CString name = packed.IsEmpty() ? CString() : items.GetStrAt(0);
  if (name.IsEmpty() || (!IsWebAddress(name) && !IsPlainFileName(name))) {
    return false;
  }
  CString file = name;
  if (!IsWebAddress(name)) {
    file.Format(u"%s\\Blk\\%s", Tarvo::GetOcxAppPath().GetString(), name.GetString());
  }
  const LocalSource local(file);
  if (!local.ready()) {
    return false;
  }
  KcGePoint3d position;
  const bool placed = Coordinate(items, 1, position.x) && Coordinate(items, 2, position.y);
  double scale = items.GetDoubleAt(3);
  const bool askScale = scale < kSmallestScale;
  if (askScale) {
    scale = 1.0;
  }
  const KcDbObjectId layer = LayerOf(items.GetStrAt(4));
  StampContent content;
  if (IsImageSource(name)) {
    int width = 0, height = 0;
    if (!ReadPicture(local.path(), content.chunks, width, height)) {
      return false;
    }
  } else {
    content.block = PasswordBlock(local.path(), items.GetStrAt(5), items.GetStrAt(6) == u"Y");
  }
  if (content.empty()) {
    Tarvo::KvMessageBox(u"打开图章信息不对，可能密码不正确", 0, nullptr);
    return false;
  }
  if (askScale && !AskStampScale(scale)) {
    return false;
  }
  if (!placed && !PlaceWithJig(content, scale, position)) {
    return false;
  }
  return AddStamp(content, position, scale, layer, result);
}

bool DrawStampEx(KvResbuf* arguments, KvResbuf* result) {
  const CString file = arguments != nullptr ? arguments->AtString(0) : CString();
  if (file.IsEmpty()) {
    return false;
  }
  const LocalSource local(file);
  if (!local.ready()) {
    return false;
  }
  bool found = false;
  const double x = arguments->AtDouble(1, &found);
  const double y = arguments->AtDouble(2, &found);
  double scale = arguments->AtDouble(3, &found);
  if (!found || scale < kSmallestScale) {
    scale = 1.0;
  }
  const KcDbObjectId layer = LayerOf(arguments->AtString(4));
  StampContent content;
  int width = kBlockBoxSize, height = kBlockBoxSize;
  if (IsImageSource(file)) {
    if (!ReadPicture(local.path(), content.chunks, width, height)) {
      return false;
    }
  } else {
    content.block = BlockOf(local.path(), CString());
  }
  if (content.empty()) {
    return false;
  }
  const KcGePoint3d centre(x + width / 2.0 * scale, y + height / 2.0 * scale, 0.0);
  return AddStamp(content, centre, scale, layer, result);
}

bool GetAllStamp(KvResbuf* /*arguments*/, KvResbuf* result) {
  const KcArray<KcDbObjectId> found = SelectAllOf(Kv::kcutBuildList(5020, u"StampEntity", 0));
  for (int i = 0; i < found.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(found[i], KcDb::kForRead);
    const KvStampEntity* stamp = entity.openStatus() == Kcad::eOk ? KvStampEntity::cast(entity.object()) : nullptr;
    if (stamp == nullptr || result == nullptr) {
      continue;
    }
    CString handle;
    KvxDbgUtils::objIdToHandleStr(found[i], handle);
    result->AddDouble(stamp->position().x, KvResbuf::kStandardCode);
    result->AddDouble(stamp->position().y, KvResbuf::kStandardCode);
    result->AddString(handle.GetString(), KvResbuf::kStandardCode);
  }
  return true;
}

bool DeleteAllStamp(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  const KcArray<KcDbObjectId> found = SelectAllOf(Kv::kcutBuildList(5020, u"StampEntity", 0));
  for (int i = 0; i < found.length(); ++i) {
    KcDbObjectPointer<KvStampEntity> stamp(found[i], KcDb::kForWrite);
    if (stamp.openStatus() == Kcad::eOk) {
      stamp->erase(true);
    }
  }
  return true;
}

}  // namespace ExpressTools
