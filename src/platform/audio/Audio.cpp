/*
 * Decides which sounds play and keeps count of them, while a replaceable backend makes them heard.
 * play() takes a request through the pause, mute, rate and voice limits before it records and
 * starts a voice; advance(), called from an end-of-frame hook, moves the clock by real time and
 * drops voices whose end has passed. Voices stay in starting order, which makeRoom() relies on to
 * find the oldest.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <limits>

#include "platform/audio/RecordingAudio.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace hl {

Audio::Audio() = default;
Audio::~Audio() = default;

Audio& Audio::of(World& world) {
    Audio& a = world.statics<Audio>();
    if (!a.world_) a.attach(world);
    return a;
}

Audio& audio() {
    return Audio::of(World::current());
}

void Audio::attach(World& world) {
    world_ = &world;
    backend_ = std::make_unique<RecordingAudio>(world);
    // Sounds run in real time: a game slowed or stopped (the upgrade scene) still sounds. They
    // hold while the app is away or a full-screen ad plays; the pause panel lets them ring out.
    // After the services' own end-of-frame look at the ad on screen.
    SystemHooks hooks;
    hooks.order = HookOrder::Late;
    // `ad` lives in the lambda and remembers, from frame to frame, the state last passed on.
    hooks.endOfFrame = [&world, ad = false]() mutable {
        // Looked up on each call instead of captured, so the hook does nothing when the world
        // holds no Audio.
        Audio* a = world.staticsIfAny<Audio>();
        if (!a) return;
        const Time& t = world.time();
        // Told only on a change: this runs every frame.
        if (ad != t.pausedFor(PauseReason::Ad)) a->setPaused("ad", ad = !ad);
        a->advance(t.unscaledDeltaTime);
    };
    world.addHooks(std::move(hooks));
    // At once, not at the next frame: no frames run while the app is away.
    Services& services = Services::of(world);
    services.appPauseChanged.add([&world](bool away) {
        if (Audio* a = world.staticsIfAny<Audio>()) a->setPaused("app", away);
    });
    // Covers an app that is already away when the audio is first used.
    if (services.appPaused()) setPaused("app", true);
}

SoundId Audio::addSound(std::string name, SoundRecipe recipe) {
    // A known name keeps its id, so ids that callers hold now play the new recipe. A new name gets
    // its index plus 1, which leaves 0 free to mean no sound.
    SoundId id = soundId(name);
    if (id == 0) {
        sounds_.push_back({});
        id = static_cast<SoundId>(sounds_.size());
    }
    SoundEntry& entry = sounds_[id - 1];
    entry.name = std::move(name);
    entry.recipe = std::move(recipe);
    entry.length = entry.recipe.length();
    backend_->prepare(id, entry.name, entry.recipe);
    return id;
}

SoundId Audio::soundId(std::string_view name) const {
    for (size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].name == name) return static_cast<SoundId>(i + 1);
    return 0;
}

VoiceId Audio::play(SoundId sound, const PlayOptions& options) {
    if (sound == 0 || sound > sounds_.size() || paused()) return 0;
    if (groups_[index(options.group)].muted || options.volume <= 0) return 0;
    SoundEntry& entry = sounds_[sound - 1];
    // `lastStart` begins far in the past, so a first start passes. With an interval of 0.1 s and a
    // start at 5.0, one at 5.05 is dropped.
    if (clock_ - entry.lastStart < options.minInterval) return 0;
    // The last check, because it may stop another voice: a start refused above must not cost one.
    if (!makeRoom(sound, options)) return 0;
    entry.lastStart = clock_;
    const VoiceId id = nextVoice_++;
    // A loop ends at infinity, so advance() does not retire it and the search for a free voice
    // under the cap passes it over.
    voices_.push_back({id, sound, options.group, clock_,
                       options.loop ? std::numeric_limits<double>::infinity() : clock_ + entry.length,
                       options.priority});
    peakVoices_ = std::max(peakVoices_, activeVoices());
    backend_->start(id, sound, options.group, std::min(options.volume, 1.f), options.loop);
    return id;
}

bool Audio::makeRoom(SoundId sound, const PlayOptions& options) {
    // The same sound many times over is noise: its oldest voice gives way.
    int same = 0;
    for (const Voice& v : voices_)
        same += v.sound == sound;
    // A limit below 1 counts as 1. With 4 allowed and 4 playing, the oldest goes and the new voice
    // makes 4 again.
    if (same >= std::max(options.maxInstances, 1)) {
        for (size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].sound == sound) {
                backend_->stop(voices_[i].id);
                retire(i);
                break;
            }
    }
    if (activeVoices() < voiceCap_) return true;
    // Front to back is oldest first. For a start of priority 0 against clips of priority 1, 0 and
    // 0, the second is taken.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].priority <= options.priority &&
            voices_[i].ends != std::numeric_limits<double>::infinity()) {
            backend_->stop(voices_[i].id);
            retire(i);
            return true;
        }
    return false;
}

void Audio::retire(size_t voiceIndex) {
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(voiceIndex));
}

void Audio::stop(VoiceId voice) {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == voice) {
            backend_->stop(voice);
            retire(i);
            return;
        }
}

void Audio::stopAll() {
    for (const Voice& v : voices_)
        backend_->stop(v.id);
    voices_.clear();
}

bool Audio::playing(VoiceId voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void Audio::applyGroup(AudioGroup group) {
    const Group& g = groups_[index(group)];
    // The mute overrides the volume without overwriting it, so unmuting brings back the last level
    // set.
    backend_->setGroupGain(group, g.muted ? 0.f : g.volume);
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
    groups_[index(group)].volume = std::clamp(volume, 0.f, 1.f);
    applyGroup(group);
}

void Audio::setGroupMuted(AudioGroup group, bool muted) {
    Group& g = groups_[index(group)];
    if (g.muted == muted) return;
    g.muted = muted;
    applyGroup(group);
    // Unmuting restores the gain only; voices the mute ended, loops among them, need a new play().
    if (!muted) return;
    // Runs backwards because retire() moves the later voices down, and a forward loop would skip
    // one.
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].group == group) {
            backend_->stop(voices_[i].id);
            retire(i);
        }
}

void Audio::setPaused(std::string_view reason, bool paused) {
    const bool before = this->paused();
    if (paused)
        pauseReasons_.emplace(reason);
    else if (auto it = pauseReasons_.find(reason); it != pauseReasons_.end())
        pauseReasons_.erase(it);
    // With "app" and "ad" both held, dropping one leaves the audio paused, so the backend is not
    // told.
    if (before != this->paused()) backend_->setPaused(this->paused());
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (const Voice& v : voices_)
        backend_->stop(v.id);
    voices_.clear();
    backend_ = std::move(backend);
    // The new backend has none of this yet. It gets the sounds under their existing ids, then the
    // group gains and the pause, so it takes over in the present state; the voices stopped above
    // do not resume.
    for (size_t i = 0; i < sounds_.size(); ++i)
        backend_->prepare(static_cast<SoundId>(i + 1), sounds_[i].name, sounds_[i].recipe);
    for (int g = 0; g < kAudioGroupCount; ++g)
        applyGroup(static_cast<AudioGroup>(g));
    backend_->setPaused(paused());
}

RecordingAudio* Audio::recording() {
    return dynamic_cast<RecordingAudio*>(backend_.get());
}

void Audio::advance(float realSeconds) {
    if (paused() || realSeconds <= 0) return;
    clock_ += realSeconds;
    // No stop() is sent, since a voice that does not loop ends by itself in the backend.
    std::erase_if(voices_, [&](const Voice& v) { return v.ends <= clock_; });
}

} // namespace hl
