#pragma once
// The help window: the demo movie of a drag along the taskbar above a text that explains the
// steps and the list window. Made once at start-up and shown modally by the Help commands, F1
// and, after a first run that asked for the demo, by the main window's help timer.
#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/MoviePlayer.h"
#include "ui/ScrollBars.h"
#include "ui/StdCtrls.h"

class TFHelp : public TForm {
public:
    explicit TFHelp(TComponent* AOwner);
    ~TFHelp() override;

    TButton* TeButton1;
    TScrollBox* TeScrollBox1;
    // The demo movie's player.
    TMoviePlayer* ShockwaveFlashEx1;
    // The texts inside the scroll box, from top to bottom.
    std::vector<TLabel*> Texts;

    // Hands the player the movie afresh at every showing.
    void FormShow(TObject* Sender);
    // A closed window's movie stops: the program waits in the tray without waking for it.
    void FormHide(TObject* Sender);
};

extern TFHelp* FHelp;

// The folder of the running program file, with a trailing backslash.
std::string ProgramFolder();
// The demo movie beside the program, whatever the current directory.
std::string HelpMoviePath();
