// Attaching a temporary command to the current view record of its document as object reactor, and
// the test of the record close it listens for.
#pragma once

class KcDbObject;
class KcDbObjectReactor;
class KvDocBase;

namespace KvViewRecordReactors {

//! Opens the document's current viewport record for write and adds / removes `reactor`; false when
//! the record does not open.
bool Attach(KvDocBase* doc, KcDbObjectReactor* reactor);
bool Detach(KvDocBase* doc, KcDbObjectReactor* reactor);
//! `object` is a view record that was open for write.
bool IsViewRecordWritten(const KcDbObject* object);

}  // namespace KvViewRecordReactors
