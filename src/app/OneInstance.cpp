/*
 * Keeps one instance per program file name. On loading, the component creates a mutex named after
 * the file; when the mutex already existed, it fires ApplicationExists, then either ends the
 * application (telling the user first if asked to) or only shows a warning box. The instance that
 * created the mutex closes it on destruction, while a later instance may bring the earlier one's
 * window forward instead. The application title is saved at load time because RaiseInstance
 * searches for the other instance's window by that title.
 */
#include "app/OneInstance.h"

#include "ui/Forms.h"
#include "platform/Os.h"
#include "platform/ShellConsts.h"

using namespace plat;

namespace {
const char ExistsNotice[] = "Another instance of this application appears to be running. You must \r\n"
                            "close any previous instances before continuing. ";
const char ExistsBoxText[] = "Another instance of this application appears to be running!";
} // namespace

TOneInstance::TOneInstance(TComponent* AOwner)
    : TComponent(AOwner)
{
    // Throws when the owner already holds another TOneInstance.
    if (AOwner)
        for (TComponent* c : AOwner->Components())
            if (c != this && dynamic_cast<TOneInstance*>(c))
                throw EOneInstance("OneInstance component duplicated in " + AOwner->Name);
}

// Keeps only the part after the last backslash, slash or colon, e.g. "C:\Tools\app.exe" gives
// "app.exe", so copies of the same file name in different folders share one mutex.
std::string TOneInstance::MutexName() const
{
    std::string path = Os().GetModuleFileNameW(0);
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TOneInstance::ReportError(const std::string& prefix, const Exception& E)
{
    EOneInstance report(prefix + " An Exception was raised " + "with the message : " + E.Message);
    Application->HandleException(this, report);
}

bool TOneInstance::MutexExists()
{
    // Created and asked in one step: a look first and a create afterwards let two starts at once
    // both find nothing and both run.
    try {
        FMutex = Os().CreateMutexW(FALSE, MutexName().c_str());
        if (!FMutex)
            RaiseLastOSError();
        // Only the creator keeps the handle; a later instance closes its handle at once and
        // reports another instance.
        if (Os().GetLastError() != ERROR_ALREADY_EXISTS) {
            FOwnsMutex = true;
            return false;
        }
        Os().CloseHandle(FMutex);
        FMutex = 0;
        return true;
    } catch (const Exception& E) {
        ReportError("Unable to create Mutex!", E);
        // When the mutex cannot be made, the failure is reported and the program runs as if it
        // were alone.
        return false;
    }
}

void TOneInstance::Loaded()
{
    // Saved before the check, because the warning box and RaiseInstance both need the title.
    FTitle = Application ? Application->Title() : std::string();
    if (!MutexExists())
        return;
    if (ApplicationExists)
        ApplicationExists(this);
    if (Terminate) {
        if (InformUser)
            Application->HandleException(this, EOneInstance(ExistsNotice));
        // The notice goes through the application's exception handler before the application is
        // told to terminate.
        Application->Terminate();
    } else if (InformUser) {
        Os().MessageBoxW(0, ExistsBoxText, FTitle.c_str(), MB_ICONWARNING | MB_OK);
    }
}

TOneInstance::~TOneInstance()
{
    // The owning instance closes its handle and never raises another window.
    if (FOwnsMutex) {
        try {
            if (!Os().CloseHandle(FMutex))
                RaiseLastOSError();
        } catch (const Exception& E) {
            // The report is skipped once the application object is gone.
            if (Application)
                ReportError("Unable to close Mutex!", E);
        }
        return;
    }
    if (RaisePriorInstance && !FTitle.empty())
        RaiseInstance();
}

void TOneInstance::RaiseInstance()
{
    // The application's own window carries the same title: clear it so the search finds the other.
    if (Application)
        Application->SetTitle("");
    HWND other = Os().FindWindowExW(0, 0, nullptr, FTitle.c_str());
    if (!other)
        return;
    // The last active popup is taken before restoring; when the window has none, the call returns
    // the window itself, so that window is brought forward twice.
    HWND popup = Os().GetLastActivePopup(other);
    if (Os().IsIconic(other))
        Os().ShowWindow(other, SW_RESTORE);
    Os().BringWindowToTop(other);
    if (popup) {
        if (Os().IsIconic(popup))
            Os().ShowWindow(popup, SW_RESTORE);
        Os().BringWindowToTop(popup);
        Os().SetForegroundWindow(popup);
    }
}
