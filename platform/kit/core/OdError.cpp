// OdError and its English descriptions. The destructors are defined here so that the vtables and the
// type information of the kit's errors have one home, KvKitCore52, on every platform.
#include "kit/OdError.h"

#include "kit/OdError_NotThatKindOfClass.h"
#include "kit/OdRxClass.h"

namespace {

struct Description {
  OdResult code;
  const char16_t* text;
};

constexpr Description kDescriptions[] = {
    {eOk, u"No error"},
    {eNotImplementedYet, u"Not implemented yet"},
    {eNotApplicable, u"Not applicable"},
    {eInvalidInput, u"Invalid input"},
    {eNullObjectPointer, u"Null object pointer"},
    {eNullObjectId, u"Null object Id"},
    {eWasErased, u"Object was erased"},
    {eNotThatKindOfClass, u"Not that kind of class"},
    {eInvalidIndex, u"Invalid index"},
    {eOutOfRange, u"Value out of range"},
    {eDuplicateRecordName, u"Duplicate record name"},
    {eHandleInUse, u"Handle already in use"},
    {eInvalidSymbolTableName, u"Invalid symbol table name"},
    {eRegappIdNotFound, u"Application name is not registered"},
    {eInvalidSysvarName, u"Invalid system variable name"},
    {eInvalidResBuf, u"Invalid result buffer"},
    {eCantOpenFile, u"Can't open file"},
    {eFileAccessErr, u"File access error"},
    {eBadDxfSequence, u"Bad DXF sequence"},
    {eDwgCRCError, u"DWG CRC error"},
    {eDwgObjectImproperlyRead, u"DWG object improperly read"},
    {eUnsupportedVersion, u"Unsupported file version"},
    {eDecryptionError, u"Decryption error"},
    {eUserBreak, u"User break"},
    {eSingularMatrix, u"Singular matrix"},
    {eInvalidLayoutName, u"Invalid Layout name"},
    {eKeyNotFound, u"Key not found"},
    {eDuplicateKey, u"Duplicate key"},
};

OdString classNameOf(const OdRxClass* cls) { return cls ? cls->name() : OdString(u"(no class)"); }

}  // namespace

OdString odResultDescription(OdResult code) {
  for (const Description& entry : kDescriptions) {
    if (entry.code == code) {
      return OdString(entry.text);
    }
  }
  return OdString().format(u"Unknown error %d", static_cast<int>(code));
}

OdError::OdError(OdResult code) : OdError(code, odResultDescription(code)) {}

OdError::OdError(OdResult code, const OdString& description)
    : m_code(code), m_description(description), m_what(description.toUtf8().view()) {}

OdError::~OdError() = default;

const char* OdError::what() const noexcept { return m_what.c_str(); }

void odThrowError(OdResult code) { throw OdError(code); }

OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* fromClass, const OdRxClass* toClass)
    : OdError(eNotThatKindOfClass, OdString().format(u"Object of class %ls can't be cast to %ls",
                                                     classNameOf(fromClass).c_str(), classNameOf(toClass).c_str())),
      m_from(fromClass),
      m_to(toClass) {}

OdError_NotThatKindOfClass::~OdError_NotThatKindOfClass() = default;

void odThrowNotThatKindOfClass(const OdRxObject* object, const OdRxClass* toClass) {
  throw OdError_NotThatKindOfClass(object ? object->isA() : nullptr, toClass);
}
