// FakeExportModules: test doubles of the kit's export and import modules, registered under the names
// the bridge loads ("TD_PdfExport", "TD_Dwf7Export", "TD_Dwf7Import"). They record every parameter they
// are given and answer what the test scripts: error numbers and texts, a background colour, content
// drawn into the imported database. Process-wide, like the module table; FakeExportModulesScope
// installs them for one test and takes them away again.
#pragma once

#include "kit/OdExportModules.h"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class FakeExportModules {
 public:
  //! One importer property as it was set: bool, 32-bit integer, double, text or an object.
  using PropertyValue = std::variant<bool, OdInt32, double, std::u16string, const OdRxObject*>;

  struct PdfCall {
    OdDbDatabase* database = nullptr;
    OdUInt32 version = 0;
    bool hasOutput = false;
    OdUInt32 flags = 0;
    OdString title, author, subject, keywords, creator, producer;
    int colorPolicy = 0;
    std::vector<OdString> layouts;
    std::vector<PDFPageParams> pages;
  };
  struct DwfCall {
    OdDbDatabase* database = nullptr;
    OdString fileName;
    OdUInt32 version = 0;
    OdUInt32 background = 0;
    std::vector<OdString> pageLayouts;
    double xSize = 0.0;
    double ySize = 0.0;
    int format = 0;
    bool firstSwitch = false;
    bool secondSwitch = false;
  };
  //! The importer's properties when import() ran, by name.
  using ImportCall = std::map<std::u16string, PropertyValue>;

  static FakeExportModules& get();

  //! Registers the three modules (replacing whatever factory held the names).
  void install();
  //! Takes the modules away again: unloaded when loaded, the names left without a factory.
  void uninstall();
  //! Registers a plain module of another kind under `name` (the bridge must refuse it).
  void installForeign(const OdString& name);
  //! Forgets the calls and puts every scripted answer back to its default.
  void reset();

  // ---- scripted answers ----
  //! exportPdf's answer and the text exportPdfErrorCode gives for any number.
  OdUInt32 pdfResult = 0;
  OdString pdfErrorText = u"scripted PDF error";
  //! exportDwf throws OdError(dwfError) when it is not eOk.
  OdResult dwfError = eOk;
  //! The colour import() leaves in "Background".
  OdUInt32 importBackground = 0;
  //! import() throws OdError(importError) when it is not eOk.
  OdResult importError = eOk;
  //! Run by import() on the database given as "Database" (the imported content).
  std::function<void(OdDbDatabase*)> importContent;

  // ---- what the modules saw ----
  std::vector<PdfCall> pdfCalls;
  std::vector<DwfCall> dwfCalls;
  std::vector<ImportCall> importCalls;
  //! How many importers and exporters the modules created.
  int created = 0;

 private:
  FakeExportModules() = default;
};

class FakeExportModulesScope {
 public:
  FakeExportModulesScope();
  ~FakeExportModulesScope();
  FakeExportModulesScope(const FakeExportModulesScope&) = delete;
  FakeExportModulesScope& operator=(const FakeExportModulesScope&) = delete;
};
