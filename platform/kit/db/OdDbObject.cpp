// The common object: identity in its database, erasing, extended data, extension dictionary and
// persistent reactors.
#include "kit/OdDbObject.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDxfCode.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbDatabaseImpl_p.h"

#include <algorithm>
#include <utility>
#include <vector>

// Gives an object its identity through the database's stub and keeps rarely used data in m_extra,
// which is allocated on first need. Extended data arrives as one flat chain; splitXData checks all
// of it and marks the application groups, and each group is then stored as its own copied chain.
// setXData also demands registered applications before it hands over to setXDataUnchecked. An
// object without a stub has no database: its identity queries give null values, and it can neither
// be erased nor get an extension dictionary.
KIT_RX_DEFINE_MEMBERS(OdDbObject, OdGiDrawable)

//! What only some objects carry, kept out of line so that a plain object stays small.
struct OdDbObjectExtra {
  //! Per application: its 1001 node followed by its items.
  std::vector<OdResBufPtr> xdata;
  // Holds no null ids and no duplicates, because addPersistentReactor filters both.
  std::vector<OdDbObjectId> reactors;
};

namespace {

//! DWG bytes of one extended-data item (code byte and value, texts as the widest form).
std::size_t xdataItemSize(const OdResBuf& item) {
  switch (item.restype()) {
    case 1000:
    case 1001:
      // Code byte, two bytes of length and two bytes per character: "ACAD" counts 1 + 2 + 8 = 11.
      return 1 + 2 + 2 * static_cast<std::size_t>(item.getString().getLength());
    case 1002:
      return 2;
    case 1003:
    case 1005:
      return 9;
    case 1004:
      return 2 + item.getBinaryChunk().size();
    case 1010:
    case 1011:
    case 1012:
    case 1013:
      // A code byte and three doubles, 1 + 3 * 8.
      return 25;
    case 1020:
    case 1021:
    case 1022:
    case 1023:
    case 1030:
    case 1031:
    case 1032:
    case 1033:
    case 1040:
    case 1041:
    case 1042:
      return 9;
    case 1070:
      return 3;
    case 1071:
      return 5;
    default:
      return 1;
  }
}

//! A lone y or z of an extended-data point (1020-1023, 1030-1033): some writers store material mappers
//! as such pairs without the x group, and other readers take them.
bool isLoneCoordinateCode(int code) { return (code >= 1020 && code <= 1023) || (code >= 1030 && code <= 1033); }

bool isXDataItemCode(int code) {
  // 1001 is excluded because it opens a group and is not an item inside one.
  return code >= 1000 && code <= 1071 && code != 1001 &&
         (OdDxfCode::_getType(code) != OdDxfCode::Unknown || isLoneCoordinateCode(code));
}

// Borrows its head node from the caller's chain, so a group is usable only while that chain lives.
struct XDataGroup {
  OdString app;
  const OdResBuf* head = nullptr;  //!< the 1001 node
  bool hasItems = false;
};

//! Splits a chain into application groups and checks every rule; throws before anything changes.
std::vector<XDataGroup> splitXData(const OdResBuf* chain) {
  std::vector<XDataGroup> groups;
  if (!chain) {
    return groups;
  }
  if (chain->restype() != OdResBuf::kDxfXdataStart) {
    throw OdError(eInvalidInput, u"Extended data must start with an application name (1001)");
  }
  int depth = 0;
  std::size_t bytes = 0;
  // Runs at the end of each group: braces must balance and the size limit applies per application,
  // not to the whole chain.
  auto closeGroup = [&]() {
    if (depth != 0) {
      throw OdError(eInvalidInput, u"Unbalanced braces (1002) in extended data");
    }
    if (bytes > 65535) {
      throw OdError(eInvalidInput, u"Extended data of one application exceeds 65535 bytes");
    }
  };
  for (const OdResBuf* node = chain; node; node = node->next().get()) {
    if (node->restype() == OdResBuf::kDxfXdataStart) {
      if (!groups.empty()) {
        closeGroup();
      }
      const OdString app = node->getString();
      if (app.isEmpty()) {
        throw OdError(eInvalidInput, u"Empty application name in extended data");
      }
      groups.push_back({app, node, false});
      depth = 0;
      bytes = 0;
      // The name node is not counted, so the limit covers the items alone.
      continue;
    }
    if (!isXDataItemCode(node->restype())) {
      throw OdError(eInvalidInput, OdString().format(u"Group code %d is not an extended-data code", node->restype()));
    }
    if (node->restype() == 1002) {
      const OdString brace = node->getString();
      if (brace == u"{") {
        ++depth;
      } else if (brace == u"}") {
        // Checking at every closing brace rejects "}" followed by "{", which would balance in the
        // final count.
        if (--depth < 0) {
          throw OdError(eInvalidInput, u"Unbalanced braces (1002) in extended data");
        }
      } else {
        throw OdError(eInvalidInput, u"A control string (1002) must be \"{\" or \"}\"");
      }
    }
    bytes += xdataItemSize(*node);
    groups.back().hasItems = true;
  }
  // The last group has no following 1001 node to close it.
  closeGroup();
  return groups;
}

//! A copy of one group: its 1001 node and the items up to the next 1001.
OdResBufPtr copyGroup(const OdResBuf* head) {
  OdResBufPtr first = head->copyNode();
  OdResBuf* tail = first.get();
  for (const OdResBuf* node = head->next().get(); node && node->restype() != OdResBuf::kDxfXdataStart;
       node = node->next().get()) {
    tail->setNext(node->copyNode());
    tail = tail->next().get();
  }
  return first;
}

}  // namespace

OdDbObject::OdDbObject() = default;

OdDbObject::~OdDbObject() = default;

OdDbObjectId OdDbObject::objectId() const noexcept { return OdDbObjectId(m_stub); }

OdDbDatabase* OdDbObject::database() const noexcept { return m_stub ? m_stub->database : nullptr; }

OdDbHandle OdDbObject::getDbHandle() const noexcept { return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle(); }

bool OdDbObject::isErased() const noexcept { return m_stub && (m_stub->flags & OdDbStub::kErased); }

OdResult OdDbObject::subErase(bool) { return eOk; }

OdResult OdDbObject::erase(bool erasing) {
  if (!m_stub) {
    return eInvalidInput;  // only resident objects can be erased
  }
  // Erasing an erased object, or restoring a live one, succeeds without calling subErase.
  if (isErased() == erasing) {
    return eOk;
  }
  // A derived class can refuse here; the flag changes only after it agrees, so a refusal leaves
  // the state as it was.
  const OdResult result = subErase(erasing);
  if (result != eOk) {
    return result;
  }
  if (erasing) {
    m_stub->flags |= OdDbStub::kErased;
  } else {
    m_stub->flags &= ~OdDbStub::kErased;
  }
  return eOk;
}

OdResBufPtr OdDbObject::xData(const OdString& appName) const {
  KIT_FAULT_POINT("OdDbObject::xData", appName);
  if (!m_extra || m_extra->xdata.empty()) {
    return OdResBufPtr();
  }
  // An empty name or "*" asks for all applications, joined into one chain; otherwise the match
  // ignores case.
  const bool all = appName.isEmpty() || appName == u"*";
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  for (const OdResBufPtr& group : m_extra->xdata) {
    if (!all && group->getString().iCompare(appName) != 0) {
      continue;
    }
    // Groups are copied before they are linked, because linking the stored chains would merge them
    // for good.
    OdResBufPtr copy = group->copyChain();
    if (!head) {
      head = copy;
    } else {
      tail->setNext(copy);
    }
    tail = copy->last().get();
    if (!all) {
      break;
    }
  }
  return head;
}

void OdDbObject::setXData(const OdResBuf* chain) {
  KIT_FAULT_POINT("OdDbObject::setXData");
  const std::vector<XDataGroup> groups = splitXData(chain);
  // All names are checked before anything is stored, so one unregistered application rejects the
  // whole chain. Without a database there is no table to ask and the check is skipped.
  if (OdDbDatabase* db = database()) {
    OdSmartPtr<OdDbSymbolTable> apps = OdDbSymbolTable::cast(db->getRegAppTableId().openObject());
    for (const XDataGroup& group : groups) {
      if (!apps || !apps->has(group.app)) {
        throw OdError(eRegappIdNotFound, OdString().format(u"Application %ls is not registered", group.app.c_str()));
      }
    }
  }
  setXDataUnchecked(chain);
}

void OdDbObject::setXDataUnchecked(const OdResBuf* chain) {
  // The structure is checked here again, as this method can be called without setXData; only
  // registration goes unchecked.
  const std::vector<XDataGroup> groups = splitXData(chain);
  if (groups.empty()) {
    return;
  }
  if (!m_extra) {
    m_extra = std::make_unique<OdDbObjectExtra>();
  }
  std::vector<OdResBufPtr>& stored = m_extra->xdata;
  for (const XDataGroup& group : groups) {
    auto same = std::find_if(stored.begin(), stored.end(),
                             [&group](const OdResBufPtr& old) { return old->getString().iCompare(group.app) == 0; });
    // A name without items deletes that application's data, while applications absent from the
    // chain keep theirs. If a chain names one application twice, the later group wins.
    if (!group.hasItems) {
      if (same != stored.end()) {
        stored.erase(same);
      }
    } else if (same != stored.end()) {
      *same = copyGroup(group.head);
    } else {
      stored.push_back(copyGroup(group.head));
    }
  }
}

OdArray<OdString> OdDbObject::xDataApplications() const {
  OdArray<OdString> names;
  if (m_extra) {
    for (const OdResBufPtr& group : m_extra->xdata) {
      names.append(group->getString());
    }
  }
  return names;
}

bool OdDbObject::createExtensionDictionary() {
  // An erased dictionary counts as none, so a new one takes its place.
  if (!m_extensionDictionary.isNull() && !m_extensionDictionary.isErased()) {
    return false;
  }
  OdDbDatabase* db = database();
  if (!db) {
    throw OdError(eInvalidInput, u"An extension dictionary needs a resident object");
  }
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  dictionary->setTreatElementsAsHard(true);
  // This object becomes the owner, which is why it must already be resident.
  m_extensionDictionary = db->addOdDbObject(dictionary, objectId());
  return true;
}

bool OdDbObject::releaseExtensionDictionary() {
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(m_extensionDictionary.openObject());
  // Only an empty dictionary is released; one with entries stays and the result is false.
  if (!dictionary || dictionary->numEntries() != 0) {
    return false;
  }
  dictionary->erase();
  m_extensionDictionary = OdDbObjectId();
  return true;
}

void OdDbObject::addPersistentReactor(OdDbObjectId id) {
  if (id.isNull() || hasPersistentReactor(id)) {
    return;
  }
  if (!m_extra) {
    m_extra = std::make_unique<OdDbObjectExtra>();
  }
  m_extra->reactors.push_back(id);
}

void OdDbObject::removePersistentReactor(OdDbObjectId id) {
  if (m_extra) {
    std::erase(m_extra->reactors, id);
  }
}

bool OdDbObject::hasPersistentReactor(OdDbObjectId id) const {
  return m_extra && std::find(m_extra->reactors.begin(), m_extra->reactors.end(), id) != m_extra->reactors.end();
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
  OdDbObjectIdArray ids;
  if (m_extra) {
    for (const OdDbObjectId& id : m_extra->reactors) {
      ids.append(id);
    }
  }
  return ids;
}
