// The kit's default host-application services.
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdHatchPattern.h"
#include "kit/OdRxInit.h"
#include "kit/OdStreamBuf.h"
#include "kit/dwg/DwgIO_p.h"
#include "kit/dxf/DxfIO_p.h"
#include "kit/services/OdFileStream_p.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

class NullProgressMeter final : public OdDbHostAppProgressMeter {
 public:
  void start(const OdString&) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
};

ExSystemServices& kitSystemServices() {
  static ExSystemServices* services = [] {
    auto* created = new ExSystemServices;
    created->addRef();  // lives for the process
    return created;
  }();
  return *services;
}

OdString folderOf(const OdString& path) {
  const std::u16string_view view = path.view();
  const std::size_t slash = view.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? OdString() : OdString(view.substr(0, slash + 1));
}

OdString fileNameOf(const OdString& path) {
  const std::u16string_view view = path.view();
  const std::size_t slash = view.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? path : OdString(view.substr(slash + 1));
}

// Drawing files beyond this size are refused before they are read into memory.
constexpr OdUInt64 kMaxDxfFileSize = OdUInt64(4) << 30;

}  // namespace

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;
OdDbHostAppServices::~OdDbHostAppServices() = default;

ExHostAppServices::ExHostAppServices() = default;
ExHostAppServices::~ExHostAppServices() = default;

OdRxSystemServices* ExHostAppServices::systemServices() {
  if (OdRxSystemServices* given = odrxSystemServices()) {
    return given;
  }
  return &kitSystemServices();
}

namespace {

//! Font names come from a drawing's data: they are files to look for in the search folders, never paths.
bool isFontSearch(OdDbHostAppServices::FindFileHint hint) {
  return hint == OdDbHostAppServices::kFontFile || hint == OdDbHostAppServices::kCompiledShapeFile ||
         hint == OdDbHostAppServices::kTrueTypeFontFile;
}

//! A bare file name that names a file inside a folder ("", "." and ".." do not).
bool isPlainFileName(const OdString& name) {
  return !name.isEmpty() && name != OdString(u".") && name != OdString(u"..");
}

}  // namespace

OdString ExHostAppServices::findFile(const OdString& name, OdDbDatabase* db, FindFileHint hint) {
  if (name.isEmpty()) {
    return OdString();
  }
  OdRxSystemServices* system = systemServices();
  const bool fontSearch = isFontSearch(hint);
  if (!fontSearch && system->accessFile(name, OdSys::kFileRead)) {
    return name;
  }
  const OdString fileName = fileNameOf(name);
  if (!isPlainFileName(fileName)) {
    return OdString();
  }
  if (db && !db->getFilename().isEmpty()) {
    const OdString beside = folderOf(db->getFilename()) + fileName;
    if (system->accessFile(beside, OdSys::kFileRead)) {
      return beside;
    }
  }
  if (!fontSearch && fileName != name && system->accessFile(fileName, OdSys::kFileRead)) {
    return fileName;  // relative to the current folder
  }
  return OdString();
}

OdString ExHostAppServices::getSubstituteFont(const OdString& font, OdFontType type) {
  switch (type) {
    case kFontTypeShx:
      return OdString(u"txt.shx");
    case kFontTypeTrueType:
      return font;
    default:
      return OdString();
  }
}

OdDbHostAppProgressMeter* ExHostAppServices::newProgressMeter() { return new NullProgressMeter; }

void ExHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter* meter) { delete meter; }

OdDbDatabasePtr ExHostAppServices::readFile(const OdString& path, bool allowCPConversion, bool partialLoad,
                                            OdSys::FileShareMode share, const OdString& password) {
  OdStreamBufPtr stream = systemServices()->createFile(path, OdSys::kFileRead, share, OdSys::kOpenExisting);
  OdDbDatabasePtr db = readFile(stream.get(), allowCPConversion, partialLoad, password);
  db->setFilename(path);
  return db;
}

OdDbDatabasePtr ExHostAppServices::readFile(OdStreamBuf* stream, bool, bool partialLoad, const OdString&) {
  if (partialLoad) {
    KIT_FAULT_POINT("readFile.partial");
  } else {
    KIT_FAULT_POINT("readFile.full");
  }
  if (!stream) {
    throw OdError(eNullObjectPointer);
  }
  OdDbFileKind kind = OdDbFileKind::kUnknown;
  try {
    kind = odDbFileKind(stream);
  } catch (const std::bad_alloc&) {
    throw OdError(eFileAccessErr, u"Not enough memory to read the drawing");
  }
  if (kind == OdDbFileKind::kUnknown) {
    throw OdError(eBadDxfSequence, u"The data is neither a DWG nor a DXF drawing");
  }
  const OdUInt64 start = stream->tell();
  const OdUInt64 size = stream->length();
  if (size < start || size - start > kMaxDxfFileSize) {
    throw OdError(eBadDxfSequence, u"The DXF file is too large");
  }
  // A recovery read says so first, so that the trace shows it even when it repairs nothing it reports.
  if (partialLoad)
    odTrace(u"%ls recovery: the drawing is read in recovery mode\n", kind == OdDbFileKind::kDwg ? u"DWG" : u"DXF");
  // DXF is read from the stream through a window of its own; a DWG file is read into memory whole and
  // parsed there.
  if (kind != OdDbFileKind::kDwg)
    return odDxfReadDatabase(this, kitdxf::DxfSource(stream, start, size - start), partialLoad);
  // Left uninitialised: the stream fills every byte (clearing 30 MB first costs a tenth of a load).
  const std::size_t length = static_cast<std::size_t>(size - start);
  const auto release = [length](char* block) { kitfile::releaseBlock(block, length); };
  std::unique_ptr<char, decltype(release)> data(static_cast<char*>(kitfile::allocateBlock(length)), release);
  if (!data) {
    throw OdError(eFileAccessErr, OdString().format(u"Not enough memory to hold the DWG file (%llu bytes)",
                                                    static_cast<unsigned long long>(length)));
  }
  std::size_t done = 0;
  while (done < length) {
    const OdUInt32 n = static_cast<OdUInt32>(std::min<std::size_t>(length - done, 1u << 30));
    stream->getBytes(data.get() + done, n);
    done += n;
  }
  return odDwgReadDatabase(this, std::string_view(data.get(), length), partialLoad);
}

OdDbDatabasePtr ExHostAppServices::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) {
  return OdDbDatabase::create(this, defaultContents, measurement);
}

OdString ExHostAppServices::getErrorDescription(unsigned code) {
  return odResultDescription(static_cast<OdResult>(code));
}

OdDbPlotSettingsValidator* ExHostAppServices::plotSettingsValidator() {
  if (!m_validator) {
    m_validator = OdDbPlotSettingsValidator::createObject();
  }
  return static_cast<OdDbPlotSettingsValidator*>(m_validator.get());
}

OdDbLayoutManager* ExHostAppServices::layoutManager() {
  if (!m_layoutManager) {
    m_layoutManager = OdDbLayoutManager::createObject();
  }
  return static_cast<OdDbLayoutManager*>(m_layoutManager.get());
}

OdString ExHostAppServices::hatchPatternFile(OdDb::MeasurementValue measurement) {
  return OdString(measurement == OdDb::kMetric ? u"kviso.pat" : u"kv.pat");
}

namespace {

// Pattern files larger than this are not read (the standard files are well below 100 KiB).
constexpr OdUInt64 kMaxPatternFileSize = 16u << 20;

//! Reads the pattern file at `path` into the process's manager unless it was read before. A file that
//! cannot be opened, is too large or does not parse adds nothing (and is not tried again).
void loadPatternFileOnce(OdRxSystemServices& system, const OdString& path) {
  static std::mutex mutex;
  static std::set<std::u16string> tried;
  std::lock_guard<std::mutex> lock(mutex);
  if (!tried.insert(std::u16string(path.view())).second) {
    return;
  }
  try {
    OdStreamBufPtr stream = system.createFile(path, OdSys::kFileRead, OdSys::kShareDenyNo, OdSys::kOpenExisting);
    const OdUInt64 size = stream->length();
    if (size == 0 || size > kMaxPatternFileSize) {
      return;
    }
    std::vector<char> text(static_cast<std::size_t>(size));
    stream->getBytes(text.data(), static_cast<OdUInt32>(size));
    (void)odHatchPatternManager()->loadPredefinedPatterns(text.data(), text.size());
  } catch (const OdError&) {
    // An unreadable pattern file leaves the manager as it was.
  }
}

//! The head of a stream that odDbFileKind looks at.
constexpr OdUInt64 kKindHeadBytes = 64 * 1024;

}  // namespace

OdHatchPatternManager* OdDbHostAppServices::patternManager() {
  for (OdDb::MeasurementValue measurement : {OdDb::kEnglish, OdDb::kMetric}) {
    const OdString path = findFile(hatchPatternFile(measurement), nullptr, kPatternFile);
    if (!path.isEmpty()) {
      loadPatternFileOnce(*ExHostAppServices::systemServices(), path);
    }
  }
  return odHatchPatternManager();
}

OdDbFileKind odDbFileKind(OdStreamBuf* stream) {
  const OdUInt64 start = stream->tell();
  const OdUInt64 size = stream->length();
  // Enough of the head to find the first section of an ASCII DXF behind comments.
  std::string head(static_cast<std::size_t>(size > start ? std::min<OdUInt64>(size - start, kKindHeadBytes) : 0), '\0');
  stream->getBytes(head.data(), static_cast<OdUInt32>(head.size()));
  stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (head.size() >= 6 && head.compare(0, 2, "AC") == 0 && digit(head[2]) && digit(head[3]) && digit(head[4]) &&
      digit(head[5])) {
    return OdDbFileKind::kDwg;
  }
  // The binary DXF sentinel: 22 bytes ending in "Binary DXF", CR LF, SUB and NUL.
  if (head.size() >= 22 && head.compare(8, 13, "Binary DXF\r\n\x1a") == 0 && head[21] == 0) {
    return OdDbFileKind::kDxfBinary;
  }
  // An ASCII DXF names a section (or ends at once) near its start; text without either is no drawing,
  // which even a recovering read must not take for an empty one.
  const bool dxf = head.find("SECTION") != std::string::npos || head.find("EOF") != std::string::npos;
  return dxf ? OdDbFileKind::kDxfAscii : OdDbFileKind::kUnknown;
}
