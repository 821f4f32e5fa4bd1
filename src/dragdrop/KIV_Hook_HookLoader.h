#pragma once
// Loads the hook library once for the whole process and binds its exports; turns its result
// codes into text.
#include <string>

#include "hooklib/KIV_Hook_HookCommon.h"
#include "platform/Types.h"

// Empty or zero when the program starts and after the last unload.
extern plat::HMODULE HookLibrary;
extern int HookLibraryRefs;
extern TAttachReceiverProc AttachReceiverProc;
extern TDetachReceiverProc DetachReceiverProc;
extern TLastErrorProc LastErrorProc;

// 0 on success, HookErrorMissingExports, or the Windows error code of the failed load. Every
// success must be matched by one UnloadHookDLL.
int LoadHookDLL(const std::string& FileName);
void UnloadHookDLL();
std::string HookErrorText(int Code);
