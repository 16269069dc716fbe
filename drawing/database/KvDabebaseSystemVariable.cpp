// KvDabebaseSystemVariable: the map and field variables, their events, the UCS matrix, the code
// page and the filing of the table; its scoped guards.
#include "drawing/database/KvDabebaseSystemVariable.h"

#include "drawing/database/CDwgCodePage.h"
#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSysVarUndoObject.h"
#include "drawing/database/KvDabebaseSystemVariableDefaults_p.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/ResbufPool_p.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxcoll.h"

#include <cstring>
#include <memory>

namespace {

// Keeps the header variables of a database in two stores: a map from name to resbuf node, filled
// with defaults, and typed fields for the current layer, linetype, color and the like. The typed
// SetSysVar() overloads wrap their value in a stack node and pass it to the resbuf overload; the
// field setters go through setField(). Both ways announce the change, store, then report it, and
// the announcing step also records the old value for undo. The UCS matrix and the code page number
// are cached and worked out again once marked out of date. Scoped guards switch events off or
// allow new names for a block.
const XCHAR* const kFieldNames[] = {u"CELTSCALE", u"CELTYPE", u"TEXTSTYLE", u"CLAYOUTNAME", u"CLAYER", u"OSMODE",
                                    u"CECOLOR",   u"PICKBOX", u"CELWEIGHT", u"LTSCALE",     u"INSBASE"};

//! Variables whose changes are never recorded for undo.
bool isUnrecorded(const CString& upperName) {
  // Matches upper-case names only, so the caller has to upper-case the name first, as
  // FireHeaderSysVarWillChange() does.
  return upperName == u"LASTPOINT" || upperName == u"GETPOINTESTATUS" || upperName == u"LASTMOVEPOINT";
}

bool sameText(const XCHAR* a, const XCHAR* b) { return CString(a) == b; }

//! The name of the UCS variable of matrix entry (row, column): "UCS" and the two digits.
CString ucsName(unsigned row, unsigned column) {
  // Each index becomes one digit, so it must be below 10; row 1, column 3 gives "UCS13".
  XCHAR text[6] = {u'U', u'C', u'S', static_cast<XCHAR>(u'0' + row), static_cast<XCHAR>(u'0' + column), 0};
  return CString(text);
}

//! A one-node value on the stack that owns nothing.
resbuf stackNode(std::int16_t type) {
  // Zeroing leaves no next node and no string. The node must not go to kcutRelRb(), and a string
  // put into it has to be freed by the caller.
  resbuf node;
  std::memset(static_cast<void*>(&node), 0, sizeof(node));
  node.restype = type;
  return node;
}

}  // namespace

// Needs a current ArxData, because the first object snap mode is read from it before the
// constructor body runs.
KvDabebaseSystemVariable::KvDabebaseSystemVariable(KcDbDatabase* database)
    : m_pDatabase(database), m_nOsmode(ArxData::current()->defOsmode()) {
  m_curColor.setColor(0x03FFFFFFu);
  createDefaults();
}

KvDabebaseSystemVariable::~KvDabebaseSystemVariable() {
  for (auto& entry : m_vars) {
    // The map holds raw pointers and this table owns the nodes, so they must be freed before the
    // map is emptied.
    Kv::kcutRelRb(entry.second);
  }
  m_vars.clear();
}

void KvDabebaseSystemVariable::createDefaults() {
  std::size_t count = 0;
  const KvSysVarDefault* defaults = KvSysVarDefaults(count);
  for (std::size_t i = 0; i < count; ++i) {
    const KvSysVarDefault& item = defaults[i];
    resbuf* node = KvRbPool::newNode(item.type);
    // The type of the row decides which member of the node's value is filled; a new type in the
    // defaults needs a case here.
    switch (item.type) {
      case KvRb::kReal:
        node->resval.rreal = item.real;
        break;
      case KvRb::kLong:
        node->resval.rlong = item.integer;
        break;
      case KvRb::kString:
        // The node gets its own copy of the text, since releasing a node frees its string and the
        // defaults are constants.
        Kv::kcutNewString(item.text, node->resval.rstring);
        break;
      case KvRb::kPoint2d:
        // Copies the whole rpoint array, so the third coordinate comes along although the type is
        // named a 2D point.
        std::memcpy(node->resval.rpoint, item.point, sizeof(node->resval.rpoint));
        break;
      default:  // a null id
        break;
    }
    // A name that stands twice in the defaults ends with the later value, and the earlier node is
    // freed.
    resbuf*& slot = m_vars[CString(item.name)];
    Kv::kcutRelRb(slot);
    slot = node;
  }
}

// --- Map variables.

resbuf* KvDabebaseSystemVariable::findNode(const XCHAR* name) const {
  if (!name) {
    return nullptr;
  }
  const auto found = m_vars.find(std::u16string_view(name));
  return found == m_vars.end() ? nullptr : found->second;
}

const resbuf* KvDabebaseSystemVariable::GetSysVar(const XCHAR* name) const { return findNode(name); }

// An unknown name is refused unless automatic creation is on. A variable created that way sends no
// events and records no undo, even when `fire` is true.
bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, const resbuf* value, bool fire) {
  if (!name || !value) {
    return false;
  }
  if (resbuf* stored = findNode(name)) {
    if (fire) {
      FireHeaderSysVarWillChange(name, true);
    }
    // The value is copied into the existing node and the node is not swapped, because m_ucsNodes
    // keeps pointers to these nodes between calls.
    if (!Kv::CopyResBufNode(value, stored)) {
      return false;
    }
    if (fire) {
      FireHeaderSysVarChanged(name, true);
    }
    // Writing UCS00 is the sign that the matrix is out of date. The next getUcsMatrix() reads all
    // sixteen entries again, so those written between the two calls count as well.
    if (sameText(name, u"UCS00")) {
      m_bUcsMatrixStale = true;
    }
    return true;
  }
  if (!m_bAutoCreate) {
    return false;
  }
  resbuf* copy = Kv::DuplicateResBufNode(value);
  if (!copy) {
    return false;
  }
  m_vars[CString(name)] = copy;
  return true;
}

bool KvDabebaseSystemVariable::setNode(const XCHAR* name, const resbuf& value, bool fire) {
  return SetSysVar(name, &value, fire);
}

void KvDabebaseSystemVariable::GetAllSysVarName(CStringArray& names) const {
  // Field variables come first, then the map's names in map order; the two lists are not checked
  // for duplicates.
  for (const XCHAR* name : kFieldNames) {
    names.Add(CString(name));
  }
  for (const auto& entry : m_vars) {
    names.Add(entry.first);
  }
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, const XCHAR* text) {
  resbuf node = stackNode(KvRb::kString);
  Kv::kcutNewString(text, node.resval.rstring);
  // The copy goes however the store ends (it may run out of memory).
  const auto release = [](XCHAR* copy) { Kv::kcutDelString(copy); };
  const std::unique_ptr<XCHAR, decltype(release)> held(node.resval.rstring, release);
  return setNode(name, node, true);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, double value) {
  resbuf node = stackNode(KvRb::kReal);
  node.resval.rreal = value;
  return setNode(name, node, true);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, std::int32_t value, bool fire) {
  resbuf node = stackNode(KvRb::kLong);
  node.resval.rlong = value;
  return setNode(name, node, fire);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, int value) {
  // The third argument selects the overload with the event switch, where the value is really
  // stored.
  return SetSysVar(name, static_cast<std::int32_t>(value), true);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, bool value) {
  return SetSysVar(name, static_cast<std::int32_t>(value ? 1 : 0), true);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, const KcGePoint3d& point, bool fire) {
  // All three coordinates are kept under the 2D point type, so z is not lost; the 3D getter
  // accepts both point types for this reason.
  resbuf node = stackNode(KvRb::kPoint2d);
  node.resval.rpoint[0] = point.x;
  node.resval.rpoint[1] = point.y;
  node.resval.rpoint[2] = point.z;
  return setNode(name, node, fire);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, const KcGePoint2d& point, bool fire) {
  return SetSysVar(name, KcGePoint3d(point.x, point.y, 0.0), fire);
}

bool KvDabebaseSystemVariable::SetSysVar(const XCHAR* name, const KcDbHardPointerId& id) {
  // The code -8003 marks a node that holds an object id as a 64-bit number; the id getter accepts
  // no other code.
  resbuf node = stackNode(-8003);
  node.resval.rint64 = id.asOldId();
  return setNode(name, node, true);
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, bool& value) const {
  std::int32_t word = 0;
  if (!GetSysVar(name, word)) {
    return false;
  }
  // Any nonzero integer reads as true, 2 as well as 1. On failure `value` is left as it was.
  value = word != 0;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, std::int32_t& value) const {
  const resbuf* node = findNode(name);
  if (!node) {
    return false;
  }
  // The node may carry a DXF group code in place of a basic type, so the code is mapped to its
  // basic type before the check.
  const int kind = Kv::DXFToType(node->restype);
  if (kind != KvRb::kLong && kind != KvRb::kShort) {
    return false;
  }
  value = node->resval.rlong;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, KcGePoint3d& value) const {
  const resbuf* node = findNode(name);
  if (!node) {
    return false;
  }
  const int kind = Kv::DXFToType(node->restype);
  if (kind != KvRb::kPoint3d && kind != KvRb::kPoint2d) {
    return false;
  }
  value = KcGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, KcGePoint2d& value) const {
  KcGePoint3d point;
  if (!GetSysVar(name, point)) {
    return false;
  }
  value = KcGePoint2d(point.x, point.y);
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, double& value) const {
  const resbuf* node = findNode(name);
  if (!node || Kv::DXFToType(node->restype) != KvRb::kReal) {
    return false;
  }
  value = node->resval.rreal;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, CString& value) const {
  const XCHAR* text = GetStringSysVar(name);
  if (!text) {
    return false;
  }
  value = text;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(const XCHAR* name, KcDbObjectId& value) const {
  const resbuf* node = findNode(name);
  if (!node || node->restype != -8003) {
    return false;
  }
  value.setFromOldId(node->resval.rint64);
  return true;
}

const XCHAR* KvDabebaseSystemVariable::GetStringSysVar(const XCHAR* name) const {
  const resbuf* node = findNode(name);
  if (!node || Kv::DXFToType(node->restype) != KvRb::kString) {
    return nullptr;
  }
  // A stored null string is returned as empty text, so a null result means just that the variable
  // is missing or is not a string.
  return node->resval.rstring ? node->resval.rstring : u"";
}

// --- Events.

bool KvDabebaseSystemVariable::FireHeaderSysVarWillChange(const XCHAR* name, bool record) {
  if (!name) {
    return true;
  }
  KcDbDatabaseImp* imp = m_pDatabase ? m_pDatabase->GetImp() : nullptr;
  // Undo recording does not look at m_bFireEvents: a change inside a
  // KvDabebaseSystemVariableNoFireEvent block is silent but still recorded.
  if (record && imp && imp->UndoController() && imp->UndoController()->IsRecordUndo()) {
    CString upper(name);
    upper.MakeUpper();
    if (!isUnrecorded(upper)) {
      resbuf* current = KvRbPool::newNode(KvRb::kLong);
      // This reads the value still in force, so the function has to be called before the new one
      // is stored. The type given to the new node is only a start; the call fills in the
      // variable's value.
      if (CKvSysVar::kcedGetVar(upper, current, this) == KvRb::kRtNorm) {
        KcDbSysVarUndoObject* undoObject = nullptr;
        if (kcdbOpenObject(undoObject, imp->sysVarUndoObjectId(), KcDb::kForWrite) == Kcad::eOk) {
          undoObject->setValue(upper, current);
          undoObject->clear();
          undoObject->close();
        }
      }
      Kv::kcutRelRb(current);
    }
  }
  // The listeners' answer is returned; with events off or no database the answer is true.
  if (m_bFireEvents && imp) {
    return imp->FireHeaderSysVarWillChange(name);
  }
  return true;
}

bool KvDabebaseSystemVariable::FireHeaderSysVarChanged(const XCHAR* name, bool argument) {
  if (!name) {
    return true;
  }
  // The cached number is dropped before the event goes out, so a listener that asks for the code
  // page gets the one for the new name. It is dropped even when events are off.
  if (sameText(name, u"DWGCODEPAGE")) {
    m_nCodePage = -1;
  }
  if (m_bFireEvents && m_pDatabase) {
    return m_pDatabase->GetImp()->FireHeaderSysVarChanged(name, argument);
  }
  return true;
}

// --- UCS matrix, code page, pick box.

void KvDabebaseSystemVariable::synchUcsMatrix() {
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      const resbuf*& node = m_ucsNodes[row][column];
      // Each node is looked up once and its pointer kept, which holds only while nodes are updated
      // in place. An entry not found is looked up again the next time.
      if (!node) {
        node = findNode(ucsName(row, column));
      }
      // An entry that is missing or not a real number leaves the earlier matrix value in place.
      if (node && Kv::DXFToType(node->restype) == KvRb::kReal) {
        m_ucsMatrix.entry[row][column] = node->resval.rreal;
      }
    }
  }
  m_bUcsMatrixStale = false;
}

// The reference is to the member itself, so its content changes with the next matrix change; copy
// it to keep a value.
const KcGeMatrix3d& KvDabebaseSystemVariable::getUcsMatrix() {
  if (m_bUcsMatrixStale) {
    synchUcsMatrix();
  }
  return m_ucsMatrix;
}

void KvDabebaseSystemVariable::setUcsMatrix(const KcGeMatrix3d& matrix) {
  // This event goes straight to the database object, so no undo value is recorded under the name
  // kUCS; the entries written below record their own.
  if (m_bFireEvents && m_pDatabase) {
    m_pDatabase->GetImp()->FireHeaderSysVarWillChange(kUCS);
  }
  m_ucsMatrix = matrix;
  FireHeaderSysVarChanged(kUCS, true);
  {
    // Listeners get one pair of events for the matrix and not one for each of its sixteen entries.
    // setNode() is still told to fire, because the undo recording hangs on that path.
    KvDabebaseSystemVariableNoFireEvent quiet(this);
    for (unsigned row = 0; row < 4; ++row) {
      for (unsigned column = 0; column < 4; ++column) {
        resbuf node = stackNode(KvRb::kReal);
        node.resval.rreal = matrix.entry[row][column];
        setNode(ucsName(row, column), node, true);
      }
    }
  }
  // Writing UCS00 in the loop has marked the matrix as out of date, yet it already holds the new
  // values.
  m_bUcsMatrixStale = false;
}

std::int32_t KvDabebaseSystemVariable::GetCodePage() {
  // A negative number means not known yet. It is then looked up from the name in DWGCODEPAGE and
  // kept until a change of that variable resets it.
  if (m_nCodePage < 0) {
    CString name;
    GetSysVar(kDWGCODEPAGE, name);
    m_nCodePage = CDwgCodePage::instance().codePage(name);
  }
  return m_nCodePage;
}

// The pick box is kept in pixels by the document that shows the database; in drawing units it is
// that size times the units per pixel of the document's current view. Without a document: 0.
double KvDabebaseSystemVariable::GetPickBox() const {
  const KcApDocument* application = m_pDatabase ? m_pDatabase->GetDocument() : nullptr;
  const KvDocBase* doc = application ? application->document() : nullptr;
  if (!doc) {
    return 0.0;
  }
  KvDisplay* display = doc->DisplayHandle();
  const KvViewData* view = display ? KvDisplay::GetViewData(display) : nullptr;
  // A document without a display or view data also gives 0. With a pick box of 10 pixels and 0.5
  // units per pixel the result is 5.
  return view ? doc->GetPickBox() * view->GetUnitsPerPixel() : 0.0;
}

void KvDabebaseSystemVariable::SetPickBox(double /*value*/) {}

// --- Field-backed variables.

template <class Store>
void KvDabebaseSystemVariable::setField(const XCHAR* name, Store store) {
  // The order matters: the first call records the old value for undo, so it must run before the
  // store. `store` runs before this method returns, so the setters below may capture their
  // arguments by reference. The events go out even when the new value equals the old.
  FireHeaderSysVarWillChange(name, true);
  store();
  FireHeaderSysVarChanged(name, true);
}

void KvDabebaseSystemVariable::SetCurLayerId(const KcDbObjectId& id) {
  setField(kCLAYER, [&] { m_curLayerId = id; });
}

void KvDabebaseSystemVariable::SetCurLineTypeId(const KcDbObjectId& id) {
  setField(kCELTYPE, [&] { m_curLineTypeId = id; });
}

void KvDabebaseSystemVariable::SetCurTextStyleId(const KcDbObjectId& id) {
  setField(kTEXTSTYLE, [&] { m_curTextStyleId = id; });
}

void KvDabebaseSystemVariable::SetCurColor(const KcCmColor& color) {
  setField(u"CECOLOR", [&] { m_curColor = color; });
}

void KvDabebaseSystemVariable::SetLineWeight(std::int32_t weight) {
  setField(kCELWEIGHT, [&] { m_nLineWeight = weight; });
}

void KvDabebaseSystemVariable::SetLTSCALE(double scale) {
  setField(kLTSCALE, [&] { m_dLtScale = scale; });
}

void KvDabebaseSystemVariable::setCeltscale(double scale) {
  setField(kCELTSCALE, [&] { m_dCeltScale = scale; });
}

void KvDabebaseSystemVariable::SetINSBASE(const KcGePoint3d& point) {
  setField(kINSBASE, [&] { m_insBase = point; });
}

void KvDabebaseSystemVariable::SetCurLayoutId(const KcDbObjectId& id) {
  // The field holds an id, but the change is announced under the layout name variable.
  // GetCurViewportId() follows this field.
  setField(kCLAYOUTNAME, [&] { m_curLayoutId = id; });
}

void KvDabebaseSystemVariable::SetOSmode(std::int32_t mode) {
  setField(kOSMODE, [&] { m_nOsmode = mode; });
}

// --- Filing.

Kcad::ErrorStatus KvDabebaseSystemVariable::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  // Ten fields are written in a fixed order that dwgInFields() has to repeat. The map variables
  // are not among them; they travel as a chain through GetInnerExData() and SetInnerExData().
  filer->writeObjectId(m_curLayerId);
  filer->writeObjectId(m_curLineTypeId);
  filer->writeObjectId(m_curTextStyleId);
  filer->writeColor(m_curColor);
  filer->writeInt(m_nLineWeight);
  filer->writeDouble(m_dLtScale);
  filer->writeDouble(m_dCeltScale);
  filer->writePoint3d(m_insBase);
  filer->writeLong(m_nOsmode);
  filer->writeInt(m_nCodePage);
  return Kcad::eOk;
}

// Stores into the fields directly and not through their setters, so loading sends no events and
// records no undo.
Kcad::ErrorStatus KvDabebaseSystemVariable::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  KcDbObjectId* const ids[] = {&m_curLayerId, &m_curLineTypeId, &m_curTextStyleId};
  for (KcDbObjectId* field : ids) {
    KcDbObjectId read;
    filer->readObjectId(&read);
    // A null id does not replace the current one, so the layer, linetype or text style set before
    // the read stays.
    if (!read.isNull()) {
      *field = read;
    }
  }
  filer->readColor(&m_curColor);
  int weight = 0;
  filer->readInt(&weight);
  m_nLineWeight = weight;
  filer->readDouble(&m_dLtScale);
  filer->readDouble(&m_dCeltScale);
  filer->readPoint3d(&m_insBase);
  filer->readLong(&m_nOsmode);
  // Starts as "not known", so if the filer stores nothing, GetCodePage() works the number out from
  // the name.
  int codePage = -1;
  filer->readInt(&codePage);
  m_nCodePage = codePage;
  return Kcad::eOk;
}

resbuf* KvDabebaseSystemVariable::GetInnerExData() const {
  // Builds a flat chain of pairs, a 1000 node with the name and then the value node; two variables
  // give four nodes. The chain is made of copies, so the caller has to free it.
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& entry : m_vars) {
    resbuf* value = Kv::DuplicateResBufNode(entry.second);
    // Checked before the name node is made, so a failed copy leaves out the whole pair and the
    // alternation holds.
    if (!value) {
      continue;
    }
    resbuf* name = KvRbPool::newNode(1000);
    Kv::kcutNewString(entry.first, name->resval.rstring);
    name->rbnext = value;
    (tail ? tail->rbnext : head) = name;
    tail = value;
  }
  return head;
}

void KvDabebaseSystemVariable::SetInnerExData(const resbuf* chain) {
  // Names in the chain that the map does not have yet are added while this guard lives.
  KvDabebaseSystemVariableAutoCreateSysVar create(this);
  const resbuf* node = chain;
  while (node) {
    // Reading stops at the first broken pair, and the pairs before it stay stored. The matrix is
    // then not read here, but a UCS00 among those pairs has marked it as out of date.
    if (node->restype != 1000 || !node->rbnext || !node->resval.rstring) {
      return;
    }
    const resbuf* value = node->rbnext;
    // KvDisableInputAssist sets this variable for a limited time only, so a filed value is stepped
    // over and the current one stays.
    if (!sameText(node->resval.rstring, u"GETPOINTESTATUS")) {
      SetSysVar(node->resval.rstring, value, false);
    }
    node = value->rbnext;
  }
  synchUcsMatrix();
}

// --- Guards.

KvDabebaseSystemVariableNoFireEvent::KvDabebaseSystemVariableNoFireEvent(KvDabebaseSystemVariable* table)
    : m_pTable(table) {
  // The earlier setting is kept and later put back, so guards can be nested: an inner one that
  // ends does not turn events on again for the outer one. A null table makes the guard do nothing.
  if (m_pTable) {
    m_bSaved = m_pTable->m_bFireEvents;
    m_pTable->m_bFireEvents = false;
  }
}

KvDabebaseSystemVariableNoFireEvent::~KvDabebaseSystemVariableNoFireEvent() {
  if (m_pTable) {
    m_pTable->m_bFireEvents = m_bSaved;
  }
}

KvDabebaseSystemVariableAutoCreateSysVar::KvDabebaseSystemVariableAutoCreateSysVar(KvDabebaseSystemVariable* table)
    : m_pTable(table) {
  if (m_pTable) {
    // Saved and restored like the event flag, so nested guards keep creation allowed until the
    // outermost one ends.
    m_bSaved = m_pTable->m_bAutoCreate;
    m_pTable->m_bAutoCreate = true;
  }
}

KvDabebaseSystemVariableAutoCreateSysVar::~KvDabebaseSystemVariableAutoCreateSysVar() {
  if (m_pTable) {
    m_pTable->m_bAutoCreate = m_bSaved;
  }
}

namespace {

KvDabebaseSystemVariable* tableOf(KcDbDatabase* database) {
  // Null at either step gives null, and the input guard below then does nothing.
  return database && database->GetImp() ? database->GetImp()->SysVar() : nullptr;
}

}  // namespace

KvDisableInputAssist::KvDisableInputAssist(KcDbDatabase* database, std::int32_t bits) : m_pDatabase(database) {
  if (KvDabebaseSystemVariable* table = tableOf(m_pDatabase)) {
    table->GetSysVar(u"GETPOINTESTATUS", m_nKept);
    // The bits are added to those already set: with 1 kept and `bits` 4 the variable becomes 5,
    // and the destructor puts back 1.
    table->SetSysVar(u"GETPOINTESTATUS", m_nKept | bits, true);
  }
}

KvDisableInputAssist::~KvDisableInputAssist() {
  // The table is looked up again here, so the database must outlive the guard.
  if (KvDabebaseSystemVariable* table = tableOf(m_pDatabase)) {
    // Writes back the whole kept word, so bits changed by others in the meantime are lost; nested
    // guards have to end in reverse order.
    table->SetSysVar(u"GETPOINTESTATUS", m_nKept, true);
  }
}

// The viewport is not stored in this table but looked up from the current layout at each call, so
// it needs no update when the layout changes.
KcDbObjectId KvDabebaseSystemVariable::GetCurViewportId() const {
  return KcDbLayoutImp::GetActiveViewportId(m_curLayoutId);
}
