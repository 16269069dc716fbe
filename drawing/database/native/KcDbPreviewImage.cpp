// Without a graphics device there is no bitmap to take a preview from: the database keeps none.
#include "drawing/database/KcDbDatabaseImp.h"

void KcDbDatabaseImp::SetPrvViewImageDataFromBitmap(HBITMAP) { freePreview(); }
