// The file commands: a new drawing, the import and the export with their remembered folders.
#include "plugins/edit/KvEditFileCommands.h"

#include "plugins/edit/KvEditDialogs.h"
#include "plugins/edit/KvEditFileReplace.h"

#include "control/api/Tarvo.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxpath.h"

#include <algorithm>
#include <string>

namespace KvEditFileCommands {

namespace {

constexpr int kReadAll = 0x11FFFF;
constexpr KcDb::KcDbDwgVersion kDefaultVersion = 409;
constexpr unsigned kPlainBox = 0;

constexpr PCXSTR kImportSection = u"KvImport";
constexpr PCXSTR kImportKey = u"OpenDir";
constexpr PCXSTR kExportSection = u"Tarvo";
constexpr PCXSTR kExportKey = u"Export";

constexpr PCXSTR kImportFilter =
    u"Jpg files (*.jpg)|*.jpg|BMP files (*.bmp)|*.bmp|KVG files (*.kvg)|*.kvg|DWG files (*.dwg)|*.dwg|DXF files "
    u"(*.dxf)|*.dxf||";
constexpr PCXSTR kExportFilter =
    u"jpg(*.jpg) | *.jpg|BMP files (*.bmp)|*.bmp|KVG files (*.kvg)|*.kvg|DWF files (*.dwf)|*.dwf|PDF files "
    u"(*.pdf)|*.pdf||";

// The facade's wide texts: UTF-16 units on Windows; natively each unit in a wider wchar_t, which the
// facade reads back unit by unit.
std::wstring Wide(const CString& text) {
  std::wstring wide;
  wide.reserve(static_cast<std::size_t>(text.GetLength()));
  for (int i = 0; i < text.GetLength(); ++i) {
    wide += static_cast<wchar_t>(text[i]);
  }
  return wide;
}

void Tell(const CString& text) { Tarvo::KvMessageBox(text, kPlainBox, nullptr); }

//! The file dialog of `question`, starting in the folder remembered under the key; the chosen path
//! (its folder remembered again), empty on Cancel.
CString AskPath(KvFileQuestion question, PCXSTR section, PCXSTR key) {
  question.folder = Tarvo::GetProfileStringW(key, Tarvo::GetOcxAppPath().GetString(), section);
  const CString path = KvEditDialogs::AskFile(question);
  const CString folder = FolderOf(path);
  if (!folder.IsEmpty()) {
    Tarvo::SetProfileString(key, folder.GetString(), section);
  }
  return path;
}

bool Exists(const CString& path) { return Kv::IsFileExist(path.GetString(), false); }

void RemoveQuietly(const CString& path) {
  try {
    CFile::Remove(path.GetString());
  } catch (const CException&) {
  }
}

// The name written first: beside the target, with its extension (the writer chooses the format by
// it) and a marker the user's own files do not carry.
CString SiblingName(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  const bool hasExtension = dot > slash;
  const CString stem = hasExtension ? path.Left(dot) : path;
  const CString extension = hasExtension ? path.Mid(dot) : CString();
  CString name;
  for (int n = 1;; ++n) {
    name.Format(u"%s.~kvexport%d~%s", stem.GetString(), n, extension.GetString());
    if (!Exists(name)) {
      return name;
    }
  }
}

//! Writes through the control's writer beside `path`, then puts the file in its place.
bool WriteInPlace(const CString& path) {
  const CString sibling = SiblingName(path);
  const std::wstring wide = Wide(sibling);
  const bool written =
      Tarvo::SaveDwg(Tarvo::GetCurOcxHandle(), wide.c_str(), nullptr, kDefaultVersion, nullptr, nullptr) != 0 &&
      Exists(sibling);
  if (written && KvEditFileReplace::Replace(sibling, path)) {
    return true;
  }
  RemoveQuietly(sibling);
  // The writer named the file it was given (in either spelling); the user chose the other.
  CString reason = Kv::ErrObj().Get();
  const int named = reason.Replace(sibling.GetString(), path.GetString()) +
                    reason.Replace(afx::ToNativePath(sibling).GetString(), afx::ToNativePath(path).GetString());
  if (named > 0) {
    Kv::ErrObj().Set2(reason.GetString());
  }
  return false;
}

}  // namespace

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind(u'\\');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

bool ImportFile(const CString& path) {
  const std::wstring wide = Wide(path);
  if (Tarvo::ReadDwg(Tarvo::GetCurOcxHandle(), wide.c_str(), false, kReadAll, nullptr, nullptr, 0, nullptr, false, 0) !=
      0) {
    return true;
  }
  CString text;
  text.Format(u"打开文件%s失败", path.GetString());
  Tell(text);
  return false;
}

bool ExportFile(const CString& path) {
  // A reason left by an earlier call is not this export's.
  Kv::ErrObj().Set2(u"");
  if (WriteInPlace(path)) {
    Tell(u"输出成功");
    return true;
  }
  const CString reason = Tarvo::GetLastError();
  CString text;
  if (reason.IsEmpty()) {
    text.Format(u"输出文件%s失败!", path.GetString());
  } else {
    text.Format(u"输出文件%s失败!原因为：%s", path.GetString(), reason.GetString());
  }
  Tell(text);
  return false;
}

void RunNew() { Tarvo::ReadDwg(Tarvo::GetCurOcxHandle(), L"", true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0); }

void RunImport() {
  const CString path = AskPath(KvFileQuestion{true, u"jpg", kImportFilter, CString()}, kImportSection, kImportKey);
  if (!path.IsEmpty()) {
    ImportFile(path);
  }
}

void RunExport() {
  const CString path = AskPath(KvFileQuestion{false, u"jpg", kExportFilter, CString()}, kExportSection, kExportKey);
  if (!path.IsEmpty()) {
    ExportFile(path);
  }
}

}  // namespace KvEditFileCommands
