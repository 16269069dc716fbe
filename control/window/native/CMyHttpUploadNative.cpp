// Natively there are no internet functions: no connection is made, so every post reports that the
// server could not be reached.
#include "control/window/CMyHttpUpload.h"

CMyHttpUpload::~CMyHttpUpload() { Disconnect(); }

void CMyHttpUpload::Disconnect() {}

int CMyHttpUpload::Connect() { return 0; }

int CMyHttpUpload::PostFile(const BYTE* /*data*/, int /*length*/, CString /*contentType*/, CString /*localPath*/,
                            CString /*objectPath*/, CString /*fileName*/, CString& result, CString /*fieldName*/) {
  result.Format(u"连接服务器失败,服务器名:%s,端口:%d", m_strServerName.GetString(), static_cast<int>(m_nPort));
  return 0;
}
