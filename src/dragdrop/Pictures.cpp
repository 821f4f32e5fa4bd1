/*
 * Finds a built-in picture by name in a table that a null name ends.
 */
#include "dragdrop/Pictures.h"

TBitmap LoadPicture(const std::string& name)
{
    TBitmap picture;
    for (const TPictureData* p = PictureData; p->Name; ++p)
        if (name == p->Name) {
            picture.LoadFromBmp(p->Bytes, p->Size);
            break;
        }
    return picture;
}
