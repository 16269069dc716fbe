// The DWF and PDF exports through the kit's export modules.
#include "dwgbridge/KvExports.h"

#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvRelpceShxFile.h"

#include "afx/core/afxhost.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdError.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxSystemServices.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Runs a DWF or PDF export of a kit database through a module loaded by name. The DWF path first
// changes the active layout's plot settings, then exports that layout as a single page, turning
// what the exporter throws into an error text. The PDF path translates the settings into flag bits
// and texts, picks layouts and page sizes in ChooseLayouts, and judges the run by the exporter's
// result code. Both classes clear their error text when Export starts, so error() speaks of the
// latest call only.
const OdChar* const kDwfModule = u"TD_Dwf7Export";
const OdChar* const kPdfModule = u"TD_PdfExport";

// What a DWF export asks of the exporter: DWF 6.0, a black page of this drawing area and format.
constexpr OdUInt32 kDwfVersion = 600;
constexpr double kDwfWidth = 720000.0;
constexpr double kDwfHeight = 480000.0;
constexpr int kDwfFormat = 1;
// PDF 1.6.
constexpr OdUInt32 kPdfVersion = 16;

OdString odText(const CString& text) { return OdString(text.GetString()); }

// The block is opened for reading whatever `mode` says; `mode` applies to its layout alone. An id
// that cannot be opened raises a kit error instead of giving null, so callers use the result
// unchecked.
OdDbLayoutPtr layoutOfBlock(const OdDbObjectId& blockId, OdDb::OpenMode mode) {
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  return block->getLayoutId().safeOpenObject(mode);
}

//! Every layout of the layout dictionary, in its order.
std::vector<OdDbLayoutPtr> layoutsOf(OdDbDatabase* database) {
  std::vector<OdDbLayoutPtr> layouts;
  OdDbDictionaryPtr dictionary = database->getLayoutDictionaryId().safeOpenObject();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    // An entry that does not open, or is no layout, casts to null and is left out, so callers can
    // use each element without a check.
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    if (!layout.isNull()) {
      layouts.push_back(layout);
    }
  }
  return layouts;
}

bool blockHasEntities(const OdDbObjectId& blockId) {
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  // A fresh iterator that is done at once means an empty block; nothing is counted, so a large
  // block costs no more than a small one.
  return !block->newIterator()->done();
}

// The pair is width, then height, taken as it stands; only the default page built in ChooseLayouts
// swaps its two values.
PDFPageParams pageOfSize(const std::pair<int, int>& size) {
  PDFPageParams page;
  page.paperWidth = size.first;
  page.paperHeight = size.second;
  return page;
}

//! Layout selection with a list: the listed names the drawing has, in list order, each with the page
//! size at its place in the list when there is one.
void chooseListed(const std::vector<OdDbLayoutPtr>& layouts, const std::vector<CString>& names,
                  const std::vector<std::pair<int, int>>* pageSizes, const PDFPageParams& defaultPage,
                  PDFExportParams& params) {
  // The index counts unknown names too, which keeps names and sizes aligned. With names A, X, B,
  // three sizes and no layout X in the drawing, B still gets the third size, not the second.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const OdString name = odText(names[i]);
    const bool known = std::any_of(layouts.begin(), layouts.end(),
                                   [&name](const OdDbLayoutPtr& layout) { return layout->getLayoutName() == name; });
    if (!known) {
      continue;
    }
    // Name and page are appended together, so page n belongs to layout n. A name listed twice
    // gives two pages.
    params.layouts.append(name);
    params.pageParams.append(pageSizes && i < pageSizes->size() ? pageOfSize((*pageSizes)[i]) : defaultPage);
  }
}

//! Layout selection without a list: the model layout first, then every paper layout with entities.
void chooseDrawn(const std::vector<OdDbLayoutPtr>& layouts, const OdDbObjectId& modelSpace, PDFExportParams& params) {
  // Page parameters are not touched here; ChooseLayouts fills them with the default page
  // afterwards. The model layout is taken even when its block is empty, and inserting it at the
  // front puts it first wherever the dictionary lists it.
  for (const OdDbLayoutPtr& layout : layouts) {
    if (layout->getBlockTableRecordId() == modelSpace) {
      params.layouts.insertAt(0, layout->getLayoutName());
    } else if (blockHasEntities(layout->getBlockTableRecordId())) {
      params.layouts.append(layout->getLayoutName());
    }
  }
}

//! No layout selection: the model layout alone.
void chooseModel(const std::vector<OdDbLayoutPtr>& layouts, const OdDbObjectId& modelSpace, PDFExportParams& params) {
  for (const OdDbLayoutPtr& layout : layouts) {
    if (layout->getBlockTableRecordId() == modelSpace) {
      params.layouts.append(layout->getLayoutName());
      return;
    }
  }
}

// The value must match exactly, case included: "mono" and "grayscale" select a policy, while
// "Mono", another text, a missing key or a null map all give no policy.
int colorPolicyOf(const std::map<CString, CString>* options) {
  if (!options) {
    return PDFExportParams::kNoPolicy;
  }
  const auto entry = options->find(CString(u"colorPolicy"));
  if (entry == options->end()) {
    return PDFExportParams::kNoPolicy;
  }
  if (entry->second == CString(u"mono")) {
    return PDFExportParams::kMono;
  }
  if (entry->second == CString(u"grayscale")) {
    return PDFExportParams::kGrayscale;
  }
  return PDFExportParams::kNoPolicy;
}

}  // namespace

// TrueType text as geometry is the base bit, set whatever the switches say; the others are added
// by value. At the record's defaults (switches 0, 0, 1, 1, 1, 0, 0, 1 and last 1) the result is
// that bit plus SHX text as geometry, hidden-line removal and zoom to extents. The switches at
// places 3 and 7 have no effect here.
OdUInt32 KvPdfExportSettings::exportFlags() const {
  OdUInt32 flags = PDFExportParams::kTTFTextAsGeometry;
  const struct {
    bool on;
    OdUInt32 flag;
  } bits[] = {
      {switches[kEmbedTrueType] != 0, PDFExportParams::kEmbededTTF},
      {switches[kShxAsGeometry] != 0, PDFExportParams::kSHXTextAsGeometry},
      {switches[kSimpleGeometry] != 0, PDFExportParams::kSimpleGeomOptimization},
      {switches[kLayers] != 0, PDFExportParams::kEnableLayers},
      {switches[kOffLayers] != 0, PDFExportParams::kIncludeOffLayers},
      {last != 0, PDFExportParams::kUseHLR},
      {switches[kZoomToExtents] != 0, PDFExportParams::kZoomToExtentsMode},
  };
  for (const auto& bit : bits) {
    if (bit.on) {
      flags |= bit.flag;
    }
  }
  return flags;
}

// ---- DWF ----

ExportDwf::~ExportDwf() = default;

// The layout is changed in the database passed in, not in a copy, so the new plot settings remain
// after the export. Without host services or a validator it returns before the layout is opened.
void ExportDwf::PrepareActiveLayout(OdDbDatabase* database) {
  OdDbPlotSettingsValidator* validator =
      database->appServices() ? database->appServices()->plotSettingsValidator() : nullptr;
  if (!validator) {
    return;
  }
  OdDbLayoutPtr layout = layoutOfBlock(database->getActiveLayoutBTRId(), OdDb::kForWrite);
  layout->setPrintLineweights(false);
  validator->refreshLists(layout.get());
  validator->setPlotType(layout.get(), OdDbPlotSettings::kExtents);
}

// A null database or an empty path gives false with an empty error(), as the text is cleared first
// and set only by the handlers below.
bool ExportDwf::Export(OdDbDatabase* database, const CString& path) {
  m_error.Empty();
  if (!database || path.IsEmpty()) {
    return false;
  }
  // Declared outside the try block, so it lives until the function returns and outlasts the
  // exporter's run.
  CRelpceShxFile fonts(database);
  PrepareActiveLayout(database);
  bool haveModule = false;
  try {
    OdDwfExportModulePtr module = odrxDynamicLinker()->loadModule(kDwfModule, true);
    // Set before the module is used, so that the handler can tell a missing module, reported as
    // unsupported, from an error raised by a module that did load.
    haveModule = !module.isNull();
    OdDwfExporterPtr exporter = module->create();  // no module: the kit's null-object error
    DwfExportParams params;
    params.pDb = database;
    params.sDwfFileName = KvBridgePaths::KitPath(path);
    params.version = kDwfVersion;
    params.background = 0;
    params.pageData.append({layoutOfBlock(database->getActiveLayoutBTRId(), OdDb::kForRead)->getLayoutName()});
    params.xSize = kDwfWidth;
    params.ySize = kDwfHeight;
    params.format = kDwfFormat;
    params.secondSwitch = true;
    exporter->exportDwf(params);
    return true;
  } catch (const OdError& error) {
    CString message;
    message.Format(u"Error: %s", error.description().c_str());
    AfxOutputDebugString(message);
    m_error = haveModule ? message : CString(u"Error: DWF export is not supported");
  } catch (...) {
    m_error = u"Unexpected error.";
  }
  return false;
}

// ---- PDF ----

ExportPdf::~ExportPdf() = default;

// Chooses in three ways: the listed layouts when the switch is 1 and the list has names, the drawn
// ones when the switch is 1 without names, else the model layout alone. Results are appended to
// `params`, so it expects both of its lists to be empty on entry.
void ExportPdf::ChooseLayouts(const KvPdfExportSettings& settings, OdDbDatabase* database,
                              const std::vector<CString>* layoutNames,
                              const std::vector<std::pair<int, int>>* pageSizes, PDFExportParams& params) {
  PDFPageParams defaultPage;
  // The two values change places: the defaults 210 and 297 give a page 297 wide and 210 high.
  defaultPage.paperWidth = settings.paperHeight;
  defaultPage.paperHeight = settings.paperWidth;
  const std::vector<OdDbLayoutPtr> layouts = layoutsOf(database);
  const OdDbObjectId modelSpace = database->getModelSpaceId();
  // An empty list names no layout: the drawn layouts are chosen as without one (the bridge always
  // hands a list on, empty when its caller gave none).
  if (settings.layouts == 1 && layoutNames && !layoutNames->empty()) {
    chooseListed(layouts, *layoutNames, pageSizes, defaultPage, params);
  } else if (settings.layouts == 1) {
    chooseDrawn(layouts, modelSpace, params);
  } else {
    chooseModel(layouts, modelSpace, params);
  }
  // Only chooseListed gives pages of its own, so the other two choices are filled up here: three
  // drawn layouts get three default pages. At least one page is there even when no listed name was
  // found and the layout list is empty.
  const std::size_t pages = std::max<std::size_t>(params.layouts.size(), 1);
  while (params.pageParams.size() < pages) {
    params.pageParams.append(defaultPage);
  }
}

bool ExportPdf::Export(const KvPdfExportSettings& settings, OdDbDatabase* database,
                       const std::vector<CString>* layoutNames, const std::vector<std::pair<int, int>>* pageSizes,
                       const std::map<CString, CString>* options) {
  m_error.Empty();
  OdPdfExportModulePtr module = odrxDynamicLinker()->loadModule(kPdfModule, true);
  // Tested before the output file is created, so a missing module leaves whatever is at the output
  // path untouched.
  if (module.isNull()) {
    m_error = u"Error: PDF export is not supported";
    return false;
  }
  OdPdfExporterPtr exporter = module->create();
  PDFExportParams params;
  params.database = database;
  params.version = kPdfVersion;
  // Creating the file empties one already at that path, so the old content is gone before the
  // exporter starts.
  params.output = odrxSystemServices()->createFile(KvBridgePaths::KitPath(settings.outputPath), OdSys::kFileWrite,
                                                   OdSys::kShareDenyNo, OdSys::kCreateAlways);
  params.flags = settings.exportFlags();
  params.title = odText(settings.texts[KvPdfExportSettings::kTitle]);
  params.author = odText(settings.texts[KvPdfExportSettings::kAuthor]);
  params.subject = odText(settings.texts[KvPdfExportSettings::kSubject]);
  params.keywords = odText(settings.texts[KvPdfExportSettings::kKeywords]);
  params.creator = odText(settings.texts[KvPdfExportSettings::kCreator]);
  params.producer = odText(settings.texts[KvPdfExportSettings::kProducer]);
  params.colorPolicy = colorPolicyOf(options);
  ChooseLayouts(settings, database, layoutNames, pageSizes, params);

  const OdUInt32 result = exporter->exportPdf(params);
  if (result == 0) {
    return true;
  }
  // A failed export leaves no file behind: the stream is closed and what it created removed.
  params.output.release();
  // The error-code form of remove does not throw when the file cannot be deleted, so the caller
  // still gets the exporter's own error below.
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(std::u16string(KvBridgePaths::KitPath(settings.outputPath).c_str())),
                          ignored);
  m_error.Format(u"Error number : 0x%x. \n %s", result, exporter->exportPdfErrorCode(result).c_str());
  if (result == PDFExportParams::kNoPageParameters) {
    m_error += u"\nPlease enable Zoom to extents check box or\ndefine page parameters for layout in page setup dialog.";
  }
  return false;
}
