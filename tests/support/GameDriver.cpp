/*
 * Turns each test input into a script command stamped with the current runner time and plays it,
 * frame by frame, against a World the driver owns. Input that has its target goes through
 * gesture(), which steps frames until the script player is idle, so an input call also advances
 * the game. stepFrame() is the one place where frames advance: it plays input, runs the world's
 * frame, then raises the count from which runner time is computed.
 */
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include "app/runner/StoreBridge.h"
#include "platform/input/TargetResolvers.h"

namespace hl::testing {

// delta_ reads options_.fps, which holds because options_ is declared before delta_ and members
// are set in that order. The rate must be above zero; 60 gives steps of 1/60 s.
GameDriver::GameDriver(std::vector<SceneFactory> buildList, DriverOptions options)
    : world_(std::make_unique<World>()), options_(std::move(options)), delta_(1.0 / options_.fps) {
    World& w = *world_;
    w.console().setEcho(false);
    // Capture is on before the store opens, so messages logged from then on can reach logLines()
    // and logged().
    w.console().setCapture(true);
    w.random().seed(options_.seed);
    w.setScreenSize(options_.width, options_.height);
    w.time().targetFrameRate = options_.fps;
    w.setBuildList(std::move(buildList));
    if (options_.savePath.empty())
        w.store().openInMemory(options_.saveRules);
    else if (!saving(openSave(w, options_.savePath, options_.saveRules)))
        ADD_FAILURE() << "the save " << options_.savePath << " is not saving";
    // Applied once the store is open and before any scene loads, so a scene's first read already
    // finds these values.
    applySettings(w, options_.settings);
}

GameDriver::~GameDriver() {
    std::string error;
    // The flush runs here because world_ is destroyed only after this body; a failed write fails
    // the test.
    if (!flushStore(*world_, error)) ADD_FAILURE() << error;
}

void GameDriver::loadScene(int index) {
    // A failed ASSERT returns from loadScene() alone, so the calling test carries on without the
    // scene.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, world_->sceneCount()) << "no scene " << index << " in the build list";
    world_->loadSceneNow(index);
}

void GameDriver::stepFrame() {
    // Input goes in before the world's frame so that this same frame sees it. With frames_ at 3
    // and 60 fps the player is given time 0.05.
    if (!player_.play(runnerTime(), world_->input(), worldTargetResolver(*world_))) {
        ADD_FAILURE() << player_.error();
        player_ = ScriptPlayer(); // the failure is reported; later input starts afresh
    }
    world_->frame(static_cast<float>(delta_));
    ++frames_;
}

void GameDriver::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        stepFrame();
}

void GameDriver::stepSeconds(double gameSeconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame:
    // 0.5 s at 60 fps should end after 30 frames, not 31.
    const double end = world_->time().time + gameSeconds - 1e-6;
    double lastTime = world_->time().time;
    int stillFrames = 0, adFrames = 0;
    while (world_->time().time < end) {
        stepFrame();
        const double now = world_->time().time;
        // An ad pauses the game until it closes itself (headless runs close ads after their
        // length); one that never closes is a stall too.
        const bool behindAnAd = world_->time().pausedFor(PauseReason::Ad);
        adFrames = behindAnAd ? adFrames + 1 : 0;
        // A frame behind an ad clears this count, so the two limits never add up; both count
        // frames in a row.
        stillFrames = now > lastTime || behindAnAd ? 0 : stillFrames + 1;
        lastTime = now;
        // At 60 fps this is 60 still frames or 7200 frames behind an ad.
        if (stillFrames >= options_.fps || adFrames >= 120 * options_.fps) {
            ADD_FAILURE() << "stepSeconds(" << gameSeconds << "): game time stands still (time scale "
                          << world_->time().timeScale << (behindAnAd ? ", behind an ad" : "") << ")";
            return;
        }
    }
}

void GameDriver::gesture(ScriptCommand command) {
    // This is the same time the next stepFrame() hands to the player, so the command is due at
    // once.
    command.time = runnerTime();
    player_.add(std::move(command));
    // The frame comes before the idle check, so every gesture runs at least one frame.
    do {
        stepFrame();
    } while (!player_.idle());
}

void GameDriver::tap(Vec2 screen) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Tap;
    c.target = ScriptTarget::at(screen);
    gesture(c);
}

void GameDriver::tapWorld(Vec3 position) {
    std::string why;
    // The point is worked out once, before the tap's first frame; the tap stays there even if the
    // camera moves meanwhile.
    if (auto point = screenPointOfWorld(position, &why))
        tap(*point);
    else
        ADD_FAILURE() << "tapWorld: " << why;
}

void GameDriver::tapObject(std::string_view path) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Tap;
    // The path is passed on by name and looked up by the resolver in stepFrame(), not here.
    c.target = ScriptTarget::object(std::string(path));
    gesture(c);
}

void GameDriver::drag(Vec2 from, Vec2 to, float seconds) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Drag;
    c.target = ScriptTarget::at(from);
    c.to = ScriptTarget::at(to);
    c.seconds = seconds;
    gesture(c);
}

void GameDriver::dragObjects(std::string_view from, std::string_view to, float seconds) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Drag;
    c.target = ScriptTarget::object(std::string(from));
    c.to = ScriptTarget::object(std::string(to));
    c.seconds = seconds;
    gesture(c);
}

void GameDriver::press(Vec2 screen) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Down;
    c.target = ScriptTarget::at(screen);
    gesture(c);
}

void GameDriver::move(Vec2 screen) {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Move;
    c.target = ScriptTarget::at(screen);
    gesture(c);
}

void GameDriver::release() {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Up;
    gesture(c);
}

void GameDriver::pressBack() {
    ScriptCommand c;
    c.action = ScriptCommand::Action::Back;
    gesture(c);
}

std::optional<Vec2> GameDriver::screenPointOf(std::string_view path, std::string* why) {
    std::string reason;
    auto point = resolveTarget(*world_, ScriptTarget::object(std::string(path)), reason);
    // Written on success too, so a caller's old text does not survive the call.
    if (why) *why = reason;
    return point;
}

std::optional<Vec2> GameDriver::screenPointOfWorld(Vec3 position, std::string* why) {
    // The hl:: prefix is needed: inside the class the bare name finds this member, which hides the
    // free function.
    return hl::screenPointOfWorld(*world_, position, why);
}

std::vector<std::string> GameDriver::logLines(LogLevel level) const {
    std::vector<std::string> lines;
    // Relies on LogLevel values rising with severity.
    for (const LogLine& line : world_->console().captured())
        if (line.level >= level) lines.push_back(line.text);
    return lines;
}

bool GameDriver::logged(std::string_view text) const {
    // Looks at lines of every level; an empty text matches as soon as one line has been captured.
    for (const LogLine& line : world_->console().captured())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace hl::testing
