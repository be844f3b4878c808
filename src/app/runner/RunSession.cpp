/*
 * Sets up a world from the run options, feeds it scripted input before each frame, and writes the
 * dump and the save at the end. Failures go through one function that keeps a status and a
 * message, which the caller reads after a false return. The order in start matters: whatever can
 * be refused as bad input is checked before the save is opened.
 */
#include "app/runner/RunSession.h"

#include "app/runner/Dump.h"
#include "app/runner/SaveNotice.h"
#include "app/runner/StoreBridge.h"
#include "platform/services/Services.h"

namespace hl {

// Keeps only the first failure, so a dump that fails after a missing script target replaces
// neither that message nor its status.
bool RunSession::fail(int status, std::string error) {
    if (status_ == 0) {
        status_ = status;
        error_ = std::move(error);
    }
    return false;
}

bool RunSession::start(const RunOptions& options, std::vector<SceneFactory> buildList) {
    options_ = options;
    if (!options.scriptPath.empty()) {
        ParsedScript parsed = loadInputScript(options.scriptPath);
        if (!parsed.ok()) return fail(2, parsed.error);
        player_ = ScriptPlayer(std::move(parsed.script));
    }
    const int sceneCount = static_cast<int>(buildList.size());
    if (options.scene < 0 || options.scene >= sceneCount)
        return fail(2, "--scene " + std::to_string(options.scene) + ": the build list has " +
                           std::to_string(sceneCount) + " scene" + (sceneCount == 1 ? "" : "s"));

    world_.random().seed(options.seed.value_or(1));
    world_.setScreenSize(options.width, options.height);
    world_.setBuildList(std::move(buildList));

    if (std::string error = checkSettings(options.settings, options.saveRules); !error.empty())
        return fail(2, error);
    const OpenStatus opened = openSave(world_, options.savePath, options.saveRules);
    applySettings(world_, options.settings);
    if (options.noAds) Services::of(world_).setAdsSwitchedOff(true);
    // Loaded after the settings are applied, so the first scene already finds them in the store.
    world_.loadSceneNow(options.scene);
    showSaveNotice(world_, saveNoticeText(opened));
    toldNotSaving_ = !saving(opened);
    return true;
}

bool RunSession::beforeFrame(double runnerTime) {
    return beforeFrame(runnerTime, world_.input());
}

bool RunSession::beforeFrame(double runnerTime, Input& into) {
    // Told once per run: a disk that fills up and empties again does not repeat the line.
    if (!toldNotSaving_ && world_.store().writesFailing()) {
        toldNotSaving_ = true;
        showSaveNotice(world_, writeFailureNoticeText());
    }
    if (!player_.play(runnerTime, into, worldTargetResolver(world_))) return fail(1, player_.error());
    return true;
}

bool RunSession::finish(std::uint64_t frames) {
    std::string error;
    bool ok = true;
    if (!options_.dumpPath.empty() && !writeDump(world_, frames, options_.dumpPath, error))
        ok = fail(1, error);
    // Runs even when the dump failed, so a bad dump path does not cost the player their save.
    if (!flushStore(world_, error)) ok = fail(1, error);
    return ok;
}

} // namespace hl
