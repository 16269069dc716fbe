// SignatureFunctions: the definitions of what SignatureFunctions.h declares (described there).
#include "plugins/showcase/SignatureFunctions.h"

#include "plugins/showcase/CCN.h"
#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvResultList.h"

namespace Showcase {
namespace {

constexpr XCHAR kCommand[] = u"Showcase_ImpQmCommand";
constexpr int kStringCode = 5005;

bool ReadFormatAndRole(const KvResbuf* arguments, CString& format, CString& role) {
  return arguments->AtString(0, format) && arguments->AtString(1, role) && !role.IsEmpty() &&
         (format == u"A2" || format == u"A3");
}

}  // namespace

bool PlaceSignature(KvResbuf* arguments, KvResbuf* /*result*/) {
  CString format, role, source;
  if (!ReadFormatAndRole(arguments, format, role) || !arguments->AtString(2, source) || source.IsEmpty()) {
    return false;
  }
  resbuf* posted = Kv::kcutBuildList(kStringCode, format.GetString(), kStringCode, role.GetString(), kStringCode,
                                     source.GetString(), 0);
  if (PostWhileCommandRuns(kCommand, posted)) {
    return true;
  }
  return CCN().placeSignature(format, role, source);
}

bool IsHaveSignature(KvResbuf* arguments, KvResbuf* /*result*/) {
  CString format, role;
  return ReadFormatAndRole(arguments, format, role) && CCN().hasSignature(format, role);
}

bool EraseSignature(KvResbuf* arguments, KvResbuf* /*result*/) {
  CString format, role;
  return ReadFormatAndRole(arguments, format, role) && CCN().eraseSignature(format, role);
}

void PlaceSignatureCommand() {
  const resbuf* item = Kv::kcedGetArgs();
  CString strings[3];
  for (CString& text : strings) {
    if (item == nullptr || item->restype != kStringCode || item->resval.rstring == nullptr) {
      return;
    }
    text = item->resval.rstring;
    item = item->rbnext;
  }
  CCN().placeSignature(strings[0], strings[1], strings[2]);
}

}  // namespace Showcase
