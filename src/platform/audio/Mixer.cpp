/*
 * Mixes voices into float samples on the calling thread while one worker thread renders recipes.
 * prepare() queues a job and starts the worker on first use, render() fills the sound's slot, and
 * mix() hands filled slots to voices still waiting for them. One mutex guards queue, slots and
 * voices; mix() holds it throughout, but the worker lets go of it while rendering.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

namespace hl {

namespace {
// Headroom for a few voices at full gain before the limiter has to work.
constexpr float kMaster = 0.7f;
constexpr float kCeiling = 0.95f;
} // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

Mixer::~Mixer() {
    {
        // Set under the lock, or the worker could check the flag, miss the notification and then
        // sleep for good.
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    jobAdded_.notify_all();
    // The worker uses this object's members, so it must end before they go. A render in progress
    // is finished first.
    if (renderer_.joinable()) renderer_.join();
}

void Mixer::prepare(SoundId sound, std::string_view, const SoundRecipe& recipe) {
    if (sound == 0) return;
    std::lock_guard lock(mutex_);
    if (sounds_.size() < sound) sounds_.resize(sound);
    // Voices started from now on wait for the new samples; those already playing hold the old ones
    // by shared pointer.
    sounds_[sound - 1] = nullptr;
    jobs_.push_back({sound, recipe});
    if (!renderer_.joinable()) renderer_ = std::thread([this] { render(); });
    jobAdded_.notify_one();
}

void Mixer::render() {
    std::unique_lock lock(mutex_);
    for (;;) {
        jobAdded_.wait(lock, [this] { return quitting_ || !jobs_.empty(); });
        if (quitting_) return;
        // The emptied job stays at the front until its samples are ready, so ready() does not
        // report true too early.
        Job job = std::move(jobs_.front());
        lock.unlock();
        // Rendered outside the lock: the device keeps mixing meanwhile.
        auto samples = std::make_shared<const std::vector<float>>(renderSound(job.recipe, sampleRate_));
        lock.lock();
        jobs_.pop_front();
        sounds_[job.sound - 1] = std::move(samples);
    }
}

bool Mixer::ready() const {
    std::lock_guard lock(mutex_);
    return jobs_.empty();
}

void Mixer::start(VoiceId voice, SoundId sound, AudioGroup group, float gain, bool loop) {
    std::lock_guard lock(mutex_);
    if (sound == 0 || sound > sounds_.size()) return;
    voices_.push_back({voice, sound, sounds_[sound - 1], 0, group, gain, loop});
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // Only marks the voice: mix() fades it out and then removes it, since a cut in mid-wave would
    // click.
    for (Voice& v : voices_)
        if (v.id == voice) v.stopping = true;
}

void Mixer::setGroupGain(AudioGroup group, float gain) {
    std::lock_guard lock(mutex_);
    groupTarget_[static_cast<size_t>(group)] = gain;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

float Mixer::limiterGain() const {
    std::lock_guard lock(mutex_);
    return limiter_;
}

void Mixer::mix(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    const auto total = static_cast<size_t>(std::max(frames, 0)) * static_cast<size_t>(std::max(channels, 1));
    std::fill(out, out + total, 0.f);
    // The buffer is already silent, and positions and fades are untouched, so voices go on from
    // here after a pause.
    if (paused_ || frames <= 0 || channels <= 0) return;
    for (Voice& v : voices_)
        if (!v.samples && v.sound <= sounds_.size()) v.samples = sounds_[v.sound - 1];
    const float rate = static_cast<float>(sampleRate_);
    // These are steps per sample. At 44100 Hz `fadeStep` is 1 / 220.5, so a fade takes about 221
    // samples.
    const float smooth = 1 - std::exp(-1 / (0.01f * rate));  // group gains glide over ~10 ms
    const float fadeStep = 1 / (0.005f * rate);              // a stopped voice fades in 5 ms
    const float release = 1 - std::exp(-1 / (0.15f * rate)); // the limiter lets go over ~150 ms
    for (int f = 0; f < frames; ++f) {
        for (int g = 0; g < kAudioGroupCount; ++g)
            groupGain_[g] += smooth * (groupTarget_[g] - groupGain_[g]);
        float sum = 0;
        for (Voice& v : voices_) {
            // Until its samples arrive a voice keeps position 0, so it will play from the
            // beginning. Stopped before that, it has nothing to fade and ends at once.
            if (!v.samples) {
                if (v.stopping) v.fade = 0;
                continue;
            }
            const std::vector<float>& s = *v.samples;
            // Ended earlier in this buffer; removal waits until the loops are done.
            if (v.position >= s.size()) continue;
            if (v.stopping) v.fade = std::max(0.f, v.fade - fadeStep);
            sum += s[v.position] * v.gain * v.fade * groupGain_[static_cast<size_t>(v.group)];
            if (++v.position >= s.size() && v.loop) v.position = 0;
        }
        sum *= kMaster;
        // Instant attack, slow release: the gain drops at once to keep this sample under the
        // ceiling and recovers gently.
        limiter_ += release * (1 - limiter_);
        // A sum of 1.9 at gain 1 needs 0.95 / 1.9, so the gain falls to 0.5 and the sample comes
        // out at 0.95.
        if (std::abs(sum) * limiter_ > kCeiling) limiter_ = kCeiling / std::abs(sum);
        const float sample = std::clamp(sum * limiter_, -1.f, 1.f);
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = sample;
    }
    // A loop's position has already wrapped to 0, so the length test does not remove it while it
    // has samples.
    std::erase_if(voices_, [](const Voice& v) {
        return v.fade <= 0 || (v.samples && v.position >= v.samples->size());
    });
}

} // namespace hl
