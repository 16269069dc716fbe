// CBiaoWJ: reading and writing row-table files.
#include "base/CBiaoWJ.h"

#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvError.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxfile.h"

#include <new>
#include <string>
#include <string_view>

namespace {

constexpr UINT kReadFlags = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary;
constexpr std::size_t kReadChunk = 1 << 16;

bool IsRowBlank(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

// A line of the file as a row: trimmed, comments and empty lines dropped (false).
bool LineToRow(std::string_view line, CString& row) {
  // A line's text ends at a zero byte, as it always did for the C-string line reader.
  line = line.substr(0, line.find('\0'));
  while (!line.empty() && IsRowBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsRowBlank(line.back())) line.remove_suffix(1);
  if (line.empty() || line.front() == ';' || line.substr(0, 2) == "//") return false;
  row = afx::ToWide(line.data(), static_cast<int>(line.size()), Kv::GetAppCodePage());
  return true;
}

// The length of a line's text: a carriage return before the line feed does not count.
std::size_t TextBytes(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? line.size() - 1 : line.size();
}

// Longer lines are not part of the format: the file is refused rather than rows cut or split.
int LineTooLong(PCXSTR path, int lineNumber, CStringArray& rows) {
  Kv::ErrObj().Set1(_T("文件:%s第%d行超过4094字节!"), path, lineNumber);
  rows.RemoveAll();
  return 0;
}

int ReadFailed(PCXSTR path, CStringArray& rows) {
  Kv::ErrObj().Set1(_T("读取文件:%s失败!"), path);
  rows.RemoveAll();
  return 0;
}

int WriteFailed(CFile& file, PCXSTR path) {
  file.Abort();
  Kv::ErrObj().Set1(_T("写入文件:%s失败!"), path);
  return 0;
}

// The bytes of one row as the file holds it: trailing white space dropped, CR LF appended.
void AppendRowBytes(PCXSTR row, std::string& out) {
  CString text(row);
  text.TrimRight();
  const CStringA bytes = afx::ToMulti(text, Kv::GetAppCodePage());
  out.append(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
  out += "\r\n";
}

// The existence rule of Create and Write: an existing file is an error unless it may be replaced,
// and then it is deleted first.
bool ClearWay(PCXSTR path, int overwrite) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) return true;
  if (overwrite == 0) {
    Kv::ErrObj().Set1(_T("文件:%s已经存在!"), path);
    return false;
  }
  try {
    CFile::Remove(path);
  } catch (const CFileException&) {
    Kv::ErrObj().Set1(_T("删除文件:%s失败!"), path);
    return false;
  }
  return true;
}

}  // namespace

CBiaoWJ::CBiaoWJ() = default;

CBiaoWJ::~CBiaoWJ() { Close(); }

int CBiaoWJ::Open(PCXSTR path) {
  Close();
  m_aRows.RemoveAll();
  return Read(path, m_aRows);
}

int CBiaoWJ::Create(PCXSTR path, int overwrite) {
  if (path == nullptr || *path == 0) {
    Kv::ErrObj().Set2(_T("文件名为空"));
    return 0;
  }
  if (!ClearWay(path, overwrite)) return 0;
  Close();
  auto file = std::make_unique<CFile>();
  if (!file->Open(path, kWriteFlags)) {
    Kv::ErrObj().Set1(_T("打开文件:%s失败!"), path);
    return 0;
  }
  m_pFile = std::move(file);
  return 1;
}

int CBiaoWJ::WriteRow(PCXSTR row) {
  if (!m_pFile) {
    Kv::ErrObj().Set2(_T("没有文件被打开!"));
    return 0;
  }
  try {
    std::string bytes;
    AppendRowBytes(row, bytes);
    m_pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } catch (const CFileException&) {
    Kv::ErrObj().Set1(_T("写入文件:%s失败!"), m_pFile->GetFilePath());
    return 0;
  } catch (const std::bad_alloc&) {
    Kv::ErrObj().Set1(_T("写入文件:%s失败!"), m_pFile->GetFilePath());
    return 0;
  }
  return 1;
}

int CBiaoWJ::Close() {
  // Rows are written through unbuffered, so closing has nothing left to report.
  if (m_pFile) m_pFile->Abort();
  m_pFile.reset();
  return 1;
}

int CBiaoWJ::GetRowCount() const { return static_cast<int>(m_aRows.GetSize()); }

int CBiaoWJ::GetRowAt(int index, CStrList& list) const {
  // A negative index is "no such row" like one past the end, rather than an exception that would
  // leave the library.
  if (index < 0 || index >= GetRowCount()) return 0;
  list.Init(m_aRows[index]);
  return 1;
}

int CBiaoWJ::GetAllRow(CStringArray& rows) const {
  rows.RemoveAll();
  rows.Copy(m_aRows);
  return 1;
}

int CBiaoWJ::Read(PCXSTR path, CStringArray& rows) {
  if (path == nullptr || *path == 0) {
    Kv::ErrObj().Set2(_T("文件名为空!"));
    return 0;
  }
  CFile file;
  if (!file.Open(path, kReadFlags)) {
    Kv::ErrObj().Set1(_T("打开文件:%s失败!"), path);
    return 0;
  }
  rows.RemoveAll();
  std::string buffer(kReadChunk, '\0');
  std::string line;
  int lineNumber = 1;
  CString row;
  try {
    for (;;) {
      const UINT got = file.Read(buffer.data(), static_cast<UINT>(buffer.size()));
      const std::string_view chunk(buffer.data(), got);
      std::size_t start = 0;
      while (start < chunk.size()) {
        const std::size_t end = chunk.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? chunk.size() : end;
        line.append(chunk.substr(start, stop - start));
        // Until its line feed arrives, a line may hold one byte more: its carriage return.
        if (line.size() > static_cast<std::size_t>(kMaxLineBytes) + 1) return LineTooLong(path, lineNumber, rows);
        if (end == std::string_view::npos) break;
        if (TextBytes(line) > static_cast<std::size_t>(kMaxLineBytes)) return LineTooLong(path, lineNumber, rows);
        if (LineToRow(line, row)) rows.Add(row);
        line.clear();
        ++lineNumber;
        start = end + 1;
      }
      if (got == 0) break;
    }
  } catch (const CFileException&) {
    return ReadFailed(path, rows);
  } catch (const std::bad_alloc&) {
    return ReadFailed(path, rows);  // a file too large for memory
  }
  // The last line needs no line end.
  if (TextBytes(line) > static_cast<std::size_t>(kMaxLineBytes)) return LineTooLong(path, lineNumber, rows);
  if (LineToRow(line, row)) rows.Add(row);
  return 1;
}

int CBiaoWJ::Write(PCXSTR path, const CStringArray& rows, int overwrite) {
  const PCXSTR name = path ? path : _T("");
  if (*name != 0 && !ClearWay(name, overwrite)) return 0;
  CFile file;
  if (*name == 0 || !file.Open(name, kWriteFlags)) {
    Kv::ErrObj().Set1(_T("打开文件:%s失败!"), name);
    return 0;
  }
  std::string bytes;
  try {
    for (const CString& row : rows) {
      AppendRowBytes(row, bytes);
      if (bytes.size() >= kReadChunk) {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        bytes.clear();
      }
    }
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (const CFileException&) {
    return WriteFailed(file, name);
  } catch (const std::bad_alloc&) {
    return WriteFailed(file, name);
  }
  return 1;
}
