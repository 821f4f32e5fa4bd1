#pragma once
// What the hook library and its clients agree on: the hook kinds, the result codes of the
// exports and their texts, and the exports' signatures.
#include "platform/Types.h"

// The exports use the standard Windows calling convention; a native test build has only one.
#if defined(__i386__)
#define KIV_HOOK_STDCALL __attribute__((stdcall))
#else
#define KIV_HOOK_STDCALL
#endif

// Hook kinds; their names appear in the names of the library's kernel objects.
constexpr int HookKindShell = 0;
constexpr int HookKindKeyboard = 1;
constexpr int HookKindMouse = 2;
constexpr int HookKindCBT = 3;
constexpr int HookKindCount = 4;

extern const char* const HookKindNames[HookKindCount];

// Results of the exports: 0 success, positive a Windows error code, negative one of these.
constexpr int HookErrorNone = 0;
constexpr int HookErrorMissingExports = -1; // the client's loader, never the library
constexpr int HookErrorAlreadyRegistered = -2;
constexpr int HookErrorNotRegistered = -3;
constexpr int HookErrorTooManyReceivers = -4;
constexpr int HookErrorHookInstalled = -5;
constexpr int HookErrorInvalidKind = -6; // a hook kind outside 0 to 3
constexpr int HookErrorLowest = HookErrorInvalidKind;

// The fixed text of a code from HookErrorLowest to 0; nullptr for any other code.
const char* HookErrorMessage(int code);

using TAttachReceiverProc = int(KIV_HOOK_STDCALL*)(plat::BYTE HookKind, plat::HWND Receiver, plat::BYTE Synchronous);
using TDetachReceiverProc = int(KIV_HOOK_STDCALL*)(plat::BYTE HookKind, plat::HWND Receiver);
using TLastErrorProc = int(KIV_HOOK_STDCALL*)();
