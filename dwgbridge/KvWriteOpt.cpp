// The write driver: the kit copy of a program database, and its save.
#include "dwgbridge/KvWriteOpt.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwgFileIO.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvReadOpt.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "kernel/core/KvDocBase.h"

#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDate.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdError.h"
#include "kit/OdHatchPattern.h"

#include <cstdlib>

namespace {

const XCHAR* const kAppTip = u"正在进行数据转换... ...";
const XCHAR* const kDocumentTip = u"正在进行数据转换... ....";

OdString odText(const XCHAR* text) { return OdString(text ? text : u""); }

void copySummaryKc2Od(KcDbDatabase* database, OdDbDatabase* kitDatabase) {
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(kitDatabase);
  info->setComments(OdString(KvCreatorNote().GetString()));
  info->setTitle(odText(database->getTitle()));
  info->setSubject(odText(database->getSubject()));
  info->setAuthor(odText(database->getAuthor()));
  info->setKeywords(odText(database->getKeywords()));
  const KcDbDatabaseImp* imp = database->GetImp();
  for (int i = 0; i < imp->numCustomInfo(); ++i) {
    XCHAR* key = nullptr;
    XCHAR* value = nullptr;
    if (imp->getCustomSummaryInfo(i, &key, &value)) {
      info->addCustomSummaryInfo(odText(key), odText(value));
    }
    std::free(key);
    std::free(value);
  }
  oddbPutSummaryInfo(info.get());
}

//! Created 1 January 2006 12:00 local time; updated now.
void stampTimes(OdDbDatabase* kitDatabase) {
  OdDbDate stamp;
  stamp.setDate(1, 1, 2006);
  stamp.setTime(12, 0, 0, 0);
  stamp.localToUniversal();
  kitDatabase->setTDUCREATE(stamp);
  stamp.setToCurrentTime();
  kitDatabase->setTDUUPDATE(stamp);
}

void showDocumentTip(KvDocBase* document) {
  if (document) {
    document->GetInformationFace()->SetTipInfo(kDocumentTip);
    document->GetInformationFace()->Notify();
  }
}

}  // namespace

CString EnsureShxExtension(const CString& name) {
  if (name.IsEmpty()) {
    return name;
  }
  const int dot = name.ReverseFind(u'.');
  const CString extension = dot < 0 ? CString() : name.Mid(dot + 1);
  if (dot >= 0 && !extension.IsEmpty() && extension.Find(u'\\') < 0) {
    return name;
  }
  CString withExtension;
  withExtension.Format(u"%s%s", name.GetString(), u".shx");
  return withExtension;
}

bool GetFolderOfPath(const CString& path, CString& folder) {
  folder = KvBridgePaths::FolderOf(path);
  return !folder.IsEmpty();
}

CString KvCreatorNote() { return u"File was created by tarvo (https://tarvo.example)"; }

KvWriteOpt::~KvWriteOpt() = default;

bool KvWriteOpt::ConvertToOd(KcDbDatabase* database, OdDbDatabasePtr& kitDatabase, KvDocBase* document, bool forDwf,
                             bool forPdf) {
  CKvDwg50App& app = CKvDwg50App::instance();
  try {
    kitDatabase = app.hostServices()->createDatabase(true, OdDb::kEnglish);
    copySummaryKc2Od(database, kitDatabase.get());
    stampTimes(kitDatabase.get());
    app.showTip(kAppTip);
    bool converted = false;
    {
      KvOptDatabase transfer(kitDatabase.get(), database, document, CString(), nullptr, nullptr, nullptr);
      transfer.m_bForDwf = forDwf;
      transfer.m_bForPdf = forPdf;
      showDocumentTip(transfer.document());
      if (OdHatchPatternManager* patterns = app.hostServices()->patternManager()) {
        patterns->clear();
      }
      converted = transfer.Kc2Od();
      app.resetStatus();
      if (!converted) {
        m_error = transfer.errorText();
      }
    }
    return converted;
  } catch (const OdError& error) {
    m_error.Format(u"Error: %s", error.description().c_str());
  } catch (...) {
    m_error = u"Unexpected error.";
  }
  return false;
}

bool KvWriteOpt::applyPreview(KcDbDatabase* database, OdDbDatabase* kitDatabase) {
  void* data = nullptr;
  int size = 0;
  database->GetImp()->GetPrvViewImageData(data, size);
  if (!data || size <= 0) {
    return false;
  }
  kitDatabase->setThumbnailBitmap(data, static_cast<std::size_t>(size));
  return true;
}

bool KvWriteOpt::WriteMemory(const XCHAR* path, const XCHAR* password, int version, int saveType, void** memory,
                             long* size, KcDbDatabase* database) {
  const bool toMemory = memory && size;
  if (!toMemory && (!path || path[0] == 0)) {
    m_error = u"文件路径为空";
    return false;
  }
  CKvDwg50AppSetDoc documentScope(KvProgressDocumentOf(database));
  OdDbDatabasePtr kitDatabase;
  if (!ConvertToOd(database, kitDatabase, CKvDwg50App::instance().currentDocument(), false, false)) {
    return false;
  }
  const bool thumbnail = applyPreview(database, kitDatabase.get());
  return KvDwgSaveFile(path ? path : u"", kitDatabase.get(), m_error, password, version, saveType, thumbnail, memory,
                       size);
}

bool KvWriteOpt::WriteFile(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int version,
                           int saveType) {
  if (!path || path[0] == 0) {
    m_error = u"文件路径为空";
    return false;
  }
  return WriteMemory(path, password, version, saveType, nullptr, nullptr, database);
}
