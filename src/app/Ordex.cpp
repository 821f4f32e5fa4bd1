/*
 * Runs the program in order: InitializeUnits, then StartOrdex, which turns away systems from
 * osWin311 to osWin2000 and creates the main, balloon and help forms in that order.
 * Application->Run happens only when StartOrdex succeeded, FinalizeUnits runs either way, and the
 * exit code is always 0.
 */
#include "app/Ordex.h"

#include "ui/Forms.h"
#include "app/InfoDirs.h"
#include "platform/Os.h"
#include "platform/ShellConsts.h"
#include "dragdrop/TaskBallon.h"
#include "app/Help.h"
#include "app/TaskMain.h"
#include "app/loader_hook.h"

using namespace plat;

void InitializeUnits()
{
    InfoDirsInitialization();
    CreateApplication();
    TaskMainInitialization();
    TaskBallonInitialization();
    ImagesHook = TImagesHook();
}

void FinalizeUnits()
{
    DestroyApplication();
    TaskMainFinalization();
    InfoDirsFinalization();
}

bool StartOrdex()
{
    if (InfoDir->OSVersion >= osWin311 && InfoDir->OSVersion <= osWin2000) {
        Os().MessageBoxW(
            0, "Sorry, this program can only be run on Windows XP or higher.", ProgramName, MB_ICONWARNING | MB_OK);
        return false;
    }
    try {
        Application->SetTitle(ProgramName);
        Application->CreateForm(fTaskBarMain);
        Application->CreateForm(FTaskBarBallon);
        Application->CreateForm(FHelp);
    } catch (const Exception& E) {
        // A form that fails to create is reported here, and false skips the message loop.
        Application->ShowException(E);
        return false;
    }
    return true;
}

int RunOrdex()
{
    InitializeUnits();
    if (StartOrdex())
        Application->Run();
    FinalizeUnits();
    return 0;
}
