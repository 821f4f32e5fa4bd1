#pragma once
// The program's own pictures (src/app/pictures), built into the program.
#include <string>

#include "ui/Graphics.h"

struct TPictureData {
    const char* Name;
    const unsigned char* Bytes;
    unsigned long Size;
};
extern const TPictureData PictureData[];

// The picture of that name, transparent where it is; empty when there is none.
TBitmap LoadPicture(const std::string& name);
