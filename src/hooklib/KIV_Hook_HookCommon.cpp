#include "hooklib/KIV_Hook_HookCommon.h"

const char* const HookKindNames[HookKindCount] = { "SHELL", "KEYBOARD", "MOUSE", "CBT" };

const char* HookErrorMessage(int code)
{
    switch (code) {
    case HookErrorNone:
        return "No error.";
    case HookErrorMissingExports:
        return "DLL doesn't export all required functions.";
    case HookErrorAlreadyRegistered:
        return "Receiver already registered.";
    case HookErrorNotRegistered:
        return "Receiver not registered.";
    case HookErrorTooManyReceivers:
        return "Too many receivers.";
    case HookErrorHookInstalled:
        return "System hook already installed.";
    case HookErrorInvalidKind:
        return "Invalid hook kind.";
    default:
        return nullptr;
    }
}
