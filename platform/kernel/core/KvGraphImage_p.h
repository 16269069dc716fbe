// Private: deletes an image owned by an image unit (GDI+ on Windows, the shim natively).
#pragma once

namespace Gdiplus {
class Image;
}

void KvDeleteGraphImage(Gdiplus::Image* image);
