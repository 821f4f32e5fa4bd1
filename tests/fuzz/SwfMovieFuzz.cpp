// The movie reader over any bytes: it fails, or gives a movie of the header's version within
// its limits, each frame's display list in depth order.
#include "fuzz/FuzzInput.h"
#include "ui/SwfMovie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<TSwfMovie> movie = ParseSwf(data, size);
    if (!movie)
        return 0;
    FUZZ_CHECK(size <= SwfMaxFileSize && movie->Version == data[3]);
    std::size_t placements = 0;
    for (const TSwfFrame& frame : movie->Frames) {
        placements += frame.size();
        for (std::size_t i = 0; i < frame.size(); ++i) {
            if (i > 0)
                FUZZ_CHECK(frame[i - 1].Depth < frame[i].Depth);
            // Any matrix over any defined point: the sanitizers watch the arithmetic.
            auto shape = movie->Shapes.find(frame[i].CharacterId);
            if (shape != movie->Shapes.end() && !shape->second.Paths.empty() && !shape->second.Paths[0].Points.empty())
                frame[i].Matrix.Apply(shape->second.Paths[0].Points[0]);
        }
    }
    FUZZ_CHECK(placements <= SwfMaxPlacements);
    return 0;
}
