// The window's sound device: what the engine plays reaches SDL's output, here SDL's own disk
// driver, which writes the device's stream to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/window/SdlAudio.h"
#include "platform/audio/SoundRecipe.h"
#include "support/TempDir.h"

namespace {

// Reads the file as raw floats in the machine's own byte order. Bytes left over at the end are
// dropped, so 10 bytes give 2 samples, and a file that cannot be opened gives none.
std::vector<float> samplesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

TEST(SdlAudio, APlayedSoundReachesTheDevice) {
    hl::testing::TempDir dir;
    const std::string file = dir.file("device.raw");
    // SDL picks its driver when audio is opened, so these must be set before openSdlAudio.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1); // ms between blocks: quicker than real time
    {
        std::string error;
        std::unique_ptr<hl::AudioBackend> device = hl::openSdlAudio(&error);
        ASSERT_TRUE(device) << error;
        hl::SoundRecipe tone;
        tone.loopLength = 0.5f;
        tone.tones.push_back({.duration = 0.5f, .frequency = 330, .attack = 0, .release = 0});
        device->prepare(1, "tone", tone);
        device->start(1, 1, hl::AudioGroup::Music, 1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The device went out of scope above, so it is closed before its file is read.
    unsetenv("SDL_AUDIODRIVER");
    const std::vector<float> stream = samplesIn(file);
    // That many floats are 22050 stereo frames, or 0.5 s of sound, more than the 0.3 s slept,
    // which the shortened block delay makes possible. It also guards the indexing from the end
    // below.
    ASSERT_GT(stream.size(), 44100u) << "stereo floats at 44.1 kHz";
    float peak = 0;
    for (float s : stream)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.95f) << "under the limiter's ceiling";
    EXPECT_EQ(stream[stream.size() - 2], stream[stream.size() - 1]) << "the mono mix in both channels";
}

} // namespace
