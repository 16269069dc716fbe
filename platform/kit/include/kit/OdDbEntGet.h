// Group chains of whole objects: an object's DXF groups as a result-buffer chain (oddbEntGet) and such a
// chain read back into the object (oddbEntMod).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdResBuf.h"
#include "kit/OdResult.h"
#include "kit/OdString.h"

//! The object's groups: −1 its id, then its groups as the DXF writer of the database's version writes
//! them (0 type name, 5 handle, the reactors and extension dictionary, 330 owner, the subclass markers
//! and fields; points as one node of code 10 and the like, references as ids), then, when any application
//! whose name matches `appPattern` has data on it, −3 followed by that data. `appPattern`: "*" every
//! application, "" none, otherwise names with "*" (any run) and "?" (one character), ignoring case.
//! Null when the id opens no object. Throws OdError when the object has no DXF form.
KVKITDB_API OdResBufPtr oddbEntGet(OdDbObjectId id, const OdString& appPattern = OdString());

//! Reads a chain as oddbEntGet gives it back into the object through the DXF reader: fields missing
//! from the chain take their defaults, references are looked up in the object's database, record and
//! layout names are taken without their checks; every application of the chain after −3 has its
//! extended data replaced (an application without items loses it), others keep theirs. The −1 node may
//! be left out; naming another object it is refused. eNotThatKindOfClass when the chain names another
//! class, eNotImplementedYet for the kinds read with their sequences (polylines, meshes); eOk on success.
KVKITDB_API OdResult oddbEntMod(OdDbObjectId id, const OdResBuf* chain);

//! Whether an application name matches a pattern of oddbEntGet ("*" every name, "" none).
KVKITDB_API bool oddbAppNameMatches(const OdString& name, const OdString& pattern);
