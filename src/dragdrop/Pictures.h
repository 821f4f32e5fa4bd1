#pragma once
// The program's own pictures (src/dragdrop/pictures), built into the program. They live with the
// drop balloon, the lowest unit that shows any; the windows above take theirs from here too.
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
