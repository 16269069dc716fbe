// KcDbAttribute and KcDbAttributeDefinition: fields, records, and the definition's drawing and
// extents with its tag.
#include "drawing/entities/KcDbAttribute.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvStringBuffers.h"

namespace {

// The caller gets its own buffer, which a later change of the member does not touch. A null result
// is the sole sign of a failed copy, because the status is dropped here.
XCHAR* copyOf(const CString& s) {
  XCHAR* copy = nullptr;
  return Kv::kcutNewString(s.GetString(), copy) == Kcad::eOk ? copy : nullptr;
}

//! A read string replaces `target` only when the item is there.
void readInto(KcDbDwgFiler* filer, CString& target) {
  // The pointer starts as null so that a filer that delivers no string can be told from one that
  // delivers an empty string: null keeps the old text, an empty string replaces it.
  const XCHAR* value = nullptr;
  filer->readString(value);
  if (value) {
    target = value;
  }
}

void readFlag(KcDbDwgFiler* filer, bool& target) {
  // Starting from the present value means that a read that stores nothing leaves the flag as it
  // was.
  bool value = target;
  filer->readBool(&value);
  target = value;
}

void readLength(KcDbDwgFiler* filer, std::uint16_t& target) {
  // The filer item is signed, so the unsigned length travels as the same bits: 40000 is filed as
  // -25536, and the cast back gives 40000.
  std::int16_t value = static_cast<std::int16_t>(target);
  filer->readInt16(&value);
  target = static_cast<std::uint16_t>(value);
}

//! The one body of both classes' appendMTextAttribute: links `mtext` into `link`, the multi-line text
//! id of `owner` (already write-checked).
Kcad::ErrorStatus appendMText(const KcDbObject* owner, KcDbObjectId& link, KcDbMText* mtext) {
  if (!mtext) {
    return Kcad::eInvalidInput;
  }
  // A link that is set and still valid is not replaced; a link whose id is no longer valid counts
  // as free and may be overwritten.
  if (!link.isNull() && link.isValid()) {
    return Kcad::eInvalidInput;
  }
  if (KcDbDatabase* db = owner->database()) {
    // A text without an id has to enter the database first, since the link stores the id it gets
    // there. If adding fails, the link and the text's owner stay as they were. A text that already
    // has an id is not added again.
    if (mtext->objectId().isNull()) {
      const Kcad::ErrorStatus status = db->GetImp()->addKcDbObject(mtext);
      if (status != Kcad::eOk) {
        return status;
      }
    }
    link = mtext->objectId();
    // The owner is set in this branch alone; the branch below, for an owner outside a database,
    // stores the link and leaves the text's owner as it is.
    mtext->setOwnerId(owner->objectId());
    return Kcad::eOk;
  }
  if (!mtext->database() || !mtext->objectId().isValid()) {
    return Kcad::eNotInDatabase;
  }
  link = mtext->objectId();
  return Kcad::eOk;
}

// Entity versions above this one file the attribute's lock-position flag.
constexpr int kLockPositionVersion = 6;

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbAttribute, KcDbText, KcRxFamily::create<KcDbAttribute>)
KCRX_DEFINE_MEMBERS(KcDbAttributeDefinition, KcDbText, KcRxFamily::create<KcDbAttributeDefinition>)

KcDbAttribute::KcDbAttribute() = default;

KcDbAttribute::KcDbAttribute(const KcGePoint3d& position, const XCHAR* text, const XCHAR* tag, KcDbObjectId style)
    : KcDbText(position, text, style, 3.0, 0.0), m_tag(tag ? tag : u"") {}

KcDbAttribute::~KcDbAttribute() = default;

// The pointer leads into m_tag itself, so it holds until the tag changes or the attribute is
// destroyed; tag() gives a copy that outlives both.
const XCHAR* KcDbAttribute::tagConst() const {
  readCheck();
  return m_tag.GetString();
}
XCHAR* KcDbAttribute::tag() const {
  readCheck();
  return copyOf(m_tag);
}
Kcad::ErrorStatus KcDbAttribute::setTag(const XCHAR* tag) {
  writeCheck(KvWrite::kUndoRedraw);
  m_tag = tag ? tag : u"";
  return Kcad::eOk;
}
bool KcDbAttribute::isInvisible() const {
  readCheck();
  return m_invisible;
}
Kcad::ErrorStatus KcDbAttribute::setInvisible(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_invisible = on;
  return Kcad::eOk;
}
// This class has no setter for the constant, verifiable and preset flags: they keep their default
// of false until dwgInFields reads them from a record.
bool KcDbAttribute::isConstant() const {
  readCheck();
  return m_constant;
}
bool KcDbAttribute::isVerifiable() const {
  readCheck();
  return m_verifiable;
}
bool KcDbAttribute::isPreset() const {
  readCheck();
  return m_preset;
}
std::uint16_t KcDbAttribute::fieldLength() const {
  readCheck();
  return m_fieldLength;
}
Kcad::ErrorStatus KcDbAttribute::setFieldLength(std::uint16_t length) {
  writeCheck(KvWrite::kUndoRedraw);
  m_fieldLength = length;
  return Kcad::eOk;
}
bool KcDbAttribute::lockPositionInBlock() const {
  readCheck();
  return m_lockPosition;
}
void KcDbAttribute::setLockPositionInBlock(bool on) {
  writeCheck(KvWrite::kUndoRedraw);
  m_lockPosition = on;
}
// The test is for a null id, not for a valid one: a link whose text is no longer valid still
// answers true, although appendMTextAttribute would replace it.
bool KcDbAttribute::isMTextAttribute() const {
  readCheck();
  return !m_mtext.isNull();
}
KcDbObjectId KcDbAttribute::getMTextAttribute() const {
  readCheck();
  return m_mtext;
}
// Stores the id and nothing else: the text is not added to a database and gets no owner, and an
// existing link is overwritten without a test.
void KcDbAttribute::setMTextAttribute(const KcDbObjectId& id) {
  writeCheck(KvWrite::kUndoRedraw);
  m_mtext = id;
}

Kcad::ErrorStatus KcDbAttribute::appendMTextAttribute(KcDbMText* mtext) {
  // This has to come first, because appendMText changes m_mtext through a reference and makes no
  // check of its own.
  writeCheck(KvWrite::kUndoRedraw);
  return appendMText(this, m_mtext, mtext);
}

// The items are told apart by their order alone, so the reads must match the writes of
// dwgOutFields one for one, and a new item goes into both at the same place. If the base part
// fails, no field of the attribute is touched.
Kcad::ErrorStatus KcDbAttribute::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = subDwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  readInto(filer, m_tag);
  readFlag(filer, m_invisible);
  readFlag(filer, m_constant);
  readFlag(filer, m_verifiable);
  readFlag(filer, m_preset);
  readLength(filer, m_fieldLength);
  // A record of entity version 6 has no such flag, so the field keeps its value; reading it anyway
  // would consume the item that follows. From version 7 on it is read.
  if (filer->getEntityVersion() > kLockPositionVersion) {
    readFlag(filer, m_lockPosition);
  }
  // The link travels with deep-clone filers alone; with another filer m_mtext keeps what it held
  // before the read.
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    KcDbHardOwnershipId id;
    filer->readHardOwnershipId(&id);
    m_mtext = id;
  }
  return dwgInFieldsForExDrawingEntity(filer, 11);
}

Kcad::ErrorStatus KcDbAttribute::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = subDwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeString(m_tag.GetString());
  filer->writeBool(m_invisible);
  filer->writeBool(m_constant);
  filer->writeBool(m_verifiable);
  filer->writeBool(m_preset);
  filer->writeInt16(static_cast<std::int16_t>(m_fieldLength));
  if (filer->getEntityVersion() > kLockPositionVersion) {
    filer->writeBool(m_lockPosition);
  }
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    filer->writeHardOwnershipId(KcDbHardOwnershipId(m_mtext));
  }
  return dwgOutFieldsForExDrawingEntity(filer, 11);
}

KcDbAttributeDefinition::KcDbAttributeDefinition() = default;
KcDbAttributeDefinition::~KcDbAttributeDefinition() = default;

const XCHAR* KcDbAttributeDefinition::tagConst() const {
  readCheck();
  return m_tag.GetString();
}
XCHAR* KcDbAttributeDefinition::tag() const {
  readCheck();
  return copyOf(m_tag);
}
Kcad::ErrorStatus KcDbAttributeDefinition::setTag(const XCHAR* tag) {
  writeCheck(KvWrite::kUndoRedraw);
  m_tag = tag ? tag : u"";
  return Kcad::eOk;
}
const XCHAR* KcDbAttributeDefinition::promptConst() const {
  readCheck();
  return m_prompt.GetString();
}
XCHAR* KcDbAttributeDefinition::prompt() const {
  readCheck();
  return copyOf(m_prompt);
}
Kcad::ErrorStatus KcDbAttributeDefinition::setPrompt(const XCHAR* prompt) {
  writeCheck(KvWrite::kUndoRedraw);
  m_prompt = prompt ? prompt : u"";
  return Kcad::eOk;
}

// Makes a getter with its readCheck and a setter with its writeCheck for one bool field. Unlike
// KcDbAttribute, the definition lets all four flags be set.
#define KV_DEFINITION_FLAG(GET, SET, FIELD)                 \
  bool KcDbAttributeDefinition::GET() const {               \
    readCheck();                                            \
    return FIELD;                                           \
  }                                                         \
  Kcad::ErrorStatus KcDbAttributeDefinition::SET(bool on) { \
    writeCheck(KvWrite::kUndoRedraw);                       \
    FIELD = on;                                             \
    return Kcad::eOk;                                       \
  }
KV_DEFINITION_FLAG(isInvisible, setInvisible, m_invisible)
KV_DEFINITION_FLAG(isConstant, setConstant, m_constant)
KV_DEFINITION_FLAG(isVerifiable, setVerifiable, m_verifiable)
KV_DEFINITION_FLAG(isPreset, setPreset, m_preset)
#undef KV_DEFINITION_FLAG

std::uint16_t KcDbAttributeDefinition::fieldLength() const {
  readCheck();
  return m_fieldLength;
}
Kcad::ErrorStatus KcDbAttributeDefinition::setFieldLength(std::uint16_t length) {
  writeCheck(KvWrite::kUndoRedraw);
  m_fieldLength = length;
  return Kcad::eOk;
}
KcDbObjectId KcDbAttributeDefinition::getMTextAttribute() const {
  readCheck();
  return m_mtext;
}
void KcDbAttributeDefinition::setMTextAttribute(const KcDbObjectId& id) {
  writeCheck(KvWrite::kUndoRedraw);
  m_mtext = id;
}

Kcad::ErrorStatus KcDbAttributeDefinition::appendMTextAttribute(KcDbMText* mtext) {
  writeCheck(KvWrite::kUndoRedraw);
  return appendMText(this, m_mtext, mtext);
}

bool KcDbAttributeDefinition::worldDraw(KcGiWorldDraw* worldDraw) {
  // The tag is drawn in the place of the default value; the stored text is not touched.
  return drawText(worldDraw, m_tag);
}

// Measures the tag because worldDraw draws the tag; the box of the default value would not fit the
// drawn text. The string must stay the same in both methods.
Kcad::ErrorStatus KcDbAttributeDefinition::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  return measureTextBox(extents, nullptr, textStyle(), -1.0, m_tag.GetString());
}

// The record differs from the attribute's in two points: the prompt follows the tag, and there is
// no lock-position flag, hence no test of the entity version.
Kcad::ErrorStatus KcDbAttributeDefinition::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = subDwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  readInto(filer, m_tag);
  readInto(filer, m_prompt);
  readFlag(filer, m_invisible);
  readFlag(filer, m_constant);
  readFlag(filer, m_verifiable);
  readFlag(filer, m_preset);
  readLength(filer, m_fieldLength);
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    KcDbHardOwnershipId id;
    filer->readHardOwnershipId(&id);
    m_mtext = id;
  }
  return dwgInFieldsForExDrawingEntity(filer, 11);
}

Kcad::ErrorStatus KcDbAttributeDefinition::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = subDwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeString(m_tag.GetString());
  filer->writeString(m_prompt.GetString());
  filer->writeBool(m_invisible);
  filer->writeBool(m_constant);
  filer->writeBool(m_verifiable);
  filer->writeBool(m_preset);
  filer->writeInt16(static_cast<std::int16_t>(m_fieldLength));
  if (filer->filerType() == KcDb::kDeepCloneFiler) {
    filer->writeHardOwnershipId(KcDbHardOwnershipId(m_mtext));
  }
  return dwgOutFieldsForExDrawingEntity(filer, 11);
}
