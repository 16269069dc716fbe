// The DWG reader for AC1012 to AC1015 files (and, through their containers, later ones): the run of its
// steps (the file header with its section locators, the header variables, the classes, the object map, and
// the objects in handle order, each decoded with its class; unknown classes keep their data and graphics),
// its errors and texts, and the entry that turns its faults into the kit's errors. References are handles:
// an object named before it is read takes its stub at once; tables, block contents, dictionaries and
// extended data are put together at the end (DwgReadFinish.cpp).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgFields_p.h"

namespace kitdwg::reading {

//! Line weights of entities, layers and the header flags are an index into the list of DwgFields_p.h.
OdDb::LineWeight lineWeightOfIndex(unsigned index) { return dwgLineWeightOfIndex(index); }

OdDbDatabasePtr Reader::run() {
  readFileHeader();
  readHeaderSection();
  readMeasurement();
  readClassesSection();
  readObjectMap();
  readSecondHeader();
  readObjects();
  finish();
  readPreview();
  return m_db;
}

void Reader::fail(const std::string& section, std::size_t offset, const std::string& what) const {
  throw DwgFault{section, offset, what};
}

//! A section of the file as bounds-checked bytes: offset and size within the file.
void Reader::checkRange(const char* section, std::size_t offset, std::size_t size) const {
  if (offset > m_size || size > m_size - offset) {
    fail(section, offset,
         "size " + std::to_string(size) + " runs past the end of the file (" + std::to_string(m_size) + " bytes)");
  }
}

//! A text of the file: from AC1021 UTF-8 (read from UTF-16); before it plain ASCII (most texts) is widened
//! at once and others go through the code page and the "\U+XXXX" escapes.
OdString Reader::text(const std::string& bytes) {
  if (bytes.empty()) return OdString();
  if (m_version >= 1021) return decodeDxfText(bytes, true, m_codePage, false);
  m_wide.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x80 || c == '\\') return decodeDxfText(bytes, false, m_codePage, false);
    m_wide[i] = c;
  }
  return OdString(m_wide.data(), static_cast<int>(m_wide.size()));
}

OdDbObjectId Reader::idOf(std::uint64_t handle) {
  return handle ? m_db->getOdDbObjectId(OdDbHandle(handle), true) : OdDbObjectId();
}

}  // namespace kitdwg::reading

using kitdwg::BitOverrun;
using kitdwg::reading::DwgFault;
using kitdwg::reading::Reader;

OdDbDatabasePtr odDwgReadDatabase(OdDbHostAppServices* services, std::string_view data, bool recover) {
  try {
    // Built inside: its own allocations may fail too, and a failed read frees it before the error is made.
    Reader reader(services, data, recover);
    return reader.run();
  } catch (const DwgFault& f) {
    throw OdError(eDwgObjectImproperlyRead, OdString::fromUtf8("Invalid DWG data: " + f.section + " at offset " +
                                                               std::to_string(f.offset) + ": " + f.what));
  } catch (const BitOverrun& o) {
    throw OdError(eDwgObjectImproperlyRead, OdString::fromUtf8("Invalid DWG data: a value runs past its data (bit " +
                                                               std::to_string(o.bit) + ")"));
  } catch (const OdError& error) {
    if (error.code() == eDwgObjectImproperlyRead || error.code() == eNotImplementedYet ||
        error.code() == eFileAccessErr || error.code() == eUserBreak || error.code() == eDecryptionError)
      throw;
    // A refusal of the database model (a value or reference the reader did not catch): the file is what
    // is wrong.
    throw OdError(eDwgObjectImproperlyRead, OdString(u"Invalid DWG data: ") + error.description());
  } catch (const std::bad_alloc&) {
    throw OdError(eFileAccessErr, OdString().format(u"Not enough memory to read the drawing (%llu bytes of DWG data)",
                                                    static_cast<unsigned long long>(data.size())));
  } catch (const std::length_error&) {
    throw OdError(eFileAccessErr, u"Not enough memory to read the drawing");
  }
}
