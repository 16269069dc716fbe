// KcDbMlineStyle: fields, elements and the record.
#include "drawing/complex/KcDbMlineStyle.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KvRecordLists_p.h"

#include <vector>

class KcDbMlineStyleImp {
 public:
  struct Element {
    double offset = 0.0;
    KcCmColor color;
    KcDbObjectId linetype;
  };

  KcDbMlineStyleImp() = default;
  KcDbMlineStyleImp(const KcDbMlineStyleImp&) = delete;
  KcDbMlineStyleImp& operator=(const KcDbMlineStyleImp&) = delete;
  virtual ~KcDbMlineStyleImp() = default;

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

  CString description;
  CString name;
  bool showMiters = false;
  bool startSquareCap = false;
  bool startRoundCap = false;
  bool startInnerArcs = false;
  bool endSquareCap = false;
  bool endRoundCap = false;
  bool endInnerArcs = false;
  KcCmColor fillColor;
  bool filled = false;
  double startAngle = 0.0;
  double endAngle = 0.0;
  std::vector<Element> elements;

  bool* flags[7] = {&showMiters,   &startSquareCap, &startRoundCap, &startInnerArcs,
                    &endSquareCap, &endRoundCap,    &endInnerArcs};
};

Kcad::ErrorStatus KcDbMlineStyleImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeString(description.GetString());
  filer->writeString(name.GetString());
  for (const bool* flag : flags) {
    filer->writeBoolean(*flag);
  }
  filer->writeColor(fillColor);
  filer->writeBoolean(filled);
  filer->writeDouble(startAngle);
  filer->writeDouble(endAngle);
  const std::size_t n = KvRecordLists::writtenCount(elements.size());
  KvRecordLists::writeCount(filer, n);
  for (std::size_t i = 0; i < n; ++i) {
    const Element& e = elements[i];
    filer->writeDouble(e.offset);
    filer->writeColor(e.color);
    filer->writeHardPointerId(KcDbHardPointerId(e.linetype));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineStyleImp::dwgInFields(KcDbDwgFiler* filer) {
  const XCHAR* text = nullptr;
  if (filer->readString(text) == Kcad::eOk && text) {
    description = text;
  }
  text = nullptr;
  if (filer->readString(text) == Kcad::eOk && text) {
    name = text;
  }
  for (bool* flag : flags) {
    *flag = false;
    filer->readBoolean(flag);
  }
  filer->readColor(&fillColor);
  filled = false;
  filer->readBoolean(&filled);
  filer->readDouble(&startAngle);
  filer->readDouble(&endAngle);
  elements.clear();
  KvRecordLists::Progress progress(filer);
  for (std::int32_t i = 0, n = KvRecordLists::readCount(filer); i < n && progress.next(); ++i) {
    Element e;
    filer->readDouble(&e.offset);
    filer->readColor(&e.color);
    KcDbHardPointerId linetype;
    filer->readHardPointerId(&linetype);
    e.linetype = linetype;
    elements.push_back(e);
  }
  return Kcad::eOk;
}

KCRX_DEFINE_MEMBERS(KcDbMlineStyle, KcDbObject, KcRxFamily::create<KcDbMlineStyle>)

KcDbMlineStyle::KcDbMlineStyle() : m_pImp(new KcDbMlineStyleImp) {}

KcDbMlineStyle::~KcDbMlineStyle() { delete m_pImp; }

#define KV_MLSTYLE_FLAG(SETTER, GETTER, FIELD) \
  void KcDbMlineStyle::SETTER(bool on) {       \
    assertWriteEnabled();                      \
    m_pImp->FIELD = on;                        \
  }                                            \
  bool KcDbMlineStyle::GETTER() const {        \
    assertReadEnabled();                       \
    return m_pImp->FIELD;                      \
  }

KV_MLSTYLE_FLAG(setShowMiters, showMiters, showMiters)
KV_MLSTYLE_FLAG(setStartSquareCap, startSquareCap, startSquareCap)
KV_MLSTYLE_FLAG(setStartRoundCap, startRoundCap, startRoundCap)
KV_MLSTYLE_FLAG(setStartInnerArcs, startInnerArcs, startInnerArcs)
KV_MLSTYLE_FLAG(setEndSquareCap, endSquareCap, endSquareCap)
KV_MLSTYLE_FLAG(setEndRoundCap, endRoundCap, endRoundCap)
KV_MLSTYLE_FLAG(setEndInnerArcs, endInnerArcs, endInnerArcs)
KV_MLSTYLE_FLAG(setFilled, filled, filled)

#undef KV_MLSTYLE_FLAG

void KcDbMlineStyle::setName(const CString& name) {
  assertWriteEnabled();
  m_pImp->name = name;
}

CString KcDbMlineStyle::name() const {
  assertReadEnabled();
  return m_pImp->name;
}

void KcDbMlineStyle::setDescription(const CString& description) {
  assertWriteEnabled();
  m_pImp->description = description;
}

CString KcDbMlineStyle::description() const {
  assertReadEnabled();
  return m_pImp->description;
}

void KcDbMlineStyle::setFillColor(const KcCmColor& color) {
  assertWriteEnabled();
  m_pImp->fillColor = color;
}

const KcCmColor& KcDbMlineStyle::fillColor() const {
  assertReadEnabled();
  return m_pImp->fillColor;
}

Kcad::ErrorStatus KcDbMlineStyle::setStartAngle(double angle) {
  assertWriteEnabled();
  m_pImp->startAngle = angle;
  return Kcad::eOk;
}

double KcDbMlineStyle::startAngle() const {
  assertReadEnabled();
  return m_pImp->startAngle;
}

Kcad::ErrorStatus KcDbMlineStyle::setEndAngle(double angle) {
  assertWriteEnabled();
  m_pImp->endAngle = angle;
  return Kcad::eOk;
}

double KcDbMlineStyle::endAngle() const {
  assertReadEnabled();
  return m_pImp->endAngle;
}

Kcad::ErrorStatus KcDbMlineStyle::addElement(int& index, double offset, const KcCmColor& color, KcDbObjectId linetype,
                                             bool) {
  assertWriteEnabled();
  m_pImp->elements.push_back({offset, color, linetype});
  index = static_cast<int>(m_pImp->elements.size()) - 1;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineStyle::removeElementAt(int index) {
  assertWriteEnabled();
  if (index < 0 || index >= numElements()) {
    return Kcad::eInvalidInput;
  }
  m_pImp->elements.erase(m_pImp->elements.begin() + index);
  return Kcad::eOk;
}

int KcDbMlineStyle::numElements() const {
  assertReadEnabled();
  return static_cast<int>(m_pImp->elements.size());
}

Kcad::ErrorStatus KcDbMlineStyle::setElement(int index, double offset, const KcCmColor& color, KcDbObjectId linetype) {
  assertWriteEnabled();
  if (index < 0 || index >= static_cast<int>(m_pImp->elements.size())) {
    return Kcad::eInvalidInput;
  }
  m_pImp->elements[static_cast<std::size_t>(index)] = {offset, color, linetype};
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineStyle::getElementAt(int index, double& offset, KcCmColor& color,
                                               KcDbObjectId& linetype) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_pImp->elements.size())) {
    return Kcad::eInvalidInput;
  }
  const KcDbMlineStyleImp::Element& e = m_pImp->elements[static_cast<std::size_t>(index)];
  offset = e.offset;
  color = e.color;
  linetype = e.linetype;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbMlineStyle::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  return status != Kcad::eOk ? status : m_pImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbMlineStyle::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  return status != Kcad::eOk ? status : m_pImp->dwgInFields(filer);
}
