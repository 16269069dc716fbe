// Code-page conversion of drawing text: descriptions of $DWGCODEPAGE values and conversion between
// 8-bit text and UTF-16. Characters a page lacks are written as "\U+XXXX" escapes; reading decodes
// "\U+XXXX" and "\M+nXXXX" escapes.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdAnsiString.h"
#include "kit/OdCodePage.h"
#include "kit/OdResult.h"
#include "kit/OdString.h"

class KVKITCORE_API OdCharMapper {
 public:
  //! The lower-case description ("ansi_936"); eInvalidInput (and "") for an id outside the table.
  static OdResult codepageIdToDesc(OdCodePageId id, OdString& desc);
  //! The id of a description (case-insensitive); an unknown one answers eInvalidInput and CP_UNDEFINED.
  static OdResult codepageDescToId(const OdString& desc, OdCodePageId& id);
  static OdString multiByteToWide(OdCodePageId codePage, const OdAnsiString& bytes);
  static OdAnsiString wideToMultiByte(OdCodePageId codePage, const OdString& text);
};
