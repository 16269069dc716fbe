// The facade's web-transfer members: web drawings opened through a temporary file, downloads, the
// drawing's upload and the transfer switches.
#include "control/api/TarvoWebApi.h"

#include "control/api/CMyUpFile.h"
#include "control/api/KvTextCipher.h"
#include "control/api/ResolveHostAddress.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoText_p.h"
#include "control/api/TarvoWebNames.h"
#include "control/window/KvWebFiles.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"

#include "base/KvDebug.h"
#include "base/KvError.h"
#include "base/KvOutTimeControl.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <string>

namespace {

constexpr int kSavePdf = 4;
constexpr double kPdfPageWidth = 2010;
constexpr double kPdfPageHeight = 2970;

std::wstring wideOf(const CString& text) {
  std::wstring out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += static_cast<wchar_t>(text[i]);
  }
  return out;
}

void removeFile(const CString& path) {
  if (Kv::IsFileExist(path.GetString(), false)) {
    try {
      CFile::Remove(path.GetString());
    } catch (const CException&) {
    }
  }
}

// The temporary name of a fetched drawing: nothing of the URL but a known extension reaches it.
CString temporaryNameFor(const CString& url) {
  return KvWebFiles::MakeUniqueTmpFileName(TarvoWebNames::FetchedFileExtension(url).GetString());
}

// The web opener: a local path is read directly; a web path (scheme in lower case) is fetched into a
// temporary file, read with the URL's folder as the web folder, and names the document.
bool openWebPath(COcxDlg* control, const CString& path, int readContent, const wchar_t* password, bool partialLoad,
                 CString& error) {
  if (path.IsEmpty()) {
    error = u"路径字符串为空";
    return false;
  }
  if (!KvWebFiles::IsWebPath(path, false)) {
    return Tarvo::ReadDwg(control, wideOf(path).c_str(), false, readContent, password, nullptr, 0, nullptr, partialLoad,
                          0) != 0;
  }
  const CString local = temporaryNameFor(path);
  if (!KvWebFiles::GetWebFile(&error, path, local, true)) {
    removeFile(local);
    return false;
  }
  const CString folder = path.Left(path.ReverseFind(u'/'));
  const bool read = Tarvo::ReadDwg(control, wideOf(local).c_str(), false, readContent, password, nullptr, 0,
                                   wideOf(folder).c_str(), partialLoad, 0) != 0;
  removeFile(local);
  if (KvDocArx* doc = TarvoApiDocs::DocumentOf(control)) {
    doc->SetFileName(path);
  }
  if (!read) {
    error.Format(u"网址:%s上的文件错误，不能被打开，可能是服务器需要账号登陆验证", path.GetString());
    Kv::BugObj().OutInfoEndNoFormat(error.GetString());
  }
  return read;
}

// The drawing into `file` as the upload sends it; the document's name and modified flag stay.
bool saveForUpload(KcDbDatabase* database, const CString& file, int saveType, CString& reply) {
  if (saveType == kSavePdf) {
    KvPdfExportOptions options;
    options.values[0] = kPdfPageWidth;
    options.values[1] = kPdfPageHeight;
    if (!COdDbOpt().ExportPdf(database, file.GetString(), options)) {
      Kv::BugObj().OutInfoEnd(u"保存PDF文件:%s失败，可能是app权限问题，退出杀毒软件,再试", file.GetString());
      reply = u"保存PDF文件失败";
      return false;
    }
    return true;
  }
  // The copy sent keeps the document as it is: its own name, its modified flag.
  const bool saved = database->saveAs(file.GetString(), nullptr, nullptr, 409, static_cast<KcDb::SaveType>(saveType),
                                      nullptr, nullptr, true) == Kcad::eOk;
  if (!saved) {
    Kv::BugObj().OutInfoEnd(u"保存文件:%s失败，可能是app权限问题，退出杀毒软件,再试", file.GetString());
    reply = u"保存文件失败";
  }
  return saved;
}

}  // namespace

int TarvoWebApi::OpenWebDwg(COcxDlg* control, const wchar_t* path, int readContent, const wchar_t* password,
                            bool partialLoad) {
  const CString plain = DesDecryptText(TarvoText::FromWide(path));
  CString error;
  if (openWebPath(control, plain, readContent, password, partialLoad, error)) {
    return 1;
  }
  Kv::ErrObj().Set2(error.IsEmpty() ? CString(u"打开网上dwg文件失败") : error);
  return 0;
}

int TarvoWebApi::DownLoad(CString url, CString& localPath, int showProgress) {
  return KvWebFiles::DownLoadWebFile(url, localPath, showProgress != 0) ? 1 : 0;
}

int TarvoWebApi::SaveDwgToURL(COcxDlg* control, CString server, CString page, CString fieldLabel, CString port,
                              CString& reply, CString fileLabel, int saveType, unsigned long timeOut) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    reply = u"保存文件失败";
    return 0;
  }
  const CString file = KvWebFiles::MakeUniqueTmpFileName(nullptr);
  KvOutTimeControl limit(static_cast<std::uint32_t>(timeOut), timeOut != 0);
  if (!saveForUpload(doc->DataBase(), file, saveType, reply)) {
    removeFile(file);
    return 0;
  }
  if (limit.isOutTime()) {
    reply = u"处理时间超时";
    removeFile(file);
    return 0;
  }
  while (server.Right(1) == u":") {
    server = server.Left(server.GetLength() - 1);
  }
  CMyUpFile request;
  request.m_server = server;
  request.m_page = page;
  request.m_fileLabel = fileLabel;
  request.m_port = port;
  request.m_fieldLabel = fieldLabel;
  int uploaded = CMyUpFile::Upload(reply, request, file, false, &limit);
  if (limit.isOutTime()) {
    reply = u"处理时间超时";
    return 0;
  }
  if (uploaded == 0) {
    Kv::BugObj().OutInfoEnd(u"Kv SaveDwgToURL:%s", reply.GetString());
    CString address;
    if (ResolveHostAddress(server, address)) {
      const bool https = server.Left(5).CompareNoCase(u"https") == 0;
      // An HTTPS server keeps its name in the URL, so that its certificate is still checked against
      // that name; only the connection goes to the address.
      if (https) {
        request.m_hostAddress = address;
      } else {
        request.m_server = address;
      }
      uploaded = CMyUpFile::Upload(reply, request, file, https, &limit);
    }
  }
  removeFile(file);
  return uploaded;
}

int TarvoWebApi::WriteJpgToURL(COcxDlg* control, CString server, CString page, CString fieldLabel, CString port,
                               CString& reply, CString fileLabel, int width, int height, unsigned long* background,
                               bool area, double x1, double y1, double x2, double y2) {
  const CString extension = TarvoWebNames::LabelExtension(fileLabel);
  const CString file = KvWebFiles::MakeUniqueTmpFileName(extension.IsEmpty() ? nullptr : extension.GetString());
  if (file.IsEmpty()) {
    return 0;
  }
  const int written = area ? Tarvo::DrawToJpg(control, file, x1, y1, x2, y2, width, height, background)
                           : Tarvo::WriteJpg(control, file, width, height, background);
  if (written == 0) {
    reply = u"保存文件失败";
    removeFile(file);
    return 0;
  }
  CMyUpFile request;
  request.m_server = server;
  request.m_page = page;
  request.m_fileLabel = fileLabel;
  request.m_port = port;
  request.m_fieldLabel = fieldLabel;
  const int uploaded = CMyUpFile::Upload(reply, request, file, false, nullptr);
  removeFile(file);
  return uploaded;
}

void TarvoWebApi::SetUseCurL(bool on) { Tarvo52::Data().m_useCurl = on; }

void TarvoWebApi::SetTextCipherKey(std::uint16_t key) { TarvoDataFields::Get().m_textCipherKey = key; }

std::uint16_t TarvoWebApi::GetTextCipherKey() { return TarvoDataFields::Get().m_textCipherKey; }

bool TarvoWebApi::EncryptStringFunction(KvResbuf* arguments, KvResbuf* result) {
  CString text;
  if (arguments == nullptr || result == nullptr || !arguments->AtString(0, text) || text.IsEmpty()) {
    return false;
  }
  const CString enciphered = DesEncryptText(text);
  if (enciphered.IsEmpty()) {
    return false;
  }
  result->AddString(enciphered.GetString());
  return true;
}
