// OdError crosses the module boundary: thrown inside KvKitCore52 (a DLL on Windows), caught here in the
// test program, by its own type and by std::exception.
#include "kit/OdError.h"

#include "KitTestSupport.h"
#include "kit/OdError_NotThatKindOfClass.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdRxClass.h"
#include "kit/OdRxDictionary.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace {

class ErrorTest : public KitRuntimeTest {};

TEST_F(ErrorTest, KitErrorsAreCaughtInAnotherModule) {
  OdGeMatrix3d singular;
  singular.entry[2][2] = 0.0;
  try {
    singular.invert();
    FAIL() << "must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eSingularMatrix);
    EXPECT_EQ(error.description(), OdString(u"Singular matrix"));
  }

  try {
    odrxDeleteClass(u"KitNoSuchClass");
    FAIL() << "must throw";
  } catch (const std::exception& error) {  // OdError is a std::exception
    EXPECT_STREQ(error.what(), "Key not found");
    EXPECT_EQ(dynamic_cast<const OdError&>(error).code(), eKeyNotFound);
  }

  try {
    OdSmartPtr<OdRxClass> notAClass = OdRxDictionary::createObject();
    FAIL() << "must throw";
  } catch (const OdError& error) {  // the subclass by its base
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
    EXPECT_EQ(std::string(error.what()), "Object of class OdRxDictionary can't be cast to OdRxClass");
  }
}

TEST_F(ErrorTest, DescriptionsOfTheCallersCodes) {
  EXPECT_EQ(OdError(eInvalidLayoutName).description(), OdString(u"Invalid Layout name"));
  EXPECT_EQ(OdError(static_cast<OdResult>(313)).description(), OdString(u"Duplicate key"));
  EXPECT_EQ(odResultDescription(static_cast<OdResult>(9999)), OdString(u"Unknown error 9999"));
  EXPECT_STREQ(OdError(eCantOpenFile, u"Datei \u00fc").what(), "Datei \xc3\xbc");
}

}  // namespace
