// The recording export and import modules of the kit's tests.
#include "KitFakeExportModules.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdRxDynamicLinker.h"
#include "kit/OdRxInit.h"
#include "kit/OdRxVariantValue.h"

namespace {

// Stands in for the PDF and DWF modules by way of the kit's own module table. Installing registers
// factories under these names; when the linker loads one, its module creates a fake exporter or
// importer, which copies its parameters into the process-wide FakeExportModules and then answers
// as scripted there. Calls are recorded before a scripted error is raised, so failed calls can be
// inspected too. The scope object clears scripts and records on both sides of a test.
const OdChar* const kPdfName = u"TD_PdfExport";
const OdChar* const kDwfExportName = u"TD_Dwf7Export";
const OdChar* const kDwfImportName = u"TD_Dwf7Import";

FakeExportModules& fakes() { return FakeExportModules::get(); }

// Copies up to the first zero character, giving a plain string that serves as a map key and
// compares by value.
std::u16string text(const OdString& value) { return std::u16string(value.c_str()); }

class FakePdfExporter : public OdPdfExporter {
 public:
  OdUInt32 exportPdf(const PDFExportParams& params) override {
    FakeExportModules::PdfCall call;
    call.database = params.database;
    call.version = params.version;
    // The stream itself is not kept, just whether one was given.
    call.hasOutput = !params.output.isNull();
    call.flags = params.flags;
    call.title = params.title;
    call.author = params.author;
    call.subject = params.subject;
    call.keywords = params.keywords;
    call.creator = params.creator;
    call.producer = params.producer;
    call.colorPolicy = params.colorPolicy;
    call.layouts.assign(params.layouts.begin(), params.layouts.end());
    call.pages.assign(params.pageParams.begin(), params.pageParams.end());
    fakes().pdfCalls.push_back(std::move(call));
    return fakes().pdfResult;
  }
  OdString exportPdfErrorCode(OdUInt32) override { return fakes().pdfErrorText; }
};

class FakeDwfExporter : public OdDwfExporter {
 public:
  void exportDwf(const DwfExportParams& params) override {
    FakeExportModules::DwfCall call;
    call.database = params.pDb;
    call.fileName = params.sDwfFileName;
    call.version = params.version;
    call.background = params.background;
    // Of each page's data the layout name alone is recorded.
    for (const DwfPageData& page : params.pageData) {
      call.pageLayouts.push_back(page.sLayout);
    }
    call.xSize = params.xSize;
    call.ySize = params.ySize;
    call.format = params.format;
    call.firstSwitch = params.firstSwitch;
    call.secondSwitch = params.secondSwitch;
    fakes().dwfCalls.push_back(std::move(call));
    if (fakes().dwfError != eOk) {
      throw OdError(fakes().dwfError);
    }
  }
};

// Unwraps a variant to its plain value, and gives the bare pointer for an object that is no
// variant. Recorded pointers own nothing: compare them for identity, and do not follow them after
// the import's objects are gone.
FakeExportModules::PropertyValue valueOf(const OdRxObjectPtr& object) {
  OdRxVariantValuePtr value = OdRxVariantValue::cast(object.get());
  if (value.isNull()) {
    return object.get();
  }
  switch (value->type()) {
    case OdRxVariantValue::kBool:
      return value->getBool();
    case OdRxVariantValue::kInt32:
      return value->getInt32();
    case OdRxVariantValue::kDouble:
      return value->getDouble();
    case OdRxVariantValue::kString:
      return text(value->getString());
    case OdRxVariantValue::kRxObject:
      return value->getRxObject().get();
  }
  // Variant types without a case above are recorded as the variant object itself.
  return object.get();
}

class FakeDwfImport : public OdDwfImport {
 public:
  // One dictionary lives as long as the importer, so what a caller puts into properties() is what
  // import() reads.
  FakeDwfImport() : m_properties(OdRxDictionary::createObject()) {}
  OdRxDictionaryPtr properties() override { return m_properties; }
  OdUInt32 import() override {
    FakeExportModules::ImportCall call;
    // The snapshot is taken before "Background" is written below, so it holds what the caller set
    // and not this import's answer.
    for (auto it = m_properties->newIterator(); !it->done(); it->next()) {
      call[text(it->getKey())] = valueOf(it->object());
    }
    fakes().importCalls.push_back(std::move(call));
    // Throwing here comes before the content callback and the "Background" entry, so a scripted
    // failure leaves the database and the properties as they were.
    if (fakes().importError != eOk) {
      throw OdError(fakes().importError);
    }
    if (fakes().importContent) {
      OdRxVariantValuePtr database = OdRxVariantValue::cast(m_properties->getAt(u"Database").get());
      if (!database.isNull()) {
        // The pointer is good for the duration of the callback; the temporary smart pointer behind
        // it ends with this statement.
        fakes().importContent(OdDbDatabase::cast(database->getRxObject().get()).get());
      }
    }
    // The colour is stored as a signed 32-bit value with the same bits: 0xFFFFFFFF is put as -1.
    m_properties->putAt(u"Background",
                        OdRxVariantValue::createObject(static_cast<OdInt32>(fakes().importBackground)).get());
    return 0;
  }

 private:
  OdRxDictionaryPtr m_properties;
};

// Counts the object and wraps it. Callers name the interface type explicitly, so the result has
// the pointer type create() returns.
template <class Object>
OdSmartPtr<Object> created(Object* object) {
  ++fakes().created;
  return OdSmartPtr<Object>(object);
}

class FakePdfModule : public OdPdfExportModule {
 public:
  OdPdfExporterPtr create() override { return created<OdPdfExporter>(new FakePdfExporter); }
};

class FakeDwfExportModule : public OdDwfExportModule {
 public:
  OdDwfExporterPtr create() override { return created<OdDwfExporter>(new FakeDwfExporter); }
};

class FakeDwfImportModule : public OdDwfImportModule {
 public:
  OdDwfImportPtr create() override { return created<OdDwfImport>(new FakeDwfImport); }
};

// Has none of the export or import interfaces, so a cast to one of them has nothing to find.
class ForeignModule : public OdRxModule {};

OdRxModule* newPdfModule() { return new FakePdfModule; }
OdRxModule* newDwfExportModule() { return new FakeDwfExportModule; }
OdRxModule* newDwfImportModule() { return new FakeDwfImportModule; }
OdRxModule* newForeignModule() { return new ForeignModule; }

void unloadIfLoaded(const OdChar* name) {
  if (OdRxDynamicLinkerPtr linker = odrxDynamicLinker()) {
    linker->unloadModule(name);
  }
}

//! The linker loads a registered module only when it is enabled.
void enable(std::initializer_list<const OdChar*> names) {
  OdArray<OdString> list;
  for (const OdChar* name : names) {
    list.append(OdString(name));
  }
  odrxEnableStaticModules(list);
}

}  // namespace

FakeExportModules& FakeExportModules::get() {
  static FakeExportModules modules;
  return modules;
}

void FakeExportModules::install() {
  // Unloading comes first, because a module already loaded under a name was made by the earlier
  // factory.
  for (const OdChar* name : {kPdfName, kDwfExportName, kDwfImportName}) {
    unloadIfLoaded(name);
  }
  odrxRegisterModuleFactory(kPdfName, &newPdfModule);
  odrxRegisterModuleFactory(kDwfExportName, &newDwfExportModule);
  odrxRegisterModuleFactory(kDwfImportName, &newDwfImportModule);
  enable({kPdfName, kDwfExportName, kDwfImportName});
}

void FakeExportModules::uninstall() {
  for (const OdChar* name : {kPdfName, kDwfExportName, kDwfImportName}) {
    unloadIfLoaded(name);
    odrxRegisterModuleFactory(name, nullptr);
  }
}

void FakeExportModules::installForeign(const OdString& name) {
  // The scope's uninstall covers the three names above. A foreign module under another name has to
  // be removed by the test itself.
  unloadIfLoaded(name.c_str());
  odrxRegisterModuleFactory(name, &newForeignModule);
  enable({name.c_str()});
}

void FakeExportModules::reset() {
  // These defaults repeat the member initialisers in the header; change both together.
  pdfResult = 0;
  pdfErrorText = u"scripted PDF error";
  dwfError = eOk;
  importBackground = 0;
  importError = eOk;
  importContent = nullptr;
  pdfCalls.clear();
  dwfCalls.clear();
  importCalls.clear();
  created = 0;
}

FakeExportModulesScope::FakeExportModulesScope() {
  FakeExportModules::get().reset();
  FakeExportModules::get().install();
}

FakeExportModulesScope::~FakeExportModulesScope() {
  // The modules go first, then the scripts. The reset also drops `importContent`, which may
  // capture locals of the finished test.
  FakeExportModules::get().uninstall();
  FakeExportModules::get().reset();
}
