// Raster image definitions (size from the file's header), raster and wipeout variables.
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdFaultPoint.h"

#include "OdDbImageHeader_p.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Resolves the image file a definition names, reads pixel size and resolution from its header, and
// finds or creates the named dictionary entries behind raster images and wipeouts. load() turns
// the stored name into a path, through the host services when the database has them and otherwise
// by its own search, then hands a small file source to the header reader. Size, scale and loaded
// flag are written only after the header was read, so a failed load leaves them as they were. The
// static open and create functions share namedEntry and createNamedEntry, which work on the named
// objects dictionary.
KIT_DB_DEFINE_CREATE(OdDbRasterImageDef, OdDbObject, u"IMAGEDEF")
KIT_DB_DEFINE_CREATE(OdDbRasterVariables, OdDbObject, u"RASTERVARIABLES")
KIT_DB_DEFINE_CREATE(OdDbWipeoutVariables, OdDbObject, u"WIPEOUTVARIABLES")

OdDbRasterImageDef::OdDbRasterImageDef() = default;
OdDbRasterImageDef::~OdDbRasterImageDef() = default;
OdDbRasterVariables::OdDbRasterVariables() = default;
OdDbRasterVariables::~OdDbRasterVariables() = default;
OdDbWipeoutVariables::OdDbWipeoutVariables() = default;
OdDbWipeoutVariables::~OdDbWipeoutVariables() = default;

namespace {

//! A source over an open file.
class FileSource : public kitimage::Source {
 public:
  explicit FileSource(const std::filesystem::path& path) : m_file(path, std::ios::binary) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as 0, and readAt then returns 0 bytes for every offset.
    m_length = error ? 0 : static_cast<std::uint64_t>(size);
  }
  bool isOpen() const { return m_file.is_open(); }
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t size) override {
    if (offset >= m_length) {
      return 0;
    }
    // A read that runs into the end sets the stream's fail bit, and later seeks and reads would do
    // nothing. With a 100-byte file, 64 bytes asked for at offset 80 give 20 and set that bit.
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(offset));
    m_file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(m_file.gcount());
  }
  std::uint64_t length() const override { return m_length; }

 private:
  std::ifstream m_file;
  std::uint64_t m_length = 0;
};

//! Drawings carry Windows paths: both separators split folders on every platform.
std::filesystem::path toPath(const OdString& text) {
  std::u16string path(text.view());
#if !defined(_WIN32)
  for (char16_t& ch : path) {
    if (ch == u'\\') {
      ch = u'/';
    }
  }
#endif
  return std::filesystem::path(path);
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error-code overload does not throw, so a path that cannot be examined simply counts as no
  // file.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

OdString fileNamePart(const OdString& path) {
  const std::u16string_view view = path.view();
  const std::size_t slash = view.find_last_of(u"/\\");
  // "C:\img\a.png" gives "a.png"; a path that ends in a separator gives an empty name.
  return slash == std::u16string_view::npos ? path : OdString(view.substr(slash + 1));
}

OdDbObjectId namedEntry(OdDbDatabase* db, const OdChar* key) {
  if (!db) {
    throw OdError(eNullObjectPointer);
  }
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject());
  return nod ? nod->getAt(OdString(key)) : OdDbObjectId();
}

// Returns the entry opened for write when it is already a T. A missing entry and one of another
// type both fail the cast and lead to a new object under the key.
template <class T>
OdSmartPtr<T> createNamedEntry(OdDbDatabase* db, const OdChar* key) {
  OdDbObjectId id = namedEntry(db, key);
  if (OdSmartPtr<T> existing = OdSmartPtr<T>(T::cast(id.openObject(OdDb::kForWrite)))) {
    return existing;
  }
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdSmartPtr<T> created = T::createObject();
  nod->setAt(OdString(key), created);
  return created;
}

}  // namespace

void OdDbRasterImageDef::setSourceFileName(const OdString& path) {
  m_fileName = path;
  // Only the flag falls here; size and scale keep the previous file's values until load()
  // succeeds.
  m_loaded = false;
}

OdResult OdDbRasterImageDef::load() {
  KIT_FAULT_POINT("OdDbRasterImageDef::load");
  std::filesystem::path path;
  OdDbDatabase* db = database();
  if (OdDbHostAppServices* host = db ? db->appServices() : nullptr) {
    // The host decides where images are looked for.
    const OdString found =
        m_fileName.isEmpty() ? OdString() : host->findFile(m_fileName, db, OdDbHostAppServices::kEmbeddedImageFile);
    if (found.isEmpty()) {
      return eCantOpenFile;
    }
    // The host's answer is final: the search beside the drawing below is only for a database
    // without a host, or for no database.
    path = toPath(found);
  } else if (path = toPath(m_fileName); !isFile(path)) {
    // An empty path stands for "not found" from here on, so the name that failed must not stay in
    // it.
    path.clear();
    // The file name in the folder of the drawing.
    if (db && !db->getFilename().isEmpty() && !m_fileName.isEmpty()) {
      // For the drawing "/work/plan.dwg" and the image "C:\img\a.png" this tries "/work/a.png".
      std::filesystem::path beside = toPath(db->getFilename()).parent_path() / toPath(fileNamePart(m_fileName));
      if (isFile(beside)) {
        path = beside;
      }
    }
  }
  if (path.empty()) {
    return eCantOpenFile;
  }
  FileSource source(path);
  kitimage::Header header;
  if (!source.isOpen() || !kitimage::readHeader(source, header)) {
    return eCantOpenFile;
  }
  m_size.set(header.width, header.height);
  if (header.xPixelsPerMetre > 0.0 && header.yPixelsPerMetre > 0.0) {
    // Pixels per metre become millimetres per pixel: 3937 per metre gives 1000 / 3937, about 0.254
    // mm.
    m_mmPerPixel.set(1000.0 / header.xPixelsPerMetre, 1000.0 / header.yPixelsPerMetre);
  } else {
    // Zero means that the header gives no usable resolution; one missing axis is enough to drop
    // both.
    m_mmPerPixel.set(0.0, 0.0);
  }
  m_loaded = true;
  return eOk;
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* db) {
  return createNamedEntry<OdDbDictionary>(db, u"ACAD_IMAGE_DICT")->objectId();
}

// Only looks the entry up: the id is null when there is none, where createImageDictionary would
// add it.
OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* db) { return namedEntry(db, u"ACAD_IMAGE_DICT"); }

OdDbRasterVariablesPtr OdDbRasterVariables::openRasterVariables(OdDbDatabase* db, OdDb::OpenMode mode) {
  return OdDbRasterVariables::cast(namedEntry(db, u"ACAD_IMAGE_VARS").openObject(mode));
}

OdDbRasterVariablesPtr OdDbRasterVariables::createRasterVariables(OdDbDatabase* db) {
  return createNamedEntry<OdDbRasterVariables>(db, u"ACAD_IMAGE_VARS");
}

OdDbWipeoutVariablesPtr OdDbWipeoutVariables::openWipeoutVariables(OdDbDatabase* db, OdDb::OpenMode mode) {
  return OdDbWipeoutVariables::cast(namedEntry(db, u"ACAD_WIPEOUT_VARS").openObject(mode));
}

OdDbWipeoutVariablesPtr OdDbWipeoutVariables::createWipeoutVariables(OdDbDatabase* db) {
  // Must be asked before createNamedEntry, after which the entry exists in either case.
  const bool existed = !namedEntry(db, u"ACAD_WIPEOUT_VARS").isNull();
  OdDbWipeoutVariablesPtr variables = createNamedEntry<OdDbWipeoutVariables>(db, u"ACAD_WIPEOUT_VARS");
  if (!existed) {
    // Only a new object takes the database's frame setting; an existing one keeps its own.
    variables->m_frame = db->getWIPEOUTFRAME();
  }
  return variables;
}

void OdDbWipeoutVariables::setFrame(OdInt16 frame) {
  if (frame < 0 || frame > 2) {
    throw OdError(eOutOfRange, OdString().format(u"Invalid wipeout frame %d", int(frame)));
  }
  m_frame = frame;
}
