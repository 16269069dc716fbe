// The write driver: the kit copy of a program database, and its save.
#include "dwgbridge/KvWriteOpt.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwgFileIO.h"
#include "dwgbridge/KvFontFaces_p.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvReadOpt.h"
#include "dwgbridge/export/KvExportSource.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxhost.h"

#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDate.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdError.h"
#include "kit/OdHatchPattern.h"

#include <clocale>
#include <cstdlib>
#include <string>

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

//! The face a PDF export draws a text style with when its own face is not installed.
const XCHAR* const kPdfFallbackFace = u"宋体";
//! An export without a drawing (a null database, as Tarvo::ExprotPdf passes for no control).
const XCHAR* const kNoDrawing = u"没有要导出的图纸";

//! The shape font `name` names, or `fallback` when the kernel has no such file, with ".shx" appended
//! when it has no extension.
CString availableShxFont(const CString& name, const XCHAR* fallback) {
  KvShxFilesManage* manager = Kv::ShxFilesManager();
  const bool present = manager && manager->IsHaveShxFile(name.GetString());
  return EnsureShxExtension(present ? name : CString(fallback));
}

struct KvTrueTypeFace {
  OdString face;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
};

KvTrueTypeFace faceOf(const OdDbTextStyleTableRecord& style) {
  KvTrueTypeFace font;
  style.font(font.face, font.bold, font.italic, font.charset, font.pitchAndFamily);
  return font;
}

void setFace(OdDbTextStyleTableRecord& style, const CString& face) {
  const KvTrueTypeFace font = faceOf(style);
  style.setFont(OdString(face.GetString()), font.bold, font.italic, font.charset, font.pitchAndFamily);
}

}  // namespace

KvPdfFontFix::KvPdfFontFix(OdDbDatabase* database) {
  OdDbSymbolTablePtr table = database->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbTextStyleTableRecordPtr style = it->getRecordId().safeOpenObject(OdDb::kForWrite);
    const CString face = faceOf(*style).face.c_str();
    if (!face.IsEmpty()) {
      AfxOutputDebugString(face);
      if (!KvFontFaces::IsFaceInstalled(face)) {
        AfxOutputDebugString(u"No Find");
        setFace(*style, kPdfFallbackFace);
        m_faces.emplace(style->objectId(), face);
      }
      continue;
    }
    const CString bigFont = style->bigFontFileName().c_str();
    if (!bigFont.IsEmpty()) {
      const CString candidate = availableShxFont(bigFont, u"hztxt.shx");
      if (candidate != bigFont) {
        style->setBigFontFileName(OdString(candidate.GetString()));
        m_bigFonts.emplace(style->objectId(), bigFont);
      }
    }
    const CString font = style->fileName().c_str();
    if (!font.IsEmpty()) {
      const CString candidate = availableShxFont(font, u"txt.shx");
      if (candidate != font) {
        style->setFileName(OdString(candidate.GetString()));
        m_fonts.emplace(style->objectId(), font);
      }
    }
  }
}

KvPdfFontFix::~KvPdfFontFix() {
  auto restore = [](const std::map<OdDbObjectId, CString>& names, auto put) {
    for (const auto& [id, name] : names) {
      try {
        OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject(OdDb::kForWrite));
        if (!style.isNull()) {
          put(*style, name);
        }
      } catch (const OdError&) {
        // A style that no longer opens keeps the export's name.
      }
    }
  };
  restore(m_bigFonts, [](OdDbTextStyleTableRecord& s, const CString& n) { s.setBigFontFileName(n.GetString()); });
  restore(m_fonts, [](OdDbTextStyleTableRecord& s, const CString& n) { s.setFileName(n.GetString()); });
  restore(m_faces, [](OdDbTextStyleTableRecord& s, const CString& n) { setFace(s, n); });
}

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

namespace {

//! The handle after the largest the drawing's handle table has handed out or entered.
OdDbHandle FirstHandleAfter(KcDbDatabase* database) {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  database->GetImp()->GetCurrentMaxHandle(low, high);
  return OdDbHandle(((static_cast<OdUInt64>(high) << 32) | low) + 1);
}

}  // namespace

CString KvCreatorNote() { return u"File was created by tarvo (https://tarvo.example)"; }

KvWriteOpt::~KvWriteOpt() = default;

bool KvWriteOpt::ConvertToOd(KcDbDatabase* database, OdDbDatabasePtr& kitDatabase, KvDocBase* document, bool forDwf,
                             bool forPdf) {
  CKvDwg50App& app = CKvDwg50App::instance();
  try {
    // The default contents take handles past every handle of the drawing, so that each object the
    // drawing holds keeps its own handle in the file.
    kitDatabase = app.hostServices()->createDatabase(false, OdDb::kEnglish);
    kitDatabase->setHandseed(FirstHandleAfter(database));
    kitDatabase->createDefaultContents(OdDb::kEnglish);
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

bool KvWriteOpt::WriteDwf(KcDbDatabase* database, const XCHAR* path) {
  if (!path || path[0] == 0) {
    m_error = u"文件路径为空";
    return false;
  }
  if (!database) {
    m_error = kNoDrawing;
    return false;
  }
  CKvDwg50AppSetDoc documentScope(KvProgressDocumentOf(database));
  OdDbDatabasePtr kitDatabase;
  if (!ConvertToOd(database, kitDatabase, CKvDwg50App::instance().currentDocument(), true, false)) {
    return false;
  }
  KvExportSource source(kitDatabase.get(), database);
  ExportDwf exporter;
  const bool exported = exporter.Export(kitDatabase.get(), path);
  m_error = exporter.error();
  return exported;
}

namespace {

//! The folder of the output and of the drawing's own file, where the export looks for drawing files
//! the kit cannot find otherwise.
std::vector<CString> pdfSearchFolders(KcDbDatabase* database, const CString& path) {
  std::vector<CString> folders;
  CString folder;
  if (GetFolderOfPath(path, folder)) {
    folders.push_back(folder);
  }
  KcApDocument* document = database ? database->GetDocument() : nullptr;
  KvDocArx* arx = document ? document->document() : nullptr;
  if (arx && GetFolderOfPath(arx->FileName(), folder)) {
    folders.push_back(folder);
  }
  return folders;
}

}  // namespace

bool KvWriteOpt::WritePdf(KcDbDatabase* database, const XCHAR* path, const CString texts[5], bool layouts,
                          const std::vector<CString>* layoutNames, const std::vector<std::pair<int, int>>* pairs,
                          const std::map<CString, CString>* settings, double paperWidth, double paperHeight) {
  if (!path || path[0] == 0) {
    m_error = u"文件路径为空";
    return false;
  }
  if (!database) {
    m_error = kNoDrawing;
    return false;
  }
  CKvDwg50AppSetDoc documentScope(KvProgressDocumentOf(database));
  CKvDwg50AppSearchDir searchScope(pdfSearchFolders(database, path));
  OdDbDatabasePtr kitDatabase;
  if (!ConvertToOd(database, kitDatabase, CKvDwg50App::instance().currentDocument(), false, true)) {
    return false;
  }
  KvPdfFontFix fonts(kitDatabase.get());
  KvExportSource source(kitDatabase.get(), database);
  KvPdfExportSettings record;
  record.outputPath = path;
  for (int i = 0; i < 5; ++i) {
    record.texts[i] = texts[i];
  }
  record.paperWidth = paperWidth;
  record.paperHeight = paperHeight;
  record.layouts = layouts ? 1 : 0;
  m_error.Empty();
  CString exporterError;
  bool exported = false;
  // The exporter runs under the Chinese locale; the process gets its own back afterwards.
  const char* current = std::setlocale(LC_ALL, nullptr);
  const std::string previous = current ? current : "";
  std::setlocale(LC_ALL, "chs");
  try {
    ExportPdf exporter;
    exported = exporter.Export(record, kitDatabase.get(), layoutNames, pairs, settings);
    exporterError = exporter.error();
  } catch (const OdError& error) {
    m_error.Format(u"Error: %s", error.description().c_str());
  } catch (...) {
    m_error = u"Unexpected error.";
  }
  std::setlocale(LC_ALL, previous.c_str());
  if (m_error.IsEmpty()) {
    m_error = exporterError;
  }
  return exported;
}
