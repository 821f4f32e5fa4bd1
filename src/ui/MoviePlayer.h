#pragma once
// A movie player control: it takes a movie file of the SWF subset that ui/SwfMovie.h reads and
// plays it at the movie's frame rate, looping, scaled to show the whole frame centred in the
// control with the movie's background around it. A file that is missing, cut off or not such a
// movie leaves the area empty; nothing is reported.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/ExtCtrls.h"
#include "ui/SwfMovie.h"

class TMoviePlayer : public TCustomControl {
public:
    explicit TMoviePlayer(TComponent* AOwner);

    // The movie's file. Every assignment reads the file afresh and plays from the first frame.
    const std::string& Movie() const { return FMovie; }
    void SetMovie(const std::string& path);
    // Starts again at the first frame after the last; otherwise stops there.
    bool Loop = true;

    // The movie read from the file; nullptr when there is none.
    const TSwfMovie* MovieData() const { return FData ? &*FData : nullptr; }
    bool Playing() const { return FTimer->Enabled(); }
    // Holds the movie at the frame it shows; Play goes on from there.
    void Stop() { FTimer->SetEnabled(false); }
    void Play();
    // The frame shown now, from 0.
    int FrameNum() const { return FFrame; }
    int TotalFrames() const { return FData ? static_cast<int>(FData->Frames.size()) : 0; }
    // The interval between frames, in milliseconds, at the movie's rate.
    unsigned FrameInterval() const { return FTimer->Interval(); }

    void Paint(TCanvas& canvas) override;

private:
    void NextFrame();

    std::string FMovie;
    std::optional<TSwfMovie> FData;
    int FFrame = 0;
    TTimer* FTimer;
};

// A whole file read through the system; false when it is missing, cannot be read, or holds more
// than maxSize bytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxSize);
