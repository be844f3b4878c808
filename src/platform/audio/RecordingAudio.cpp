/*
 * Keeps a bounded log of plays instead of making sound: prepare() files each name under its id,
 * start() looks that name up and stamps the play with the world's clocks, and count() searches the
 * plays still kept.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

#include "platform/core/World.h"

namespace hl {

void RecordingAudio::prepare(SoundId sound, std::string_view name, const SoundRecipe&) {
    if (sound == 0) return;
    if (names_.size() < sound) names_.resize(sound);
    names_[sound - 1] = std::string(name);
}

void RecordingAudio::start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) {
    ++playCount_;
    if (keep_ == 0) return;
    // The oldest play makes room: with keep_ at 3, a fourth start leaves plays 2 to 4 while
    // playCount_ reads 4.
    if (plays_.size() >= keep_) plays_.pop_front();
    const Time& t = world_.time();
    AudioPlay play;
    play.sound = sound >= 1 && sound <= names_.size() ? names_[sound - 1] : std::string();
    play.group = group;
    play.voice = voice;
    play.gain = gain;
    // Fixed here, so a later setGroupGain() leaves recorded volumes as they were.
    play.volume = gain * groupGain(group);
    play.loop = loop;
    play.gameTime = t.time;
    play.realTime = t.unscaledTime;
    play.frame = t.frameCount;
    plays_.push_back(std::move(play));
}

void RecordingAudio::stop(VoiceId) {}

void RecordingAudio::setGroupGain(AudioGroup group, float gain) {
    groupGain_[static_cast<size_t>(group)] = gain;
}

int RecordingAudio::count(std::string_view sound) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.sound == sound; }));
}

} // namespace hl
